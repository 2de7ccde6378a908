// The token test of downloaded UPDATE and INFORM files: equal decoded
// tokens match; a token that does not decode, or decodes to the empty
// text, never does.
#include "agent/check/TokenMatch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "TokenEncode.h"
#include "base/UtilsScramble.h"
#include "package/TGFileInfo.h"

namespace {

std::string Tok(const std::string& plain, uint64_t seed) { return Stubpack::ScrambleToken(plain, seed); }

std::string U32(uint32_t value) {
    std::string out(4, '\0');
    for (int b = 0; b < 4; ++b) out[static_cast<size_t>(b)] = static_cast<char>((value >> (8 * b)) & 0xFF);
    return out;
}

// A package carrier in memory: two info strings (language sections and the
// PackageDescriptor) and the 74-byte header at its end.
std::string Carrier(const std::string& packageDescriptor) {
    const std::string sections = "^|English|s0=Setup|^";
    std::string file = U32(static_cast<uint32_t>(sections.size())) + sections +
                       U32(static_cast<uint32_t>(packageDescriptor.size())) + packageDescriptor;
    std::string header(74, '\0');
    header[1] = 2;                           // info strings
    header.replace(4, 4, U32(0));            // they start at offset 0
    header.replace(12, 4, U32(0x4A3B2C1D));  // the package magic
    header.replace(70, 4, U32(74));          // the header's length
    return file + header;
}

TEST(TokenRules, SameToken) {
    const std::string own = Tok("S3cret", 1);
    struct Case {
        const char* what;
        std::string file;
        bool matches;
    };
    const Case cases[] = {
        {"same token, other scrambling", Tok("S3cret", 2), true},
        {"other letter case", Tok("s3cret", 3), false},
        {"longer", Tok("S3cret ", 4), false},
        {"empty token", Tok("", 5), false},
        {"broken token", "BACACBGBGCEFDA", false},
        {"no token", "", false},
    };
    for (const Case& c : cases) EXPECT_EQ(StubAU::SameToken(own, c.file), c.matches) << c.what;
    // Two empty tokens do not vouch for each other; neither do two broken ones.
    EXPECT_FALSE(StubAU::SameToken(Tok("", 6), Tok("", 7)));
    EXPECT_FALSE(StubAU::SameToken("", ""));
    EXPECT_FALSE(StubAU::SameToken("xyz", "xyz"));
}

TEST(TokenRules, UpdateFile) {
    const std::string own = Tok("S3cret", 1);
    const std::string good = "|http://x/|a.info|agent.exe|" + Tok("S3cret", 9) + "|0|";
    EXPECT_TRUE(StubAU::UpdateTokenMatches(own, TGFileInfo::FromBytes(Carrier(good))));
    const std::string other = "|http://x/|a.info|agent.exe|" + Tok("other", 9) + "|0|";
    EXPECT_FALSE(StubAU::UpdateTokenMatches(own, TGFileInfo::FromBytes(Carrier(other))));
    const std::string empty = "|http://x/|a.info|agent.exe|" + Tok("", 9) + "|0|";
    EXPECT_FALSE(StubAU::UpdateTokenMatches(Tok("", 1), TGFileInfo::FromBytes(Carrier(empty))));
    // No package at all, e.g. an HTML error page stored as the UPDATE file.
    EXPECT_FALSE(StubAU::UpdateTokenMatches(own, TGFileInfo::FromBytes("<html>404</html>")));
    EXPECT_FALSE(StubAU::UpdateTokenMatches(own, TGFileInfo()));
}

TEST(TokenRules, InformFile) {
    const std::string own = Tok("S3cret", 1);
    const std::string text = "x|" + Tok("S3cret", 11) + "|a|b|Hello";
    EXPECT_TRUE(StubAU::InformTokenMatches(own, text));
    EXPECT_TRUE(StubAU::InformTokenMatches(own, Utils::ScrambleText(text, true, false)));
    EXPECT_FALSE(StubAU::InformTokenMatches(own, "x|" + Tok("Other", 11) + "|a|b|Hello"));
    EXPECT_FALSE(StubAU::InformTokenMatches(Tok("", 1), "x|" + Tok("", 11) + "|a|b|Hello"));
    EXPECT_FALSE(StubAU::InformTokenMatches(own, ""));
    EXPECT_FALSE(StubAU::InformTokenMatches(own, "no separators at all"));
    EXPECT_FALSE(StubAU::InformTokenMatches(own, std::string(10000, '|')));
}

}  // namespace
