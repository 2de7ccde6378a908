// Registry key paths and value texts.
#include "base/UtilsRegistry.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;
using Utils::RegistryRoot;

namespace {

// One row holds the key path text with the root and sub key expected from parsing it.
struct KeyCase {
    std::string path;
    RegistryRoot root;
    std::string subKey;
};

class UtilsRegistryKey : public ::testing::TestWithParam<KeyCase> {};

// When the first part is no known root the root falls back to CurrentUser: "HKXX" is then dropped
// from the sub key, while a path that starts with "Software" is kept whole.
TEST_P(UtilsRegistryKey, SplitsRootAndSubKey) {
    const KeyCase& c = GetParam();
    const Utils::RegistryKeyPath k = Utils::ParseRegistryKeyPath(c.path);
    EXPECT_EQ(k.root, c.root) << c.path;
    EXPECT_EQ(k.subKey, c.subKey) << c.path;
}

// Long and short root names are accepted in any letter case and after trimming; a root with
// nothing after it ("HKCC") leaves the sub key empty, and empty text gives CurrentUser with an
// empty sub key.
INSTANTIATE_TEST_SUITE_P(
    Table, UtilsRegistryKey,
    ::testing::Values(KeyCase{"HKLM\\Software\\X", RegistryRoot::LocalMachine, "Software\\X"},
                      KeyCase{" hkey_local_machine\\Software ", RegistryRoot::LocalMachine, "Software"},
                      KeyCase{"HKEY_CLASSES_ROOT\\.txt", RegistryRoot::ClassesRoot, ".txt"},
                      KeyCase{"HKCR\\.txt", RegistryRoot::ClassesRoot, ".txt"},
                      KeyCase{"HKCU\\Software", RegistryRoot::CurrentUser, "Software"},
                      KeyCase{"HKEY_USERS\\.DEFAULT", RegistryRoot::Users, ".DEFAULT"},
                      KeyCase{"HKU\\.DEFAULT", RegistryRoot::Users, ".DEFAULT"},
                      KeyCase{"HKEY_CURRENT_CONFIG\\System", RegistryRoot::CurrentConfig, "System"},
                      KeyCase{"HKCC", RegistryRoot::CurrentConfig, ""},
                      KeyCase{"HKEY_DYN_DATA\\x", RegistryRoot::DynData, "x"},
                      KeyCase{"HKDD\\x", RegistryRoot::DynData, "x"},
                      KeyCase{"HKXX\\Software\\Y", RegistryRoot::CurrentUser, "Software\\Y"},
                      KeyCase{"Software\\Corvalen", RegistryRoot::CurrentUser, "Software\\Corvalen"},
                      KeyCase{"", RegistryRoot::CurrentUser, ""}));

TEST(UtilsRegistryValue, NumbersMultiStringsAndStrings) {
    // DWORD data is read little-endian: four 0xFF bytes give 4294967295, the largest unsigned
    // 32-bit value.
    EXPECT_EQ(Utils::RegistryValueText(Utils::kRegDword, "\xFF\xFF\xFF\xFF"s), "4294967295");
    // Bytes 01 02 00 00 give 0x0201 = 513, and the single byte 07 below still gives 7.
    EXPECT_EQ(Utils::RegistryValueText(Utils::kRegDword, "\x01\x02\x00\x00"s), "513");
    EXPECT_EQ(Utils::RegistryValueText(Utils::kRegDword, "\x07"s), "7");
    // In a multi-string each separating NUL is shown as "<0>" and the closing double NUL is
    // dropped; an empty string between two NULs yields "<0><0>".
    EXPECT_EQ(Utils::RegistryValueText(Utils::kRegMultiSz, "a\0b\0\0"s), "a<0>b");
    EXPECT_EQ(Utils::RegistryValueText(Utils::kRegMultiSz, "a\0\0b\0\0"s), "a<0><0>b");
    // Three bytes ending in one NUL give just the text before it.
    EXPECT_EQ(Utils::RegistryValueText(Utils::kRegMultiSz, "ab\0"s), "ab");
    EXPECT_EQ(Utils::RegistryValueText(Utils::kRegMultiSz, "a\0"s), "a");  // 2 bytes: plain text rule
    // Plain type numbers are written out here; for these types the text ends at the first NUL, or
    // at the end of the data when there is none.
    const uint32_t kRegSz = 1, kRegExpandSz = 2, kRegBinary = 3;
    EXPECT_EQ(Utils::RegistryValueText(kRegSz, "abc\0junk"s), "abc");
    EXPECT_EQ(Utils::RegistryValueText(kRegSz, "abc"s), "abc");
    EXPECT_EQ(Utils::RegistryValueText(kRegExpandSz, "%TEMP%\\x\0"s), "%TEMP%\\x");
    // Empty binary data gives empty text.
    EXPECT_EQ(Utils::RegistryValueText(kRegBinary, ""s), "");
}

}  // namespace
