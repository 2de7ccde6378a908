// The key table of the descriptor files and the rules by which a key's text
// becomes its value.
#include "descriptors/DescriptorKeys.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {

using AUFiles::DescriptorFile;
using AUFiles::Key;
using AUFiles::ValueType;

std::string Where(const AUFiles::KeySpec& s) {
    return std::string(s.file == DescriptorFile::Original ? "ORIGINAL" : "INFO") + " [" + s.section + "] " + s.name;
}

TEST(DescriptorKeys, TableIsIndexedByKey) {
    const auto& all = AUFiles::AllKeys();
    ASSERT_EQ(all.size(), static_cast<size_t>(Key::AutoInformH) + 1);
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(static_cast<size_t>(all[i].key), i) << Where(all[i]);
        EXPECT_EQ(&AUFiles::KeySpecOf(all[i].key), &all[i]);
    }
}

TEST(DescriptorKeys, EveryKeyInItsFileAndSection) {
    struct Group {
        DescriptorFile file;
        const char* section;
        std::vector<std::string> names;
    };
    const Group groups[] = {
        {DescriptorFile::Original,
         "OriginalSetup",
         {"ProbeSecondsInterval", "ProbeSecondsLast", "ReAskSecondsInterval", "ReAskSecondsLast", "VersionOriginal",
          "VersionAnnounced", "Stamp", "ProgramName"}},
        {DescriptorFile::Original, "Directories", {"TargetDir", "SharedDir", "AuxiliaryDir"}},
        {DescriptorFile::Original, "UnInstall", {"StartUpLink", "CheckforNewUpdateLink"}},
        {DescriptorFile::Original,
         "MsgBox",
         {"BtnText", "Error", "Confirm", "Attention", "CharSet", "FontName", "FontSize"}},
        {DescriptorFile::Info,
         "NewSetup",
         {"DownloadURL_UPDATE", "NameOfUpdateFile", "SizeOfUpdateFile", "RequestConfirmationBeforeDownload",
          "RequestConfirmationBeforeDownloadForce", "RequestConfirmationBeforeInstall",
          "RequestConfirmationBeforeInstallForce", "BackgroundUpdate", "ShutDownMethod", "RestartProcess",
          "InformFinish", "RunningProcess", "ProgramName", "VersionNew", "Stamp", "ValidVersions",
          "RemoveStartUpShortcut", "RemoveCheckForNewUpdateShortcut"}},
        {DescriptorFile::Info, "General", {"AutoInform"}},
        {DescriptorFile::Info,
         "AutoInform",
         {"DownloadURL_INFORM", "NameOfInformFile", "SizeOfInformFile", "AutoInformW", "AutoInformH"}},
    };
    std::vector<std::string> expected, actual;
    for (const Group& g : groups) {
        for (const std::string& name : g.names) {
            expected.push_back(std::string(g.file == DescriptorFile::Original ? "ORIGINAL" : "INFO") + " [" +
                               g.section + "] " + name);
        }
    }
    for (const auto& ks : AUFiles::AllKeys()) actual.push_back(Where(ks));
    EXPECT_EQ(actual, expected);
}

TEST(DescriptorKeys, TypesDefaultsAndSlots) {
    struct Expect {
        ValueType type;
        std::string def;
        int slot;
    };
    const Expect integer0{ValueType::Integer, "0", AUFiles::kNoSlot};
    const Expect no{ValueType::YesNo, "0", AUFiles::kNoSlot};
    auto yesNo = [](int slot) { return Expect{ValueType::YesNo, "0", slot}; };
    auto text = [](const char* def) { return Expect{ValueType::Text, def, AUFiles::kNoSlot}; };
    // Every key not listed here is text with an empty default.
    const std::map<Key, Expect> special = {
        {Key::ProbeSecondsInterval, integer0},
        {Key::ProbeSecondsLast, integer0},
        {Key::ReAskSecondsInterval, integer0},
        {Key::ReAskSecondsLast, integer0},
        {Key::VersionOriginal, integer0},
        {Key::VersionAnnounced, integer0},
        {Key::OriginalStamp, integer0},
        {Key::BtnText, text("|&OK|&Cancel|&Yes|&No|&Abort|&Retry|&Ignore|")},
        {Key::Error, text("Error")},
        {Key::Confirm, text("Confirm")},
        {Key::Attention, text("Attention")},
        {Key::CharSet, integer0},
        {Key::FontName, text("Tahoma")},
        {Key::FontSize, {ValueType::Integer, "8", AUFiles::kNoSlot}},
        {Key::SizeOfUpdateFile, integer0},
        {Key::RequestConfirmationBeforeDownload, yesNo(1)},
        {Key::RequestConfirmationBeforeInstall, yesNo(2)},
        {Key::BackgroundUpdate, yesNo(3)},
        {Key::InformFinish, yesNo(4)},
        {Key::RestartProcess, yesNo(5)},
        {Key::RequestConfirmationBeforeDownloadForce, yesNo(6)},
        {Key::RequestConfirmationBeforeInstallForce, yesNo(7)},
        {Key::VersionNew, integer0},
        {Key::InfoStamp, integer0},
        {Key::RemoveStartUpShortcut, no},
        {Key::RemoveCheckForNewUpdateShortcut, no},
        {Key::AutoInform, integer0},
        {Key::SizeOfInformFile, integer0},
        {Key::AutoInformW, {ValueType::Integer, "360", AUFiles::kNoSlot}},
        {Key::AutoInformH, {ValueType::Integer, "360", AUFiles::kNoSlot}},
    };
    for (const auto& ks : AUFiles::AllKeys()) {
        const auto it = special.find(ks.key);
        const Expect e = it != special.end() ? it->second : text("");
        EXPECT_EQ(ks.type, e.type) << Where(ks);
        EXPECT_EQ(ks.def, e.def) << Where(ks);
        EXPECT_EQ(ks.slot, e.slot) << Where(ks);
    }
}

TEST(DescriptorKeys, IntegerRule) {
    struct Case {
        std::string text;
        int64_t def;
        int64_t expected;
    };
    const Case cases[] = {
        {"12", 0, 12},
        {"-1", 0, -1},
        {"+7", 0, 7},
        {" 42 ", 0, 42},
        {"", 8, 8},
        {"12a", 0, 0},
        {"12a", 5, 5},
        {"0x10", 0, 0},
        {"1.5", 0, 0},
        {"3918808987", 0, 3918808987LL},
        {"9223372036854775807", 0, INT64_MAX},
        {"9223372036854775808", -3, -3},
    };
    for (const Case& c : cases) EXPECT_EQ(AUFiles::IntegerValue(c.text, c.def), c.expected) << "'" << c.text << "'";
}

TEST(DescriptorKeys, YesNoRuleAndLow32) {
    EXPECT_TRUE(AUFiles::YesNoValue("1"));
    for (const char* text : {"", "0", "01", "1 ", "yes", "true", "2"}) {
        EXPECT_FALSE(AUFiles::YesNoValue(text)) << text;
    }

    EXPECT_EQ(AUFiles::Low32(4294967297LL), 1);
    EXPECT_EQ(AUFiles::Low32(3918808987LL), static_cast<int32_t>(3918808987LL - 4294967296LL));
    EXPECT_EQ(AUFiles::Low32(-1), -1);
    EXPECT_EQ(AUFiles::Low32(INT64_MIN), 0);
}

TEST(DescriptorKeys, AutoUpdateTextDefaults) {
    const std::map<std::string, std::string> cases = {
        {"s2", ""},
        {"s3", "File Download Aborted!"},
        {"s4", "File not Found!"},
        {"s5", "Unable to Download File!"},
        {"s11", ""},
        {"s24", ""},
        {"s31", "Downloading INFO File..."},
        {"s32", "Downloading UPDATE File..."},
        {"s33", "Downloading INFORM File..."},
        {"s34", "New Version"},
        {"s35", "Download"},
        {"S3", ""},
        {"s36", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(AUFiles::AutoUpdateTextDefault(c.first), c.second) << c.first;
}

}  // namespace
