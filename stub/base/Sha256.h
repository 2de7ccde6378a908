// Sha256.h - the SHA-256 digest (FIPS 180-4), fed piece by piece, for
// checking that a file is the one its publisher packed, and for the key pins
// the packaging tool writes. Signatures the launcher checks are hashed
// through the system's CryptoAPI instead.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace Utils {

class Sha256 {
public:
    Sha256();
    // Adds `size` bytes at `data` to the message.
    void Update(const void* data, size_t size);
    // The 32-byte digest of everything added. Ends the message: the object
    // holds no further state to add to.
    std::string Finish();
    // Finish as 64 lower-case hexadecimal digits.
    std::string FinishHex();

    // The 32-byte digest of `bytes` alone.
    static std::string Of(const std::string& bytes);

private:
    void Block(const uint8_t* block);

    std::array<uint32_t, 8> state_;
    std::array<uint8_t, 64> buffer_ = {};
    size_t buffered_ = 0;
    uint64_t length_ = 0;  // bytes added
};

// FinishHex of `bytes` alone.
std::string Sha256Hex(const std::string& bytes);

// `bytes` as lower-case hexadecimal digits, two per byte.
std::string ToLowerHex(const std::string& bytes);

}  // namespace Utils
