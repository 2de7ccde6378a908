// Registry and INI reads and writes. The registry tests use a scratch key
// under HKEY_CURRENT_USER that they remove again; INI files live in a
// temporary folder.
#include <gtest/gtest.h>
#include <windows.h>

#include "base/Utils.h"
#include "support/TempFolder.h"

using namespace testsupport;

namespace {

// Checks how Utils turns registry values into text and how it reads and writes INI entries. The
// UtilsRegistry fixture creates a per-process key under HKEY_CURRENT_USER in SetUp and keeps its
// handle in key_. Set uses that handle to store raw typed bytes, and TearDown closes and deletes
// the key. Read goes back through Utils::ReadRegistryText with the full HKEY_CURRENT_USER path, so
// each value is written by the raw API and read by the code under test. Each INI test works on its
// own file in its own TempFolder, so these tests share no state.
class UtilsRegistry : public ::testing::Test {
protected:
    void SetUp() override {
        // Appending the process id gives each running test program its own key, so two runs at
        // once neither see nor delete each other's values.
        subKey_ = "Software\\TiskelSysTest" + std::to_string(GetCurrentProcessId());
        // A fatal failure in SetUp skips the test body, so Set never runs with a null key_.
        ASSERT_EQ(
            RegCreateKeyExA(HKEY_CURRENT_USER, subKey_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key_, nullptr),
            ERROR_SUCCESS);
    }
    void TearDown() override {
        RegCloseKey(key_);
        // RegDeleteKeyA removes only a key without subkeys; the tests create none below this one,
        // so the whole scratch key goes.
        RegDeleteKeyA(HKEY_CURRENT_USER, subKey_.c_str());
    }
    // Data is stored byte for byte, so string types must carry their own terminating zeros; the
    // callers build them as std::string literals ending in \0.
    void Set(const char* name, DWORD type, const std::string& data) {
        ASSERT_EQ(RegSetValueExA(key_, name, 0, type, reinterpret_cast<const BYTE*>(data.data()),
                                 static_cast<DWORD>(data.size())),
                  ERROR_SUCCESS);
    }
    // The default "def" lets a test tell a missing or rejected value from a stored one; false
    // selects the non-64-bit view.
    std::string Read(const std::string& name, const std::string& def = "def") {
        return Utils::ReadRegistryText("HKEY_CURRENT_USER\\" + subKey_, name, def, false);
    }

    std::string subKey_;
    HKEY key_ = nullptr;
};

TEST_F(UtilsRegistry, ValueTypesAsText) {
    using namespace std::string_literals;
    Set("Text", REG_SZ, "hello\0"s);
    Set("Number", REG_DWORD, "\xFF\xFF\xFF\xFF"s);
    Set("Multi", REG_MULTI_SZ, "a\0b\0\0"s);
    Set("Expand", REG_EXPAND_SZ, "%TEMP%\\x\0"s);
    // A null name writes the key's unnamed default value, which Read("") reads back.
    Set(nullptr, REG_SZ, "default\0"s);
    EXPECT_EQ(Read("Text"), "hello");
    // The DWORD is printed as an unsigned decimal, so all 32 bits set give 4294967295 rather than
    // -1.
    EXPECT_EQ(Read("Number"), "4294967295");
    // The zeros between strings of the list become "<0>", and the closing double zero ends the
    // list without adding a marker.
    EXPECT_EQ(Read("Multi"), "a<0>b");
    // REG_EXPAND_SZ comes back as stored; %TEMP% is not expanded.
    EXPECT_EQ(Read("Expand"), "%TEMP%\\x");
    EXPECT_EQ(Read(""), "default");
    EXPECT_EQ(Read("Missing"), "def");
}

TEST_F(UtilsRegistry, KeyPathForms) {
    using namespace std::string_literals;
    Set("V", REG_SZ, "v\0"s);
    // The full root name, the short lower-case alias, a bare subkey, a path with blanks around it
    // and an unknown root prefix all have to reach the same value.
    for (const std::string& path : {"HKEY_CURRENT_USER\\" + subKey_, "hkcu\\" + subKey_, subKey_,
                                    "  HKCU\\" + subKey_ + "  ", "HKNONSENSE\\" + subKey_}) {
        EXPECT_EQ(Utils::ReadRegistryText(path, "V", "def", false), "v") << path;
        EXPECT_EQ(Utils::ReadRegistryText(path, "V", "def", true), "v") << path << " (64-bit view)";
    }
    // Under HKEY_LOCAL_MACHINE the scratch key doesn't exist, so the default comes back.
    EXPECT_EQ(Utils::ReadRegistryText("HKLM\\" + subKey_, "V", "def", false), "def");
}

TEST_F(UtilsRegistry, MissingKeysAndOversizedValuesGiveTheDefault) {
    EXPECT_EQ(Utils::ReadRegistryText("HKLM\\Software\\X\\NoSuchKey", "V", "d", false), "d");
    EXPECT_EQ(Utils::ReadRegistryText("", "NoSuchValue", "d", false), "d");
    // A value too long for the reader gives the default, not a cut text; 10240 characters still
    // come back whole.
    Set("Long", REG_SZ, std::string(20000, 'x') + '\0');
    EXPECT_EQ(Read("Long"), "def");
    Set("Fits", REG_SZ, std::string(10240, 'y') + '\0');
    EXPECT_EQ(Read("Fits"), std::string(10240, 'y'));
}

TEST(UtilsIni, WriteAndReadBack) {
    TempFolder temp;
    const std::string file = temp.Path() + "a.ini";
    EXPECT_TRUE(Utils::WriteIniString(file, "Main", "Name", "value with blanks"));
    // The number lies beyond the 32-bit range, so reading it back unchanged shows that the full 64
    // bits round-trip.
    EXPECT_TRUE(Utils::WriteIniInt(file, "Main", "Count", -1234567890123LL));
    EXPECT_TRUE(Utils::WriteIniString(file, "Main", "Empty", ""));
    EXPECT_EQ(Utils::ReadIniString(file, "Main", "Name", "d"), "value with blanks");
    // Section and key names are matched regardless of case.
    EXPECT_EQ(Utils::ReadIniString(file, "main", "NAME", "d"), "value with blanks");
    EXPECT_EQ(Utils::ReadIniInt(file, "Main", "Count", 0), -1234567890123LL);
    // Written as "Empty=", which reads as the default.
    EXPECT_NE(ReadWholeFile(file).find("Empty="), std::string::npos);
    EXPECT_EQ(Utils::ReadIniString(file, "Main", "Empty", "d"), "d");
    // A text that isn't a number reads as the integer default.
    EXPECT_EQ(Utils::ReadIniInt(file, "Main", "Name", 5), 5);
    EXPECT_EQ(Utils::ReadIniInt(file, "Main", "Missing", 5), 5);
}

TEST(UtilsIni, SeesChangesOfOtherWriters) {
    TempFolder temp;
    const std::string file = temp.Path() + "b.ini";
    // The file is rewritten directly each time; the second read has to show 2, so no value may be
    // cached between reads.
    ASSERT_TRUE(WriteWholeFile(file, "[S]\r\nKey=1\r\n"));
    EXPECT_EQ(Utils::ReadIniInt(file, "S", "Key", 0), 1);
    ASSERT_TRUE(WriteWholeFile(file, "[S]\r\nKey=2\r\n"));
    EXPECT_EQ(Utils::ReadIniInt(file, "S", "Key", 0), 2);
}

TEST(UtilsIni, BadArgumentsGiveDefaults) {
    TempFolder temp;
    const std::string file = temp.Path() + "c.ini";
    EXPECT_EQ(Utils::ReadIniString(temp.Path() + "missing.ini", "S", "K", "d"), "d");
    EXPECT_EQ(Utils::ReadIniString(file, "", "K", "d"), "d");
    EXPECT_EQ(Utils::ReadIniString(file, "S", "", "d"), "d");
    EXPECT_EQ(Utils::ReadIniString("", "S", "K", "d"), "d");
    // A folder given as the INI file reads as the default.
    EXPECT_EQ(Utils::ReadIniString(temp.Path(), "S", "K", "d"), "d");  // a folder
    EXPECT_FALSE(Utils::WriteIniString("", "S", "K", "v"));
    EXPECT_FALSE(Utils::WriteIniString(file, "", "K", "v"));
    EXPECT_FALSE(Utils::WriteIniString(file, "S", "", "v"));
    // Writing doesn't create missing folders, so the call fails.
    EXPECT_FALSE(Utils::WriteIniString(temp.Path() + "no\\such\\folder\\d.ini", "S", "K", "v"));
}

TEST(UtilsIni, LongValuesAreCut) {
    TempFolder temp;
    const std::string file = temp.Path() + "long.ini";
    const std::string value(20000, 'v');
    ASSERT_TRUE(WriteWholeFile(file, "[S]\r\nKey=" + value + "\r\n"));
    const std::string read = Utils::ReadIniString(file, "S", "Key", "d");
    // Unlike the registry reader, the INI reader cuts an over-long value instead of dropping it:
    // the result is a prefix of 10000 to 10240 characters.
    EXPECT_GE(read.size(), 10000u);
    EXPECT_LE(read.size(), 10240u);
    EXPECT_EQ(read, value.substr(0, read.size()));
}

}  // namespace
