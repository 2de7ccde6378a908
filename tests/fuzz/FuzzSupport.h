// FuzzSupport.h - what the fuzz targets share: a check that stops the run
// with a message whatever NDEBUG says, and the cutting of one input into
// parts, so that a seed stays a readable file ("part0\0part1\0...").
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// An invariant the code under test states; a violation is a finding.
#define FUZZ_CHECK(cond)                                                                      \
    do {                                                                                      \
        if (!(cond)) {                                                                        \
            std::fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, __LINE__, #cond); \
            std::abort();                                                                     \
        }                                                                                     \
    } while (0)

namespace Fuzz {

// The input as a text (single bytes, NUL included).
inline std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// The input cut at every `separator`; a part that is absent reads as empty.
class Parts {
public:
    Parts(const uint8_t* data, size_t size, char separator = '\0') {
        std::string part;
        for (size_t i = 0; i < size; ++i) {
            const char c = static_cast<char>(data[i]);
            if (c == separator) {
                parts_.push_back(part);
                part.clear();
            } else {
                part += c;
            }
        }
        parts_.push_back(part);
    }

    const std::string& operator[](size_t i) const { return i < parts_.size() ? parts_[i] : empty_; }
    size_t Count() const { return parts_.size(); }

private:
    std::vector<std::string> parts_;
    std::string empty_;
};

// A number from a part: an optional "-" and decimal digits, wrapping modulo
// 2^64 (so every 64-bit value is reachable); anything after the digits is
// ignored, no digits give 0.
inline int64_t Number(const std::string& part) {
    size_t i = 0;
    const bool negative = !part.empty() && part[0] == '-';
    if (negative) i = 1;
    uint64_t value = 0;
    for (; i < part.size() && part[i] >= '0' && part[i] <= '9'; ++i) {
        value = value * 10u + static_cast<uint64_t>(part[i] - '0');
    }
    if (negative) value = 0u - value;
    return static_cast<int64_t>(value);
}

// Number(part) as a 32-bit value (its low 32 bits).
inline int32_t Number32(const std::string& part) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(Number(part))));
}

}  // namespace Fuzz
