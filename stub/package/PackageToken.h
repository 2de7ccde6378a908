// PackageToken.h - the scrambled tokens of a package (update token, download
// token) and the split of a downloaded inform file.
//
// A scrambled token is a hexadecimal text whose characters are each shifted
// by PackageFormat::kTokenCharOffset. Its bytes D1..Dn carry a check byte
// D(n-1) (the sum of all other bytes modulo 256), a key D1 xor Dn applied to
// D2..D(n-1), two filler counts a = D2 and b = D3, and the plain token as the
// n - a - b - 4 bytes from D(a+4). The packaging tool writes them
// (tools/stubpack); the launcher only decodes them.
#pragma once

#include <string>

namespace PackageToken {

// Decodes a scrambled token. Returns true and the plain token in `plain`
// (possibly empty) when the text is well-formed hexadecimal after the shift,
// has more than 4 bytes and passes the check byte; false otherwise, with
// `plain` untouched.
bool TryUnscrambleText(const std::string& scrambled, std::string& plain);

// The plain token, or, when the token fails its check, the decimal text of a
// random integer 0..99998 from a freshly clock-seeded generator (so a broken
// token rarely equals another one).
std::string UnscrambleText(const std::string& scrambled);

// True only when both tokens decode (TryUnscrambleText) and their plain
// texts are equal byte for byte and not empty. Two broken tokens never match, unlike a
// comparison of UnscrambleText results, whose random fallbacks can collide.
bool SameToken(const std::string& scrambledA, const std::string& scrambledB);

// Splits the text of a downloaded inform file. The text is first decoded
// with Utils::ScrambleText (a text without the "Scrambled=01" marker passes
// unchanged); then the part up to and including the first "|" is dropped,
// the next three "|"-terminated pieces are cut off, the first of them is the
// token, everything after the third is the message. A missing "|" leaves the
// affected pieces empty. The token is handed back scrambled:
// UnscrambleText(scrambledToken) is its plain text, and SameToken compares
// it safely with the package's own token. Both outputs are always assigned.
void SplitInform(const std::string& fileText, std::string& scrambledToken, std::string& message);

}  // namespace PackageToken
