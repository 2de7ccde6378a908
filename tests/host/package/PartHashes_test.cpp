// Field 7: the SHA-256 of each part of a spanned package, and the check of a
// part against it.
#include "package/PartHashes.h"

#include <gtest/gtest.h>

#include "base/Sha256.h"

namespace {

const std::string kA(64, 'a');
const std::string kB = Utils::Sha256Hex("part two");

TEST(PartHashes, FieldRoundTripsAndRefusesOtherShapes) {
    std::vector<std::string> digests;
    EXPECT_TRUE(PartHashes::Parse(PartHashes::Join({kA, kB}), digests));
    EXPECT_EQ(digests, (std::vector<std::string>{kA, kB}));
    EXPECT_EQ(PartHashes::Join({kA, kB}), kA + "," + kB);
    // Anything else proves nothing, and leaves no list behind.
    const std::string upper = std::string(63, 'a') + "A";
    for (const std::string& field : {std::string(), kA + ",", "," + kA, kA + ",," + kB, kA.substr(1), kA + "0", upper,
                                     kA + " ", kA + ";" + kB, std::string(64, 'g')}) {
        digests = {kA};
        EXPECT_FALSE(PartHashes::Parse(field, digests)) << field;
        EXPECT_TRUE(digests.empty()) << field;
    }
}

TEST(PartHashes, APartMatchesOnlyItsOwnEntry) {
    const std::vector<std::string> digests = {kA, kB};
    const struct {
        int part;
        std::string actual;
        bool matches;
    } cases[] = {
        {1, kA, true},  {2, kB, true},   {1, kB, false},  // part 2 swapped in for part 1
        {2, kA, false}, {3, kA, false},                   // beyond the list
        {0, kA, false}, {-1, kA, false}, {1, "", false},  // no part, no digest (a failed read)
    };
    for (const auto& c : cases) EXPECT_EQ(PartHashes::PartMatches(digests, c.part, c.actual), c.matches) << c.part;
    EXPECT_FALSE(PartHashes::PartMatches({}, 1, kA));
}

TEST(PartHashes, DigestOfASourceReadInPieces) {
    std::string bytes(200000, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    ByteSource source = ByteSource::FromMemory(bytes);
    int pieces = 0;
    EXPECT_EQ(PartHashes::DigestOf(source, [&pieces] { ++pieces; }), Utils::Sha256Hex(bytes));
    EXPECT_EQ(pieces, 4);
    ByteSource empty = ByteSource::FromMemory("");
    EXPECT_EQ(PartHashes::DigestOf(empty, nullptr), Utils::Sha256Hex(""));
}

}  // namespace
