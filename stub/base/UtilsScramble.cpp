/*
 * Scrambles and unscrambles text by prefixing the marker and one key byte and XORing every byte
 * with a mask built from its position and the key, with optional hexadecimal encoding of the whole
 * result. ScrambleText draws a key and passes it on to ScrambleTextWithKey. ScrambleTextWithKey
 * picks the direction from whether the marker is present, so encoding an already scrambled text,
 * or decoding a plain one, returns the input unchanged.
 */
#include "base/UtilsScramble.h"

#include <cstdint>

#include "base/UtilsText.h"

namespace Utils {

const char* const kScrambleMarker = "Scrambled=01";

namespace {

// Length of "Scrambled=01"; it must match kScrambleMarker, because both the marker test and the
// key position depend on it.
const size_t kMarkerLength = 12;

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string FromHex(const std::string& text) {
    std::string bytes;
    // The first pair is always read, so even a one-character text gives one
    // byte (255: its second digit is missing).
    for (size_t p = 0; p == 0 || p + 1 < text.size(); p += 2) {
        const int high = HexDigit(text[p]);
        const int low = p + 1 < text.size() ? HexDigit(text[p + 1]) : -1;
        // The pair "4A" gives 74; "4G" or a missing second digit gives 255.
        bytes += static_cast<char>(high < 0 || low < 0 ? 255 : high * 16 + low);
    }
    return bytes;
}

std::string ToHex(const std::string& bytes) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (char c : bytes) {
        const unsigned char b = static_cast<unsigned char>(c);
        // The high nibble comes first, so byte 74 becomes "4A".
        text += kDigits[b >> 4];
        text += kDigits[b & 15];
    }
    return text;
}

// XOR with (position + key) and (position - key) in turn; its own inverse.
std::string Transform(const std::string& text, int key) {
    std::string out = text;
    // k changes sign after each byte, and int64_t keeps the negation from overflowing. With key
    // 40, byte 1 gets mask 41 and byte 2 gets (2 - 40) & 0xFF = 218; applying the same key again
    // restores the bytes.
    int64_t k = key;
    for (size_t i = 0; i < out.size(); ++i) {
        const int64_t position = static_cast<int64_t>(i) + 1;
        const uint8_t mask = static_cast<uint8_t>(static_cast<uint64_t>(position + k) & 0xFF);
        out[i] = static_cast<char>(static_cast<uint8_t>(out[i]) ^ mask);
        k = -k;
    }
    return out;
}

}  // namespace

std::string ScrambleTextWithKey(const std::string& text, bool encode, bool hex, int key) {
    if (text.empty()) return text;
    const std::string work = hex && !encode ? FromHex(text) : text;
    // A work text shorter than the marker compares unequal, so it counts as not scrambled.
    const bool scrambled = work.compare(0, kMarkerLength, kScrambleMarker) == 0;
    // When nothing is to be done, the original text is returned, not its hexadecimal reading.
    if (encode == scrambled) return text;

    if (encode) {
        // The key is reduced to one byte so that it fits in the key character stored after the
        // marker.
        const int k = key & 0xFF;
        const std::string result = std::string(kScrambleMarker) + static_cast<char>(k) + Transform(work, k);
        return hex ? ToHex(result) : result;
    }
    // The marker without its key character carries no text.
    if (work.size() <= kMarkerLength) return std::string();
    // The key is read as unsigned, so a key byte above 127 gives back the same k that was used to
    // encode.
    const int k = static_cast<unsigned char>(work[kMarkerLength]);
    return Transform(work.substr(kMarkerLength + 1), k);
}

std::string ScrambleText(const std::string& text, bool encode, bool hex) {
    // The key is the number parsed from RandomText(33, 122), or 33 when that text does not parse.
    const int key = static_cast<int>(StrToInt64Def(RandomText(33, 122), 33));
    return ScrambleTextWithKey(text, encode, hex, key);
}

}  // namespace Utils
