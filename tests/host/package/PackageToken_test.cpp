// Scrambled tokens: decoding, the random answer for a broken token, token
// comparison and the inform split.
#include "package/PackageToken.h"

#include <gtest/gtest.h>

#include <string>

#include "TokenEncode.h"
#include "base/UtilsScramble.h"

namespace {

// "AB" scrambled by hand: D1 0x10, a 0, b 1, "AB", check, Dn 0x30; key
// 0x10 ^ 0x30 = 0x20 applied to D2..D5; check = sum of the others = 0x44;
// hex "10202161624430", every digit shifted by 0x11 ('0' -> 'A').
const char kHandMadeAB[] = "BACACBGBGCEEDA";

bool IsRandomAnswer(const std::string& text) {
    if (text.empty() || text.size() > 5) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return std::stoi(text) <= 99998;
}

TEST(PackageToken, DecodesAHandMadeToken) { EXPECT_EQ(PackageToken::UnscrambleText(kHandMadeAB), "AB"); }

TEST(PackageToken, BrokenTokensGiveARandomNumber) {
    const char* const broken[] = {
        "",                 // no bytes
        "BACACBGBGCEFDA",   // check byte off by one
        "BACACBGBGCEEDAB",  // odd length
        "BACACBGBGCEE!A",   // not a shifted hex digit
        "BABABABA",         // only 4 bytes
        "10202161624430",   // not shifted
    };
    for (const char* token : broken) {
        std::string plain = "untouched";
        EXPECT_FALSE(PackageToken::TryUnscrambleText(token, plain)) << token;
        EXPECT_EQ(plain, "untouched");
        EXPECT_TRUE(IsRandomAnswer(PackageToken::UnscrambleText(token))) << token;
    }
}

TEST(PackageToken, FillerCountsBeyondTheBytesGiveTheEmptyToken) {
    // D1 0, a 0xFF, b 0xFF, D4 0, check 0xFE (0xFF + 0xFF), Dn 0: key 0, so
    // n - a - b - 4 is negative.
    const std::string hex = "00FFFF00FE00";
    std::string shifted;
    for (char c : hex) shifted.push_back(static_cast<char>(c + 0x11));
    std::string plain = "x";
    ASSERT_TRUE(PackageToken::TryUnscrambleText(shifted, plain));
    EXPECT_EQ(plain, "");
}

TEST(PackageToken, ScrambledTokensRoundTrip) {
    const std::string tokens[] = {"", "a", "S3cret-42", std::string("\x00\xFF|^=", 5), std::string(200, 'z')};
    for (const std::string& token : tokens) {
        for (uint64_t seed = 1; seed <= 20; ++seed) {
            const std::string scrambled = Stubpack::ScrambleToken(token, seed);
            EXPECT_EQ(scrambled.find_first_not_of("ABCDEFGHIJRSTUVW"), std::string::npos);
            std::string plain;
            ASSERT_TRUE(PackageToken::TryUnscrambleText(scrambled, plain)) << seed;
            EXPECT_EQ(plain, token);
        }
    }
    EXPECT_EQ(Stubpack::ScrambleToken(std::string(201, 'z'), 1), "");
}

TEST(PackageToken, SameTokenNeedsTwoGoodTokens) {
    const std::string a1 = Stubpack::ScrambleToken("alpha", 1);
    const std::string a2 = Stubpack::ScrambleToken("alpha", 2);
    ASSERT_NE(a1, a2);
    EXPECT_TRUE(PackageToken::SameToken(a1, a2));
    EXPECT_FALSE(PackageToken::SameToken(a1, Stubpack::ScrambleToken("alphA", 3)));
    // Broken tokens never match, not even the very same text.
    EXPECT_FALSE(PackageToken::SameToken("", ""));
    EXPECT_FALSE(PackageToken::SameToken("BACACBGBGCEFDA", "BACACBGBGCEFDA"));
    EXPECT_FALSE(PackageToken::SameToken(a1, ""));
}

TEST(PackageToken, EmptyTokensNeverMatch) {
    const std::string e1 = Stubpack::ScrambleToken("", 1);
    const std::string e2 = Stubpack::ScrambleToken("", 2);
    std::string plain = "x";
    ASSERT_TRUE(PackageToken::TryUnscrambleText(e1, plain));
    ASSERT_EQ(plain, "");
    EXPECT_FALSE(PackageToken::SameToken(e1, e2));
    EXPECT_FALSE(PackageToken::SameToken(e1, e1));
}

struct InformCase {
    const char* text;
    const char* token;
    const char* message;
};

TEST(PackageToken, InformSplit) {
    const InformCase cases[] = {
        {"head|TOKEN|x|y|Hello|with|bars", "TOKEN", "Hello|with|bars"},
        {"|T|||{\\rtf1 m}", "T", "{\\rtf1 m}"},
        {"h|T|x|y|", "T", ""},
        {"h|T|x|y", "T", ""},  // fewer than four separators: no message
        {"h|T", "", ""},
        {"no separator", "", ""},
        {"", "", ""},
    };
    for (const InformCase& c : cases) {
        std::string token = "?";
        std::string message = "?";
        PackageToken::SplitInform(c.text, token, message);
        EXPECT_EQ(token, c.token) << c.text;
        EXPECT_EQ(message, c.message) << c.text;
    }
}

TEST(PackageToken, ScrambledInformFileIsDecodedFirst) {
    const std::string token = Stubpack::ScrambleToken("upd-7", 9);
    const std::string file = Utils::ScrambleTextWithKey("v|" + token + "|2.0|x|{\\rtf1 New!}", true, false, 77);
    ASSERT_EQ(file.rfind("Scrambled=01", 0), 0u);
    std::string scrambled;
    std::string message;
    PackageToken::SplitInform(file, scrambled, message);
    EXPECT_EQ(scrambled, token);
    EXPECT_EQ(PackageToken::UnscrambleText(scrambled), "upd-7");
    EXPECT_EQ(message, "{\\rtf1 New!}");
}

}  // namespace
