// Names of the INFO and ORIGINAL descriptor files from field 1 of the
// package's PackageDescriptor.
#include "descriptors/DescriptorNames.h"

#include <gtest/gtest.h>

#include <string>

namespace {

bool NoLead(unsigned char) { return false; }
// Shift-JIS-like: 0x81..0x9F and 0xE0..0xFC start a two-byte character.
bool SjisLead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

struct NameCase {
    std::string field1;
    std::string info;
    std::string original;
};

TEST(DescriptorNames, InfoAndOriginalPaths) {
    const NameCase cases[] = {
        {"Product.info", "C:\\App\\Product.info", "C:\\App\\Product.original"},
        {"Product", "C:\\App\\Product", "C:\\App\\Product.original"},
        {"MyApp.v2.info", "C:\\App\\MyApp.v2.info", "C:\\App\\MyApp.original"},
        {"\\\\srv\\pub\\MyApp.info", "C:\\App\\MyApp.info", "C:\\App\\MyApp.original"},
        {"D:MyApp.info", "C:\\App\\MyApp.info", "C:\\App\\MyApp.original"},
        {"web/MyApp.info", "C:\\App\\MyApp.info", "C:\\App\\MyApp.original"},
        {"pub\\web/MyApp.info", "C:\\App\\MyApp.info", "C:\\App\\MyApp.original"},
        {"pub\\", "C:\\App\\", "C:\\App\\.original"},
        {"", "C:\\App\\", "C:\\App\\.original"},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(AUFiles::InfoFilePath("C:\\App\\", c.field1, NoLead), c.info) << c.field1;
        EXPECT_EQ(AUFiles::OriginalFilePath("C:\\App\\", c.field1, NoLead), c.original) << c.field1;
    }
}

TEST(DescriptorNames, TrailByteBackslashIsPartOfTheName) {
    // "\x95\x5C" is one Shift-JIS character whose second byte is a backslash.
    const std::string field1 = "pub\\A\x95\x5C.info";
    EXPECT_EQ(DescriptorName::InfoNamePart(field1, SjisLead), "A\x95\x5C.info");
    EXPECT_EQ(DescriptorName::OriginalNamePart(field1, SjisLead), "A\x95\x5C.original");
    EXPECT_EQ(DescriptorName::InfoNamePart(field1, NoLead), ".info");
    EXPECT_EQ(AUFiles::InfoFilePath("C:\\App\\", field1, SjisLead), "C:\\App\\A\x95\x5C.info");
}

}  // namespace
