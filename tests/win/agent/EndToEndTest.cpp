// One update end to end under Wine: the agent installed next to the fake
// application at version 1, the loopback server publishing version 2. The
// agent asks (answered Yes by the robot), downloads the new setup, closes
// the application with WM_CLOSE, runs the setup with "/OriginalInfoFile=",
// records version 2, starts the application again and hands over to a
// fresh agent started from the installed agent file.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "CycleTestSupport.h"
#include "base/VDebug.h"
#include "support/HttpTestServer.h"
#include "support/FileTimes.h"
#include "support/MsgBoxRobot.h"
#include "support/Occurrences.h"
#include "support/PackLauncher.h"
#include "support/SelfDeleteSlot.h"
#include "support/Waits.h"

namespace {

using cycletest::Installation;

const char* const kToken = "cycle-e2e-token";

int ReadOriginalVersion(const std::string& original) {
    return static_cast<int>(GetPrivateProfileIntA("OriginalSetup", "VersionOriginal", -1, original.c_str()));
}

// Posts `message` to the window and waits until its process has ended
// (terminated after 60 seconds), so that nothing started by the test
// outlives it.
void EndProcessOf(HWND window, UINT message, WPARAM wParam) {
    DWORD id = 0;
    GetWindowThreadProcessId(window, &id);
    HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, id);
    PostMessageA(window, message, wParam, 0);
    if (process == nullptr) return;
    EXPECT_EQ(WaitForSingleObject(process, 60000), WAIT_OBJECT_0);
    TerminateProcess(process, 1);
    CloseHandle(process);
}

// The whole scene with the INFO and the UPDATE file published at `files`.
void RunPublishedUpdate(const std::string& files) {
    testsupport::SelfDeleteSlot slot;
    ASSERT_TRUE(slot.Held());
    Installation install;
    const std::string folder = install.Folder();
    std::string folderNoSlash = folder;
    folderNoSlash.pop_back();

    // The new version: the setup program and the application it installs,
    // packed into a launcher carrying the agent's update token.
    const std::string published = httptest::FilesFolder() + "CycE2ESetup.exe";
    ASSERT_EQ(testsupport::PackLauncher(
                  published, {"--file", testsupport::SiblingPath("fixture_cycle_setup.exe") + "=update_setup.exe",
                              "--file", testsupport::SiblingPath("fixture_cycle_app.exe") + "=CycleApp.exe", "--run",
                              "update_setup.exe*/takeatom", "--update-token", kToken}),
              "");
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    ASSERT_TRUE(GetFileAttributesExA(published.c_str(), GetFileExInfoStandard, &data));
    const std::string size = std::to_string(data.nFileSizeLow);

    // The installed agent, publishing through the loopback server.
    const std::string agent = folder + "Agent.exe";
    ASSERT_EQ(testsupport::PackLauncher(
                  agent, {"--auto-update-agent", "--agent-log", "--agent-name", "Agent.exe", "--info-url", files,
                          "--info-file", "cyc_e2e.info", "--update-token", kToken}),
              "");
    ASSERT_TRUE(testsupport::SetTimeOfDay(agent, 7, 41, 17));
    ASSERT_TRUE(httptest::Publish("cyc_e2e.info",
                                  "[NewSetup]\r\nDownloadURL_UPDATE=" + files +
                                      "\r\nNameOfUpdateFile=CycE2ESetup.exe\r\nSizeOfUpdateFile=" + size +
                                      "\r\nRequestConfirmationBeforeDownload=1\r\nShutDownMethod=Using WM_CLOSE\r\n"
                                      "RestartProcess=1\r\nRunningProcess=<InstallDir>CycleApp.exe\r\n"
                                      "ProgramName=Cycle App\r\nVersionNew=2\r\nStamp=2\r\n"));
    const std::string original = folder + "cyc_e2e.original";
    testsupport::WriteWholeFile(original,
                                "[OriginalSetup]\r\nVersionOriginal=1\r\nStamp=1\r\nProbeSecondsInterval=0\r\n"
                                "[Directories]\r\nTargetDir=" +
                                    folderNoSlash +
                                    "\r\n[AutoUpdate]\r\ns11=A new version of PROG_NAME is ready.<P>\r\n"
                                    "s12=Download and install it now?\r\n");
    testsupport::WriteWholeFile(folder + "fakeapp.mode", "close");
    testsupport::WriteWholeFile(folder + "app.version", "1");
    ASSERT_TRUE(install.StartApp("close"));

    testsupport::ChildProcess installedAgent;
    ASSERT_TRUE(installedAgent.Start(testsupport::Quote(agent), folder));

    // The question before the download.
    testsupport::MsgBoxRobot question;
    ASSERT_TRUE(question.Attach(90000));
    question.Sync();
    EXPECT_NE(question.Text().find("A new version of Cycle App is ready."), std::string::npos) << question.Text();
    EXPECT_NE(question.Text().find("Download and install it now?"), std::string::npos) << question.Text();
    ASSERT_TRUE(question.Click("&Yes"));

    // The application is closed by WM_CLOSE (wParam 15, lParam 255).
    ASSERT_TRUE(install.App().Wait(90000));
    EXPECT_EQ(install.AppLog().at(1), "close 15 255");

    // The setup ran with the INFO file's path and the new version is recorded.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return ReadOriginalVersion(original) == 2; }, 90000));
    const std::string setupLine = testsupport::ReadWholeFile(folder + "setup.rec");
    EXPECT_NE(setupLine.find("/OriginalInfoFile=\"" + folder + "cyc_e2e.info\""), std::string::npos) << setupLine;
    EXPECT_EQ(testsupport::ReadWholeFile(folder + "app.version"), "2");

    // The application runs again, now the new version, started by its path.
    ASSERT_TRUE(install.WaitForAppLog("start", 2, 60000));
    EXPECT_EQ(install.AppLog().back(), "start version=2 cmd=\"" + install.AppPath() + "\"");

    // A fresh agent from the installed agent file, with the overrides.
    const std::string log = VDebug::LogFileNameFor(folder + "X_Agent.exe");
    const std::string restart =
        ".. WinExec - \"" + agent + "\" /_ZZ=99 /WAIT=10 /TRANSIENT=|255|255|255|255|255|255|255|255|";
    ASSERT_TRUE(testsupport::WaitUntil(
        [&] { return testsupport::ReadWholeFile(log).find(restart) != std::string::npos; }, 60000))
        << testsupport::ReadWholeFile(log);
    EXPECT_FALSE(testsupport::PathExists(folder + "CycE2ESetup.exe"));  // the downloaded setup is gone
    EXPECT_EQ(cycletest::DownloadFolderLeft(folder), "");               // and so is the folder it was fetched into

    // The fresh agent makes its own copy once the old one has gone (after
    // its wait of 10 seconds); the copy finds nothing new to do and is
    // stopped here, then deletes itself.
    const std::string copyStart = "=== START === " + folder + "X_Agent.exe";
    ASSERT_TRUE(testsupport::WaitUntil(
        [&] { return testsupport::CountOccurrences(testsupport::ReadWholeFile(log), copyStart) >= 2; }, 90000))
        << testsupport::ReadWholeFile(log);
    const std::string copyClass = ".AutoUpdate.X_Agent";
    ASSERT_TRUE(testsupport::WaitUntil([&] { return FindWindowA(copyClass.c_str(), nullptr) != nullptr; }, 60000));
    EndProcessOf(FindWindowA(copyClass.c_str(), nullptr), 1123, 0);
    EXPECT_TRUE(testsupport::WaitUntil([&] { return !testsupport::PathExists(folder + "X_Agent.exe"); }, 60000));

    // The restarted application is closed again.
    HWND app = nullptr;
    ASSERT_TRUE(
        testsupport::WaitUntil([&] { return (app = FindWindowA("FakeAppWindow", nullptr)) != nullptr; }, 60000));
    EndProcessOf(app, WM_CLOSE, 0);
}

TEST(CycleEndToEnd, PublishedVersionTwoIsInstalledAndEverythingRestarts) {
    RunPublishedUpdate(httptest::Url("/files"));
}

// The same over https, from the TLS server whose certificate the run's
// prefix trusts: INFO and UPDATE file both come over TLS.
TEST(CycleEndToEnd, OverHttpsPublishedVersionTwoIsInstalledAndEverythingRestarts) {
    const std::string files = httptest::HttpsUrl(httptest::Tls::kTrusted, "/files");
    ASSERT_FALSE(files.empty()) << "the TLS servers are not running";
    RunPublishedUpdate(files);
}

}  // namespace
