// ORIGINAL and INFO descriptor files read and written through the system's
// private-profile functions, in a temporary agent folder.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "base/Utils.h"
#include "descriptors/DescriptorKeysWin.h"
#include "descriptors/DescriptorNamesWin.h"
#include "descriptors/DescriptorValues.h"
#include "descriptors/FlagOverrides.h"
#include "support/TempFolder.h"

using namespace testsupport;
using AUFiles::Key;

namespace {

// Checks the descriptor-file layer AUFiles: where the INFO and ORIGINAL files lie, how each key is
// read by its own rule, how flag overrides shadow some yes/no keys, and how values are written
// back. The Descriptor fixture binds the files to a fresh TempFolder with kDescriptor and clears
// the overrides before and after each test, so every test starts with missing files and nothing
// shadowed. Put writes raw text into the file and section that the key's KeySpec names. Raw reads
// a raw entry of the ORIGINAL file. Together they let tests set and inspect the files beneath the
// typed readers.
const char* const kDescriptor = "|http://pub.example/app|web\\MyApp.v2.info|agent.exe|token|0|";

class Descriptor : public ::testing::Test {
protected:
    void SetUp() override {
        // Binding needs a real folder; if TempFolder failed to create one, the test ends here.
        ASSERT_FALSE(temp_.Path().empty());
        AUFiles::BindDescriptorFiles(temp_.Path(), kDescriptor);
        // Overrides are global state, so they are cleared on both ends of each test to keep one
        // test's shadowing out of the next.
        AUFiles::ResetFlagOverrides();
    }
    void TearDown() override { AUFiles::ResetFlagOverrides(); }

    static void Put(Key key, const std::string& value) {
        const AUFiles::KeySpec& ks = AUFiles::KeySpecOf(key);
        ASSERT_TRUE(Utils::WriteIniString(AUFiles::FileOf(key), ks.section, ks.name, value)) << ks.name;
    }
    static std::string Raw(const std::string& section, const std::string& key) {
        // "<missing>" is never stored by these tests, so an absent entry stays distinct from an
        // empty one.
        return Utils::ReadIniString(AUFiles::GetOriginalFileName(), section, key, "<missing>");
    }

    TempFolder temp_;
};

TEST_F(Descriptor, FilesLieInTheAgentFolder) {
    EXPECT_EQ(AUFiles::GetAgentFolder(), temp_.Path());
    EXPECT_EQ(AUFiles::GetInfoFileName(), temp_.Path() + "MyApp.v2.info");
    EXPECT_EQ(AUFiles::GetOriginalFileName(), temp_.Path() + "MyApp.original");
    // FileOf picks each key's file: VersionNew lives in the INFO file, VersionOriginal in the
    // ORIGINAL one.
    EXPECT_EQ(AUFiles::FileOf(Key::VersionNew), AUFiles::GetInfoFileName());
    EXPECT_EQ(AUFiles::FileOf(Key::VersionOriginal), AUFiles::GetOriginalFileName());

    // Rebinding moves the agent folder to the running program's own folder; the next SetUp binds
    // back to a temporary one.
    AUFiles::BindToOwnExecutable();
    EXPECT_EQ(AUFiles::GetAgentFolder(), Utils::GetExeFolder(true));
}

TEST_F(Descriptor, MissingOrEmptyFilesReadAsDefaults) {
    // The first pass runs with the files absent, the second with both present but empty; both must
    // read alike.
    for (bool emptyFiles : {false, true}) {
        if (emptyFiles) {
            ASSERT_TRUE(WriteWholeFile(AUFiles::GetInfoFileName(), ""));
            ASSERT_TRUE(WriteWholeFile(AUFiles::GetOriginalFileName(), ""));
        }
        for (const AUFiles::KeySpec& ks : AUFiles::AllKeys()) {
            EXPECT_EQ(AUFiles::ReadText(ks.key), ks.def) << ks.name;
            // The integer reader falls back to the key's default text converted to a number, or 0
            // where that text isn't numeric.
            EXPECT_EQ(AUFiles::ReadInteger(ks.key), AUFiles::IntegerValue(ks.def, 0)) << ks.name;
            EXPECT_FALSE(AUFiles::ReadYesNo(ks.key)) << ks.name;
        }
        // s3 and s34 come back with built-in texts when the file lacks them; for s12 the passed
        // fallback comes back.
        EXPECT_EQ(AUFiles::ReadAutoUpdateText("s3"), "File Download Aborted!");
        EXPECT_EQ(AUFiles::ReadAutoUpdateText("s34"), "New Version");
        EXPECT_EQ(AUFiles::ReadAutoUpdateText("s12", "fallback"), "fallback");
    }
}

TEST_F(Descriptor, ValuesByTheirRules) {
    Put(Key::VersionOriginal, "101");
    Put(Key::ProbeSecondsLast, "3918808987");
    Put(Key::ProbeSecondsInterval, "-1");
    Put(Key::FontSize, "");
    Put(Key::FontName, "  Arial  ");
    Put(Key::CharSet, "177");
    Put(Key::VersionNew, "");
    Put(Key::InfoStamp, "12a");
    Put(Key::SizeOfUpdateFile, "4294967297");
    Put(Key::AutoInformW, "-5");
    Put(Key::RemoveStartUpShortcut, "1");
    Put(Key::RemoveCheckForNewUpdateShortcut, "yes");
    Put(Key::RequestConfirmationBeforeInstall, "01");
    Put(Key::ValidVersions, "100, 101");
    Put(Key::RunningProcess, std::string(12000, 'p'));

    EXPECT_EQ(AUFiles::Original::VersionOriginal(), 101);
    // 3918808987 is above 2147483647, so it survives only if all 64 bits are kept.
    EXPECT_EQ(AUFiles::Original::ProbeSecondsLast(), 3918808987LL);  // all 64 bits
    EXPECT_EQ(AUFiles::Original::ProbeSecondsInterval(), -1);
    // An empty value reads as the key's default, which is 8 for FontSize and 0 for VersionNew.
    EXPECT_EQ(AUFiles::Original::FontSize(), 8);
    EXPECT_EQ(AUFiles::Original::FontName(), "Arial");
    EXPECT_EQ(AUFiles::Original::CharSet(), 177);
    EXPECT_EQ(AUFiles::Info::VersionNew(), 0);
    // "12a" isn't a whole number, so Stamp gives 0 rather than the leading 12.
    EXPECT_EQ(AUFiles::Info::Stamp(), 0);
    // 4294967297 is 2^32 + 1, so keeping its low 32 bits leaves 1.
    EXPECT_EQ(AUFiles::Info::SizeOfUpdateFile(), 1);  // the low 32 bits
    EXPECT_EQ(AUFiles::Info::AutoInformW(), -5);
    // AutoInformH was never written, so its default of 360 applies.
    EXPECT_EQ(AUFiles::Info::AutoInformH(), 360);
    EXPECT_TRUE(AUFiles::Info::RemoveStartUpShortcut());
    EXPECT_FALSE(AUFiles::Info::RemoveCheckForNewUpdateShortcut());
    // For yes/no keys only "1" counts as yes; "yes" and "01" both read as no.
    EXPECT_FALSE(AUFiles::Info::RequestConfirmationBeforeInstall());
    EXPECT_EQ(AUFiles::Info::ValidVersions(), "100, 101");
    // The 12000-character value comes back cut to its first 10240 characters.
    EXPECT_EQ(AUFiles::Info::RunningProcess(), std::string(10240, 'p'));
    EXPECT_EQ(AUFiles::Original::Stamp(), 0);  // the INFO file's Stamp is not the ORIGINAL one's
}

TEST_F(Descriptor, AutoInformIsExactlyOne) {
    const struct {
        const char* text;
        bool selected;
    } cases[] = {{"1", true}, {"2", false}, {"yes", false}, {"01", true}, {"", false}};
    for (const auto& c : cases) {
        Put(Key::AutoInform, c.text);
        EXPECT_EQ(AUFiles::Info::AutoInform() == 1, c.selected) << c.text;
    }
}

TEST_F(Descriptor, EveryReadSeesTheFileAsItIsNow) {
    ASSERT_TRUE(WriteWholeFile(AUFiles::GetInfoFileName(), "[NewSetup]\r\nVersionNew=5\r\nBackgroundUpdate=1\r\n"));
    EXPECT_EQ(AUFiles::Info::VersionNew(), 5);
    EXPECT_TRUE(AUFiles::Info::BackgroundUpdate());
    ASSERT_TRUE(WriteWholeFile(AUFiles::GetInfoFileName(), "[NewSetup]\r\nVersionNew=6\r\n"));
    EXPECT_EQ(AUFiles::Info::VersionNew(), 6);
    // BackgroundUpdate is gone from the rewritten file, so it reads as no.
    EXPECT_FALSE(AUFiles::Info::BackgroundUpdate());
    ASSERT_TRUE(WriteWholeFile(AUFiles::GetInfoFileName(), ""));  // a failed fetch
    EXPECT_EQ(AUFiles::Info::VersionNew(), 0);
}

TEST_F(Descriptor, ShadowedKeysGiveTheirEffectiveValue) {
    // Each shadowable key is paired with the override slot that governs it.
    const struct {
        Key key;
        int slot;
    } shadowed[] = {
        {Key::RequestConfirmationBeforeDownload, 1},
        {Key::RequestConfirmationBeforeInstall, 2},
        {Key::BackgroundUpdate, 3},
        {Key::InformFinish, 4},
        {Key::RestartProcess, 5},
        {Key::RequestConfirmationBeforeDownloadForce, 6},
        {Key::RequestConfirmationBeforeInstallForce, 7},
    };
    for (const auto& s : shadowed) {
        const std::string name = AUFiles::KeySpecOf(s.key).name;
        Put(s.key, "1");
        EXPECT_TRUE(AUFiles::ReadYesNo(s.key)) << name;
        // Once set, an override wins over the file: 0 and 7 read as no although the file holds 1,
        // and 1 reads as yes although it holds 0.
        AUFiles::SetFlagOverride(s.slot, 0);
        EXPECT_FALSE(AUFiles::ReadYesNo(s.key)) << name;
        AUFiles::SetFlagOverride(s.slot, 7);
        EXPECT_FALSE(AUFiles::ReadYesNo(s.key)) << name;
        Put(s.key, "0");
        AUFiles::SetFlagOverride(s.slot, 1);
        EXPECT_TRUE(AUFiles::ReadYesNo(s.key)) << name;
        // Clearing here means each key in the table starts unshadowed.
        AUFiles::ResetFlagOverrides();
    }
    // Slot 3 shadows BackgroundUpdate only, and the typed reader follows it.
    Put(Key::BackgroundUpdate, "1");
    AUFiles::SetFlagOverride(3, 0);
    EXPECT_FALSE(AUFiles::Info::BackgroundUpdate());
    // RestartProcess belongs to slot 5, so slot 3 doesn't touch it; it still reads the "0" the
    // loop left in the file.
    EXPECT_FALSE(AUFiles::Info::RestartProcess());
    AUFiles::SetFlagOverride(3, 255);
    // With 255 in slot 3, BackgroundUpdate reads yes again.
    EXPECT_TRUE(AUFiles::Info::BackgroundUpdate());
}

TEST_F(Descriptor, SecondCountsAreWrittenWithTheirReadableForm) {
    const std::string original =
        "[OriginalSetup]\r\nVersionOriginal=7\r\nProgramName=Demo\r\n"
        "[AutoUpdate]\r\ns16=Done\r\n";
    // The other entries show that the writes below change only their own keys.
    ASSERT_TRUE(WriteWholeFile(AUFiles::GetOriginalFileName(), original));
    const int64_t march5 = 3918808987LL;  // 5 March 2024 14:03:07
    EXPECT_TRUE(AUFiles::WriteProbeSecondsLast(march5));
    EXPECT_TRUE(AUFiles::WriteReAskSecondsLast(march5 + 60));

    EXPECT_EQ(Raw("OriginalSetup", "ProbeSecondsLast"), "3918808987");
    // Each seconds write also stores a "__"-prefixed twin holding the same moment as DD-MON-YYYY
    // HH:MM:SS text; adding 60 seconds moves only the minute.
    EXPECT_EQ(Raw("OriginalSetup", "__ProbeSecondsLast"), "05-MAR-2024 14:03:07");
    EXPECT_EQ(Raw("OriginalSetup", "__ReAskSecondsLast"), "05-MAR-2024 14:04:07");
    EXPECT_EQ(AUFiles::Original::ProbeSecondsLast(), march5);
    EXPECT_EQ(AUFiles::Original::ReAskSecondsLast(), march5 + 60);
    // Nothing else is touched.
    EXPECT_EQ(AUFiles::Original::VersionOriginal(), 7);
    EXPECT_EQ(AUFiles::Original::ProgramName(), "Demo");
    EXPECT_EQ(AUFiles::ReadAutoUpdateText("s16", ""), "Done");
}

TEST_F(Descriptor, IntegerKeysAreWrittenAsDecimalText) {
    // The INFO file's Stamp is set to 40 so that WriteOriginalStamp can be seen to leave it alone.
    Put(Key::InfoStamp, "40");
    EXPECT_TRUE(AUFiles::WriteProbeSecondsInterval(-1));
    EXPECT_TRUE(AUFiles::WriteReAskSecondsInterval(86400));
    EXPECT_TRUE(AUFiles::WriteVersionOriginal(102));
    EXPECT_TRUE(AUFiles::WriteOriginalStamp(41));

    // Negative numbers are stored as plain signed decimal text.
    EXPECT_EQ(Raw("OriginalSetup", "ProbeSecondsInterval"), "-1");
    EXPECT_EQ(AUFiles::Original::ReAskSecondsInterval(), 86400);
    EXPECT_EQ(AUFiles::Original::VersionOriginal(), 102);
    EXPECT_EQ(AUFiles::Original::Stamp(), 41);
    EXPECT_EQ(AUFiles::Info::Stamp(), 40);
}

TEST_F(Descriptor, AutoUpdateTexts) {
    ASSERT_TRUE(WriteWholeFile(AUFiles::GetOriginalFileName(),
                               "[AutoUpdate]\r\ns3=Abgebrochen\r\ns14=Install PROG_NAME now?<P>\r\ns31=\r\n"));
    EXPECT_EQ(AUFiles::ReadAutoUpdateText("s3"), "Abgebrochen");
    // Marks such as PROG_NAME and <P> are returned as stored, with nothing replaced.
    EXPECT_EQ(AUFiles::ReadAutoUpdateText("s14", ""), "Install PROG_NAME now?<P>");
    EXPECT_EQ(AUFiles::ReadAutoUpdateText("s31"), "Downloading INFO File...");  // empty value
    // s22 is not in the file, so the passed fallback comes back.
    EXPECT_EQ(AUFiles::ReadAutoUpdateText("s22", "x"), "x");
}

}  // namespace
