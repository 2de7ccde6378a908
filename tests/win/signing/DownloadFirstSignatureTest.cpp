// Download-first launchers that pin the publisher's key, end to end under
// Wine: the setup file (found beside the launcher or downloaded) must be
// signed with a pinned key, or it is refused like a wrong token: nothing
// runs, exit code 1, a downloaded file is deleted, and the trace names the
// rule that failed. Without a pin the token alone decides, and the trace
// says so.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/HttpTestServer.h"
#include "win/setup/DownloadFirstScene.h"
#include "SigningScenes.h"
#include "base/Utils.h"
#include "package/TGFileInfo.h"
#include "signing/SignatureMutations.h"
#include "support/FileTimes.h"
#include "support/LauncherPaths.h"
#include "support/MsgBoxRobot.h"
#include "support/PackLauncher.h"
#include "support/TempFolder.h"
#include "support/TestProcess.h"
#include "support/TraceCapture.h"

using namespace testsupport;
using signingscenes::PinOf;
using signingscenes::SignedBytes;
using signingscenes::SignedPath;

namespace {

// A scene whose launcher fetches with the signature tests' token at
// 13:24:<second>.
struct Scene : setuptest::DownloadFirstScene {
    using DownloadFirstScene::DownloadFirstScene;
    std::string Pack(const std::string& base, const std::vector<std::string>& extra, int second) {
        return DownloadFirstScene::Pack(base, signingscenes::kToken, extra, 13, 24, second);
    }
};

std::vector<std::string> Pins(const std::vector<std::string>& keys) {
    std::vector<std::string> args;
    for (const std::string& key : keys) args.insert(args.end(), {"--publisher-key", SignedPath(key + ".pem")});
    return args;
}

bool HasLineWith(const TraceCapture& trace, const std::string& text) {
    for (const std::string& line : trace.Lines()) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

TEST(DownloadFirstSignature, SetupBesideTheLauncherMustBeSignedWithAPinnedKey) {
    const std::string signedA = SignedBytes("signed-a.exe");
    ASSERT_FALSE(signedA.empty());
    const struct {
        const char* name;
        std::string setup;
        std::vector<std::string> keys;
        DWORD exitCode;
        const char* trace;
    } cases[] = {
        {"pinned key", signedA, {"a"}, 7, "signature checked: signed with a pinned publisher key"},
        {"second of two pins", SignedBytes("signed-b.exe"), {"a", "b"}, 7, "signature checked"},
        {"unsigned", SignedBytes("unsigned.exe"), {"a"}, 1, "signature refused: unsigned"},
        {"other key", SignedBytes("signed-other.exe"), {"a", "b"}, 1, "signature refused: key-not-pinned"},
        {"payload byte changed",
         signingtest::PayloadByteChanged(signedA),
         {"a"},
         1,
         "signature refused: file-digest-mismatch"},
        {"bytes appended", signedA + "appended", {"a"}, 1, "signature refused: data-after-signature"},
        {"signature of another file",
         signingtest::GraftSignature(SignedBytes("signed-a-2.exe"), SignedBytes("unsigned.exe")),
         {"a"},
         1,
         "signature refused: file-digest-mismatch"},
        {"SHA-1 only", SignedBytes("signed-sha1.exe"), {"a"}, 1, "signature refused: digest-not-sha256"},
        {"no pin", SignedBytes("unsigned.exe"), {}, 7, "no publisher key pinned; accepted on its token alone"},
    };
    int second = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene("sig_local");
        ASSERT_TRUE(WriteWholeFile(scene.medium.Path() + scene.setupName, c.setup));
        // Nothing listens at port 1: the file beside the launcher is used.
        ASSERT_EQ(scene.Pack("http://127.0.0.1:1/none", Pins(c.keys), ++second), "");
        TraceCapture trace;
        ASSERT_TRUE(trace.Ready());
        ChildProcess child;
        ASSERT_TRUE(child.Start(scene.Command("/hide"), scene.Cwd()));
        DWORD code = 0;
        ASSERT_TRUE(child.Wait(90000, &code));
        EXPECT_EQ(code, c.exitCode);
        EXPECT_TRUE(HasLineWith(trace, scene.setupName + ": " + c.trace)) << c.trace;
        // Nothing ran unless the file passed; a local file is never deleted.
        EXPECT_EQ(PathExists(scene.record), c.exitCode == 7);
        EXPECT_TRUE(PathExists(scene.medium.Path() + scene.setupName));
    }
}

TEST(DownloadFirstSignature, DownloadedSetupIsCheckedAndARefusedOneDeleted) {
    ASSERT_FALSE(httptest::BaseUrl().empty()) << "the loopback server is not running";
    // A signed one installs.
    {
        Scene scene("sig_download_ok");
        ASSERT_TRUE(httptest::Publish(scene.setupName, SignedBytes("signed-a.exe")));
        ASSERT_EQ(scene.Pack(httptest::Url("/files"), Pins({"a"}), 30), "");
        ChildProcess child;
        ASSERT_TRUE(child.Start(scene.Command("/hide"), scene.Cwd()));
        DWORD code = 0;
        ASSERT_TRUE(child.Wait(90000, &code));
        EXPECT_EQ(code, 7u);
        EXPECT_TRUE(PathExists(scene.record));
        EXPECT_FALSE(PathExists(scene.DownloadedName(child.Id())));
    }
    // An unsigned one is refused with the same box as a wrong token.
    Scene scene("sig_download_refused");
    ASSERT_TRUE(httptest::Publish(scene.setupName, SignedBytes("unsigned.exe")));
    ASSERT_EQ(scene.Pack(httptest::Url("/files"), Pins({"a"}), 31), "");
    ChildProcess child;
    ASSERT_TRUE(child.Start(scene.Command(""), scene.Cwd()));
    MsgBoxRobot box;
    ASSERT_TRUE(box.Attach(60000, child.Id()));
    box.Sync();
    EXPECT_NE(box.Text().find("Bad Signature! (unsigned)"), std::string::npos) << box.Text();
    EXPECT_EQ(box.Caption(), "Error");
    ASSERT_TRUE(box.Click("&OK"));
    DWORD code = 0;
    ASSERT_TRUE(child.Wait(60000, &code));
    EXPECT_EQ(code, 1u);
    EXPECT_FALSE(PathExists(scene.record));
    EXPECT_FALSE(PathExists(scene.DownloadedName(child.Id())));
}

// A whole installer signed by its publisher still extracts and runs, and
// the agent copy it writes while extracting carries no certificate-table
// entry (the signature it pointed to is not in the copy).
TEST(SignedInstaller, ExtractsAndItsAgentCopyHasNoCertificateEntry) {
    TempFolder medium;
    TempFolder work;
    const std::string installer = medium.Path() + "installer.exe";
    ASSERT_TRUE(WriteWholeFile(installer, SignedBytes("signed-a-installer.exe")));
    ASSERT_TRUE(SetTimeOfDay(installer, 13, 25, 1));
    DeleteTree(SetupFolderOf(installer));
    ASSERT_NE(signingtest::LayoutOf(ReadWholeFile(installer)).tableOffset, 0);
    const std::string record = work.Path() + "record.txt";
    ChildProcess child;
    ASSERT_TRUE(child.Start(Quote(installer) + " /rec=" + record + " /keep=agent.exe /hide",
                            work.Path().substr(0, work.Path().size() - 1)));
    DWORD code = 1;
    ASSERT_TRUE(child.Wait(90000, &code));
    EXPECT_EQ(code, 0u);
    const std::string agent = ReadWholeFile(record + ".kept");
    ASSERT_FALSE(agent.empty());
    const FileSignature::PeLayout layout = signingtest::LayoutOf(agent);
    ASSERT_GT(layout.certEntryOffset, 0);
    EXPECT_EQ(agent.substr(static_cast<size_t>(layout.certEntryOffset), 8), std::string(8, '\0'));
    const TGFileInfo info(record + ".kept");
    EXPECT_TRUE(info.ThisIs_AutoUpdateProg());
}

}  // namespace
