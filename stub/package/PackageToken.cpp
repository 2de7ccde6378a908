#include "package/PackageToken.h"

#include <cstdint>
#include <vector>

#include "base/UtilsScramble.h"
#include "base/UtilsText.h"
#include "package/PackageFormat.h"

namespace PackageToken {

namespace {

// Value of a hexadecimal digit (either case); -1 for any other character.
int HexValue(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

bool TryUnscrambleText(const std::string& scrambled, std::string& plain) {
    if (scrambled.size() % 2 != 0) return false;
    std::vector<uint8_t> d;
    d.reserve(scrambled.size() / 2);
    for (size_t i = 0; i < scrambled.size(); i += 2) {
        const int hi = HexValue(static_cast<unsigned char>(scrambled[i] - PackageFormat::kTokenCharOffset));
        const int lo = HexValue(static_cast<unsigned char>(scrambled[i + 1] - PackageFormat::kTokenCharOffset));
        if (hi < 0 || lo < 0) return false;
        d.push_back(static_cast<uint8_t>(hi * 16 + lo));
    }
    const size_t n = d.size();
    if (n <= 4) return false;

    // d is 0-based here: D1 = d[0], D(n-1) = d[n-2], Dn = d[n-1].
    uint8_t sum = 0;
    for (size_t i = 0; i < n; ++i) {
        if (i != n - 2) sum = static_cast<uint8_t>(sum + d[i]);
    }
    if (sum != d[n - 2]) return false;

    const uint8_t key = static_cast<uint8_t>(d[0] ^ d[n - 1]);
    for (size_t i = 1; i <= n - 2; ++i) d[i] = static_cast<uint8_t>(d[i] ^ key);
    const int64_t a = d[1];
    const int64_t b = d[2];
    const int64_t count = static_cast<int64_t>(n) - a - b - 4;
    plain.clear();
    if (count > 0) {
        // D(a+4) is d[a+3]; a + 3 + count = n - b - 1 <= n - 1, so in range.
        plain.assign(reinterpret_cast<const char*>(&d[static_cast<size_t>(a + 3)]), static_cast<size_t>(count));
    }
    return true;
}

std::string UnscrambleText(const std::string& scrambled) {
    std::string plain;
    if (TryUnscrambleText(scrambled, plain)) return plain;
    return Utils::RandomText(0, 99998);
}

bool SameToken(const std::string& scrambledA, const std::string& scrambledB) {
    std::string a;
    std::string b;
    // An empty token vouches for nothing: two packages without one must not
    // accept each other's files.
    return TryUnscrambleText(scrambledA, a) && TryUnscrambleText(scrambledB, b) && !a.empty() && a == b;
}

void SplitInform(const std::string& fileText, std::string& scrambledToken, std::string& message) {
    // Cuts the text before the next "|" off `rest` (dropping the "|"); with
    // no "|" left the piece is empty and so is the rest.
    auto cut = [](std::string& rest) {
        const size_t bar = rest.find('|');
        if (bar == std::string::npos) {
            rest.clear();
            return std::string();
        }
        std::string piece = rest.substr(0, bar);
        rest.erase(0, bar + 1);
        return piece;
    };
    std::string rest = Utils::ScrambleText(fileText, false, false);
    cut(rest);
    scrambledToken = cut(rest);
    cut(rest);
    cut(rest);
    message = rest;
}

}  // namespace PackageToken
