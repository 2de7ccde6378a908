// Download-first launchers end to end under Wine: a launcher packed by
// stubpack without its setup fetches the setup package from the loopback
// server (or finds it next to itself), checks its token and installs it.
// The setup program inside is fixture_download_probe, which records its
// command line and copies what it finds next to itself.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DownloadFirstScene.h"
#include "support/HttpTestServer.h"
#include "base/Utils.h"
#include "package/TGFileInfo.h"
#include "support/FileTimes.h"
#include "support/LauncherPaths.h"
#include "support/MsgBoxRobot.h"
#include "support/PackLauncher.h"
#include "support/TempFolder.h"
#include "support/TestProcess.h"

using namespace testsupport;

namespace {

const char* const kToken = "Dl-7731";

// A setup package holding the probe, run with "/exit=<exitCode>", carrying token.
std::string PackSetup(const std::string& out, const std::string& token, int exitCode) {
    std::vector<std::string> args = {"--file", SiblingPath("fixture_download_probe.exe") + "=probe.exe", "--run",
                                     "probe.exe*/exit=" + std::to_string(exitCode)};
    if (!token.empty()) args.insert(args.end(), {"--download-token", token});
    return testsupport::PackLauncher(out, args);
}

std::string Slurp(const std::string& path) { return ReadWholeFile(path); }

// A scene whose launcher fetches with this file's token at 7:<minute>:<second>.
struct Scene : setuptest::DownloadFirstScene {
    using DownloadFirstScene::DownloadFirstScene;
    std::string PackLauncher(const std::string& base, const std::vector<std::string>& extra, int minute, int second) {
        return Pack(base, kToken, extra, 7, minute, second);
    }
};

// The launcher's exit codes when no setup ran.
constexpr DWORD kExitDownloadFailed = 1;
constexpr DWORD kExitUserDeclined = 1602;

// Publishes a setup package as name on the server.
std::string PublishSetup(const std::string& name, const std::string& token, int exitCode) {
    TempFolder build;
    const std::string file = build.Path() + name;
    const std::string error = PackSetup(file, token, exitCode);
    if (!error.empty()) return error;
    return httptest::Publish(name, Slurp(file)) ? "" : "cannot publish " + name;
}

class DownloadFirstTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(httptest::BaseUrl().empty()) << "the loopback server is not running"; }
    std::string Files() const { return httptest::Url("/files"); }
};

TEST_F(DownloadFirstTest, DownloadsChecksAndInstallsHandingOnTheExitCode) {
    Scene scene("df_install");
    ASSERT_EQ(PublishSetup(scene.setupName, kToken, 5), "");
    ASSERT_EQ(scene.PackLauncher(Files(), {}, 1, 2), "");
    ChildProcess child;
    ASSERT_TRUE(child.Start(scene.Command(), scene.Cwd()));
    DWORD code = 0;
    ASSERT_TRUE(child.Wait(90000, &code));
    EXPECT_EQ(code, 5u);
    const std::string record = Slurp(scene.record);
    EXPECT_NE(record.find("probe.exe /rec=" + scene.record + " /exit=5"), std::string::npos) << record;
    // The downloaded file and its part files are gone.
    EXPECT_FALSE(PathExists(scene.DownloadedName(child.Id())));
}

TEST_F(DownloadFirstTest, SetupNextToTheLauncherNeedsNoConnectionAndNoQuestion) {
    Scene scene("df_local");
    ASSERT_EQ(PackSetup(scene.medium.Path() + scene.setupName, kToken, 3), "");
    // Nothing listens at port 1: a download would fail.
    ASSERT_EQ(
        scene.PackLauncher("http://127.0.0.1:1/none", {"--ask-before-download", "--download-size", "5242880"}, 1, 4),
        "");
    ChildProcess child;
    ASSERT_TRUE(child.Start(scene.Command(), scene.Cwd()));
    DWORD code = 0;
    ASSERT_TRUE(child.Wait(90000, &code));
    EXPECT_EQ(code, 3u);
    EXPECT_NE(Slurp(scene.record).find("/exit=3"), std::string::npos);
    // A local setup file is never deleted.
    EXPECT_TRUE(PathExists(scene.medium.Path() + scene.setupName));
}

TEST_F(DownloadFirstTest, AlwaysDownloadIgnoresTheLocalSetup) {
    Scene scene("df_always");
    ASSERT_EQ(PackSetup(scene.medium.Path() + scene.setupName, kToken, 3), "");
    ASSERT_EQ(PublishSetup(scene.setupName, kToken, 6), "");
    ASSERT_EQ(scene.PackLauncher(Files(), {"--download-always"}, 1, 6), "");
    DWORD code = 0;
    ChildProcess child;
    ASSERT_TRUE(child.Start(scene.Command(), scene.Cwd()));
    ASSERT_TRUE(child.Wait(90000, &code));
    EXPECT_EQ(code, 6u);
}

TEST_F(DownloadFirstTest, QuestionShowsTheSizeAndNoDownloadsNothing) {
    Scene scene("df_ask");
    ASSERT_EQ(PublishSetup(scene.setupName, kToken, 4), "");
    ASSERT_EQ(scene.PackLauncher(Files(), {"--ask-before-download", "--download-size", "5242880"}, 1, 8), "");
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        DeleteFileA(scene.record.c_str());
        ChildProcess child;
        ASSERT_TRUE(child.Start(scene.Command(), scene.Cwd()));
        MsgBoxRobot box;
        ASSERT_TRUE(box.Attach(30000, child.Id()));
        EXPECT_NE(box.Text().find("Size: 5.00 MB"), std::string::npos) << box.Text();
        ASSERT_TRUE(box.Click(yes ? "&Yes" : "&No"));
        DWORD code = 0;
        ASSERT_TRUE(child.Wait(90000, &code));
        if (yes) {
            EXPECT_EQ(code, 4u);
            EXPECT_TRUE(PathExists(scene.record));
        } else {
            // No box follows a No, nothing was fetched or run, and the run
            // ends as cancelled by the user.
            EXPECT_EQ(code, kExitUserDeclined);
            EXPECT_FALSE(PathExists(scene.record));
            EXPECT_FALSE(PathExists(scene.DownloadedName(child.Id())));
        }
    }
}

TEST_F(DownloadFirstTest, WrongTokenOrNotFoundPageIsShownAndNothingRuns) {
    Scene scene("df_token");
    ASSERT_EQ(PublishSetup(scene.setupName, "another-token", 4), "");
    ASSERT_EQ(scene.PackLauncher(Files(), {}, 1, 10), "");
    const struct {
        const char* name;
        const char* expected;
    } cases[] = {{"token", "Bad Secret Token!"}, {"404", "404 File Not Found"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::string(c.name) == "404") {
            scene.setupName = "df_missing.exe";
            ASSERT_EQ(scene.PackLauncher(Files(), {}, 1, 12), "");
        }
        ChildProcess child;
        ASSERT_TRUE(child.Start(scene.Command(), scene.Cwd()));
        MsgBoxRobot box;
        ASSERT_TRUE(box.Attach(60000, child.Id()));
        box.Sync();  // the box is visible before its text is filled in
        EXPECT_NE(box.Text().find(c.expected), std::string::npos) << box.Text();
        EXPECT_EQ(box.Caption(), "Error");
        ASSERT_TRUE(box.Click("&OK"));
        DWORD code = 0;
        ASSERT_TRUE(child.Wait(60000, &code));
        EXPECT_EQ(code, kExitDownloadFailed);
        EXPECT_FALSE(PathExists(scene.record));
        EXPECT_FALSE(PathExists(scene.DownloadedName(child.Id())));
    }
}

TEST_F(DownloadFirstTest, SilentRunsNeverAskAndFailNonZero) {
    Scene scene("df_silent");
    ASSERT_EQ(PublishSetup(scene.setupName, kToken, 8), "");
    ASSERT_EQ(scene.PackLauncher(Files(), {"--ask-before-download", "--download-size", "100"}, 1, 14), "");
    DWORD code = 0;
    {
        ChildProcess child;
        ASSERT_TRUE(child.Start(scene.Command("/hide"), scene.Cwd()));
        ASSERT_TRUE(child.Wait(90000, &code));
        EXPECT_EQ(code, 8u);
    }
    // A silent failure shows no box: the launcher ends with nobody to click.
    scene.setupName = "df_silent_missing.exe";
    ASSERT_EQ(scene.PackLauncher(Files(), {"--ask-before-download"}, 1, 16), "");
    ChildProcess child;
    ASSERT_TRUE(child.Start(scene.Command("/hide"), scene.Cwd()));
    ASSERT_TRUE(child.Wait(90000, &code));
    EXPECT_EQ(code, kExitDownloadFailed);
}

TEST_F(DownloadFirstTest, StaleSetupIsNeverRunAfterAFailedDownload) {
    Scene scene("df_stale");
    // A setup with the right token waits in the temporary folder under the
    // setup's own name; the download is cut short.
    const std::string stale = Utils::GetTempFolder(true) + scene.setupName;
    ASSERT_EQ(PackSetup(stale, kToken, 9), "");
    ASSERT_EQ(PublishSetup(scene.setupName, kToken, 2), "");
    ASSERT_EQ(scene.PackLauncher(httptest::Url("/cut/20000"), {}, 1, 18), "");
    ChildProcess child;
    ASSERT_TRUE(child.Start(scene.Command("/hide"), scene.Cwd()));
    DWORD code = 0;
    ASSERT_TRUE(child.Wait(90000, &code));
    EXPECT_EQ(code, kExitDownloadFailed);
    EXPECT_FALSE(PathExists(scene.record));
    // Nothing of the failed transfer stays: the part files carry this run's
    // own name, which no later run would clear.
    EXPECT_FALSE(PathExists(scene.DownloadedName(child.Id())));
    EXPECT_EQ(scene.PartFiles(child.Id()), std::vector<std::string>());
    DeleteFileA(stale.c_str());
}

// The setup fetched over https from the server whose certificate the run's
// prefix trusts installs as over http. A server with a certificate for
// another name or from an unknown issuer fails the download: the box names
// the failed check, the launcher ends with 1 and nothing runs.
TEST_F(DownloadFirstTest, HttpsInstallsFromATrustedServerOnlyAndNamesTheRefusal) {
    using httptest::HttpsUrl;
    using httptest::Tls;
    ASSERT_FALSE(HttpsUrl(Tls::kTrusted, "").empty()) << "the TLS servers are not running";
    Scene scene("df_https");
    ASSERT_EQ(PublishSetup(scene.setupName, kToken, 7), "");
    {
        ASSERT_EQ(scene.PackLauncher(HttpsUrl(Tls::kTrusted, "/files"), {}, 1, 22), "");
        ChildProcess child;
        ASSERT_TRUE(child.Start(scene.Command(), scene.Cwd()));
        DWORD code = 0;
        ASSERT_TRUE(child.Wait(90000, &code));
        EXPECT_EQ(code, 7u);
        EXPECT_NE(Slurp(scene.record).find("probe.exe /rec=" + scene.record + " /exit=7"), std::string::npos);
        EXPECT_FALSE(PathExists(scene.DownloadedName(child.Id())));
    }
    const struct {
        Tls server;
        const char* reason;
    } refused[] = {
        {Tls::kOtherName, "the server's certificate is for another host name"},
        {Tls::kUntrusted, "the server's certificate is not issued by a trusted certification authority"},
    };
    int second = 24;
    for (const auto& c : refused) {
        SCOPED_TRACE(c.reason);
        DeleteFileA(scene.record.c_str());
        ASSERT_EQ(scene.PackLauncher(HttpsUrl(c.server, "/files"), {}, 1, second), "");
        second += 2;
        ChildProcess child;
        ASSERT_TRUE(child.Start(scene.Command(), scene.Cwd()));
        MsgBoxRobot box;
        ASSERT_TRUE(box.Attach(60000, child.Id()));
        box.Sync();
        EXPECT_NE(box.Text().find("Unable to open Internet Connection: " + HttpsUrl(c.server, "/files")),
                  std::string::npos)
            << box.Text();
        EXPECT_NE(box.Text().find(c.reason), std::string::npos) << box.Text();
        EXPECT_EQ(box.Caption(), "Error");
        ASSERT_TRUE(box.Click("&OK"));
        DWORD code = 0;
        ASSERT_TRUE(child.Wait(60000, &code));
        EXPECT_EQ(code, 1u);
        EXPECT_FALSE(PathExists(scene.record));
        EXPECT_FALSE(PathExists(scene.DownloadedName(child.Id())));
    }
}

TEST_F(DownloadFirstTest, AgentCopyOfASignedLauncherHasItsFlagByte) {
    Scene scene("df_agent");
    ASSERT_EQ(PublishSetup(scene.setupName, kToken, 0), "");
    ASSERT_EQ(scene.PackLauncher(Files(), {"--make-agent-copy", "--agent-name", "agent.exe"}, 1, 20), "");
    const std::string unsigned_ = Slurp(scene.launcher);
    ASSERT_FALSE(unsigned_.empty());
    // An appended signature of 12 KB.
    ASSERT_TRUE(WriteWholeFile(scene.launcher, unsigned_ + std::string(12288, '\x5A')));
    ASSERT_TRUE(SetTimeOfDay(scene.launcher, 7, 1, 20));
    ChildProcess child;
    ASSERT_TRUE(child.Start(scene.Command("/keep=agent.exe"), scene.Cwd()));
    DWORD code = 0;
    ASSERT_TRUE(child.Wait(90000, &code));
    EXPECT_EQ(code, 0u);
    const std::string agent = Slurp(scene.record + ".kept");
    ASSERT_EQ(agent.size(), unsigned_.size());
    EXPECT_EQ(agent[agent.size() - 5], 1);
    EXPECT_EQ(agent.substr(0, agent.size() - 5), unsigned_.substr(0, unsigned_.size() - 5));
    const TGFileInfo info(scene.record + ".kept");
    EXPECT_TRUE(info.HasPackage());
    EXPECT_TRUE(info.ThisIs_AutoUpdateProg());
}

}  // namespace
