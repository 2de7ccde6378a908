// The agent's UPDATE files under a pinned publisher key, in the test's own
// process (DownloadFileAU from a folder location): the file must be signed
// with a pinned key, and its signed package must state a version equal to
// the INFO file's VersionNew and above the installed VersionOriginal;
// without a pin the token alone decides, and the log says so. An
// announcement (AutoInform 1) under a pin never moves VersionOriginal.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "AgentScene.h"
#include "SigningScenes.h"
#include "agent/announce/AutoInform.h"
#include "agent/announce/InformWindowWin.h"
#include "agent/check/DownloadWin.h"
#include "agent/check/UpdateGateWin.h"
#include "agent/core/AgentStateWin.h"
#include "agent/schedule/UpdateCycle.h"
#include "base/SystemLibrary.h"
#include "base/WinHandles.h"
#include "base/WriteLog.h"
#include "descriptors/DescriptorKeysWin.h"
#include "descriptors/DescriptorNamesWin.h"
#include "support/MsgBoxRobot.h"
#include "support/TempFolder.h"

using namespace testsupport;
using StubAU::DownloadKind;

namespace {

// Binds the agent's files and package to the scene's, pinning key a when
// `pinned`.
void BindAgent(const agenttest::AgentScene& scene, bool pinned) {
    const std::string descriptor =
        scene.PackageDescriptor() + (pinned ? signingscenes::PinOf("a") + "|" : std::string());
    AUFiles::BindDescriptorFiles(scene.Folder(), descriptor);
    StubAU::BindAgentPackage(descriptor);
    StubAU::CheckTestMode(true);
}

TEST(AgentSignature, UpdateFilesUnderAPinAreSignedAndVersionedOrRefused) {
    const struct {
        const char* name;
        const char* file;  // in bin/signed
        bool pinned;
        int versionNew;
        int versionOriginal;
        const char* error;  // a piece of it; "" = accepted
        const char* log;
    } cases[] = {
        {"signed, version 5 announced, 4 installed", "signed-a-update-v5.exe", true, 5, 4, "",
         "signature checked: signed with a pinned publisher key"},
        {"unsigned", "unsigned-update-v5.exe", true, 5, 4, "Bad Signature! (unsigned)", "signature refused: unsigned"},
        {"no version in the package", "signed-a-update-nov.exe", true, 5, 4, "states no version", "signature checked"},
        {"version differs from VersionNew", "signed-a-update-v5.exe", true, 6, 4, "the INFO file announces 6",
         "signature checked"},
        {"VersionNew replayed huge", "signed-a-update-v5.exe", true, 2147483647, 4, "announces 2147483647",
         "signature checked"},
        {"not above VersionOriginal", "signed-a-update-v5.exe", true, 5, 5, "not above the installed version 5",
         "signature checked"},
        {"no pin: the token decides", "unsigned-update-v5.exe", false, 5, 4, "",
         "no publisher key pinned; accepted on its token alone"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string tag = "sig_agent" + std::to_string(++n);
        agenttest::AgentScene scene(tag);
        ASSERT_EQ(scene.SetUpError(), "");
        BindAgent(scene, c.pinned);
        ASSERT_TRUE(
            WriteWholeFile(scene.InfoPath(), "[NewSetup]\r\nRequestConfirmationBeforeDownload=0\r\nVersionNew=" +
                                                 std::to_string(c.versionNew) + "\r\n"));
        ASSERT_TRUE(WriteWholeFile(scene.OriginalPath(),
                                   "[OriginalSetup]\r\nVersionOriginal=" + std::to_string(c.versionOriginal) + "\r\n"));
        TempFolder publisher;
        const std::string published = tag + "_setup.exe";
        ASSERT_TRUE(WriteWholeFile(publisher.Path() + published, signingscenes::SignedBytes(c.file)));

        const bool logging = VDebug::AgentLogTrace();
        VDebug::SetAgentLogTrace(true);
        const size_t logStart = ReadWholeFile(VDebug::GetLogFileName()).size();
        std::string error;
        bool fetched = false;
        std::vector<std::string> texts;
        {
            agenttest::BoxWatcher boxes;
            fetched = StubAU::DownloadFileAU(publisher.Path(), published, DownloadKind::Update, error);
            texts = boxes.Texts();
        }
        VDebug::SetAgentLogTrace(logging);
        const std::string log = ReadWholeFile(VDebug::GetLogFileName()).substr(logStart);
        EXPECT_NE(log.find(published + ": " + c.log), std::string::npos) << log;
        int64_t signedVersion = -1;
        if (*c.error == '\0') {
            EXPECT_TRUE(fetched) << error;
            EXPECT_TRUE(texts.empty());
            EXPECT_EQ(StubAU::SignedUpdateVersion(signedVersion), c.pinned);
            if (c.pinned) {
                EXPECT_EQ(signedVersion, 5);
            }
        } else {
            EXPECT_FALSE(fetched);
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
            EXPECT_FALSE(PathExists(scene.Folder() + published));
            EXPECT_FALSE(StubAU::SignedUpdateVersion(signedVersion));
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_NE(texts[0].find(c.error), std::string::npos) << texts[0];
        }
        // The publisher's file is never touched.
        EXPECT_EQ(ReadWholeFile(publisher.Path() + published), signingscenes::SignedBytes(c.file));
    }
}

// The announcement path (PerformAutoInform from a folder location): shown
// with and without a pin; under a pin the announced version goes into a key
// of its own and VersionOriginal stays, and either way the same
// announcement is not offered again (the gate stops at code 3). The INFORM
// file is read from the agent's own download folder and leaves nothing.
TEST(AgentSignature, AnnouncementUnderAPinLeavesVersionOriginalAlone) {
    const struct {
        const char* name;
        bool pinned;
        int64_t versionOriginal;
        int64_t versionAnnounced;
    } cases[] = {
        {"pinned", true, 1, 2},
        {"no pin", false, 2, 0},
    };
    // Loaded here first: the display driver and the rich edit library loaded
    // by two threads at once can each wait for the other.
    WinHandles::WindowDC screen(nullptr);
    SystemLibrary::Load("RICHED32.DLL");
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string tag = "sig_inform" + std::to_string(++n);
        agenttest::AgentScene scene(tag);
        ASSERT_EQ(scene.SetUpError(), "");
        BindAgent(scene, c.pinned);
        TempFolder publisher;
        const std::string informName = tag + ".inform";
        ASSERT_TRUE(WriteWholeFile(publisher.Path() + informName, "x|" + StubAU::AgentPackageField(3) + "|a|b|Hello"));
        ASSERT_TRUE(WriteWholeFile(scene.InfoPath(),
                                   "[NewSetup]\r\nVersionNew=2\r\nStamp=9\r\nDownloadURL_UPDATE=" + publisher.Path() +
                                       "\r\n[General]\r\nAutoInform=1\r\n"
                                       "[AutoInform]\r\nNameOfInformFile=" +
                                       informName + "\r\n"));
        ASSERT_TRUE(WriteWholeFile(scene.OriginalPath(), "[OriginalSetup]\r\nVersionOriginal=1\r\nStamp=1\r\n"));

        std::atomic<bool> shown{false};
        std::thread inform([&] { shown = StubAU::PerformAutoInform(); });
        HWND window = nullptr;
        EXPECT_TRUE(WaitUntilPumping(
            [&] { return (window = FindWindowA(StubInformDlg::kInformClassName, nullptr)) != nullptr; }, 60000));
        if (window != nullptr) PostMessageA(window, WM_CLOSE, 0, 0);
        inform.join();
        EXPECT_TRUE(shown);
        EXPECT_EQ(AUFiles::ReadInteger(AUFiles::Key::VersionOriginal), c.versionOriginal);
        EXPECT_EQ(AUFiles::ReadInteger(AUFiles::Key::VersionAnnounced), c.versionAnnounced);
        EXPECT_FALSE(PathExists(scene.Folder() + informName));
        WIN32_FIND_DATAA found;
        const HANDLE search = FindFirstFileA((scene.Folder() + "X_Download_*").c_str(), &found);
        EXPECT_EQ(search, INVALID_HANDLE_VALUE) << "a download folder stayed";
        if (search != INVALID_HANDLE_VALUE) FindClose(search);
        int32_t code = -1;
        std::string reason;
        EXPECT_FALSE(StubAU::GetOkToPerformAU(true, code, reason));
        EXPECT_EQ(code, 3) << reason;
        // The publisher's file is never touched.
        EXPECT_EQ(ReadWholeFile(publisher.Path() + informName), "x|" + StubAU::AgentPackageField(3) + "|a|b|Hello");
    }
}

}  // namespace
