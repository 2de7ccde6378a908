// Sha256.h - the SHA-256 hash in plain code, for the packaging tool (which
// writes the key pins into a package) and for the tests of the signature
// rules. The launcher hashes through the system's CryptoAPI instead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class Sha256 {
public:
    Sha256();
    // Adds `size` bytes to the hash.
    void Update(const void* data, size_t size);
    // The 32-byte digest of everything added; the object must not be used
    // afterwards.
    std::string Finish();

    // The digest of `bytes` in one call.
    static std::string Of(const std::string& bytes);

private:
    void Block(const uint8_t* block);

    uint32_t state_[8];
    uint8_t buffer_[64];
    size_t buffered_ = 0;
    uint64_t total_ = 0;
};

// `bytes` as lower-case hexadecimal digits, two per byte.
std::string ToLowerHex(const std::string& bytes);
