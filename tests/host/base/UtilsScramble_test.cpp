// The reversible scrambling of announcement files.
#include "base/UtilsScramble.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;

namespace {

const std::string kMarkerHex = "536372616D626C65643D3031";  // "Scrambled=01"

TEST(UtilsScramble, KnownVectorWithAlternatingKeySign) {
    // 'A' ^ (1 + 40) = 'h'; 'B' ^ ((2 - 40) mod 256 = 0xDA) = 0x98.
    EXPECT_EQ(Utils::ScrambleTextWithKey("AB", true, false, 40), "Scrambled=01(h\x98"s);
    // With hex output the marker, the key byte 40 (0x28, written "28") and the two scrambled bytes
    // 0x68 and 0x98 each become two upper-case hex digits.
    EXPECT_EQ(Utils::ScrambleTextWithKey("AB", true, true, 40), kMarkerHex + "286898");
    // No key is passed when reading: it is taken from the byte after the marker, which for key 40
    // is '('.
    EXPECT_EQ(Utils::ScrambleText("Scrambled=01(h\x98"s, false, false), "AB");
    EXPECT_EQ(Utils::ScrambleText(kMarkerHex + "286898", false, true), "AB");
}

// Round trip for every key from 33 to 122, the range the random key is drawn from as the next test
// shows, in plain and hex form, over texts with NUL, CR LF, all 256 byte values and 1000 bytes.
TEST(UtilsScramble, RoundTripsAnyTextWithAnyKey) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    const std::string texts[] = {"x", "Hello, World!", "line1\r\nline2\0tail"s, all, std::string(1000, 'z')};
    for (const std::string& t : texts) {
        for (int key = 33; key <= 122; ++key) {
            for (bool hex : {false, true}) {
                const std::string s = Utils::ScrambleTextWithKey(t, true, hex, key);
                ASSERT_EQ(Utils::ScrambleText(s, false, hex), t) << "key " << key << " hex " << hex;
            }
        }
        // Without a given key the scrambler picks its own, and the reverse call recovers it from
        // the scrambled text.
        EXPECT_EQ(Utils::ScrambleText(Utils::ScrambleText(t, true, false), false, false), t);
        EXPECT_EQ(Utils::ScrambleText(Utils::ScrambleText(t, true, true), false, true), t);
    }
}

TEST(UtilsScramble, RandomKeyIsPrintable) {
    for (int i = 0; i < 50; ++i) {
        const std::string s = Utils::ScrambleText("abc", true, false);
        // 12 marker bytes, 1 key byte and the 3 scrambled bytes of "abc" make 16, so s[12] is the
        // key.
        ASSERT_EQ(s.size(), 16u);
        const int key = static_cast<unsigned char>(s[12]);
        EXPECT_GE(key, 33);
        EXPECT_LE(key, 122);
    }
}

// The second argument selects scrambling (true) or reading back (false); input that is already in
// the target state comes back unchanged.
TEST(UtilsScramble, WorksOnlyInTheRightDirection) {
    const std::string scrambled = Utils::ScrambleTextWithKey("text", true, false, 50);
    EXPECT_EQ(Utils::ScrambleText(scrambled, true, false), scrambled);         // already scrambled
    EXPECT_EQ(Utils::ScrambleText("plain text", false, false), "plain text");  // no marker
    EXPECT_EQ(Utils::ScrambleText("4142", false, true), "4142");               // input, not its reading
    EXPECT_EQ(Utils::ScrambleText("", true, true), "");
    // Empty input stays empty in both directions.
    EXPECT_EQ(Utils::ScrambleText("", false, true), "");
    // The marker alone carries no text (not a random 12-byte result).
    EXPECT_EQ(Utils::ScrambleText("Scrambled=01", false, false), "");
    EXPECT_EQ(Utils::ScrambleText(kMarkerHex, false, true), "");
}

// The marker is followed by the key pair "28", that is 40, and the XOR value 1 + 40 comes from the
// existing comment's rule.
TEST(UtilsScramble, HexReadingOfBadAndOddInput) {
    // An invalid pair is the byte 255: 0xFF ^ (1 + 40) = 0xD6.
    EXPECT_EQ(Utils::ScrambleText(kMarkerHex + "28" + "ZZ", false, true), "\xD6"s);
    // "g8" has one valid digit and is still read as 255, so a pair counts only when both of its
    // digits are valid.
    EXPECT_EQ(Utils::ScrambleText(kMarkerHex + "28" + "g8", false, true), "\xD6"s);
    // Lower-case digits are read; a last odd digit is dropped.
    EXPECT_EQ(Utils::ScrambleText("536372616d626c65643d3031"
                                  "28"
                                  "68"
                                  "9",
                                  false, true),
              "A");
}

}  // namespace
