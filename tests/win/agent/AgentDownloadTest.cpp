// DownloadFileAU in the test's own process against the loopback server and
// local folders: what is stored, what is refused, the token test, and the
// boxes the user would see (answered by a robot on another thread).
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "AgentScene.h"
#include "support/HttpTestServer.h"
#include "agent/check/DownloadWin.h"
#include "agent/core/AgentStateWin.h"
#include "base/TraceStream.h"
#include "base/Utils.h"
#include "base/UtilsPath.h"
#include "base/WriteLog.h"
#include "descriptors/DescriptorKeysWin.h"
#include "descriptors/DescriptorNamesWin.h"
#include "net/CommUtils.h"
#include "package/TGFileInfo.h"
#include "support/MsgBoxRobot.h"
#include "support/PackLauncher.h"
#include "support/TempFolder.h"
#include "support/TestProcess.h"

using namespace agenttest;
using namespace testsupport;
using StubAU::DownloadKind;

namespace {

// Collects the trace stream of this process while it lives.
class TraceText : public VDebug::TraceSink {
public:
    // BindTraceSink returns the sink that was bound before, and the destructor rebinds it. Nested
    // TraceText objects therefore must end in the reverse order of their creation.
    TraceText() : previous_(VDebug::BindTraceSink(this)) {}
    ~TraceText() { VDebug::BindTraceSink(previous_); }
    TraceText(const TraceText&) = delete;
    TraceText& operator=(const TraceText&) = delete;
    // Called by whichever thread traces, hence the mutex. Data is appended as it comes, so text_
    // keeps the stream's order.
    void Write(const char* data, std::size_t length) override {
        std::lock_guard<std::mutex> lock(mutex_);
        text_.append(data, length);
    }
    void Flush() override {}
    // Returns a copy, so the caller can search it while tracing goes on.
    std::string Text() {
        std::lock_guard<std::mutex> lock(mutex_);
        return text_;
    }

private:
    std::mutex mutex_;
    std::string text_;
    VDebug::TraceSink* previous_;
};

// Every file of the folder with its bytes, and every folder in it (as
// "<folder>"), so that a download folder left behind shows.
std::map<std::string, std::string> Snapshot(const std::string& folder) {
    std::map<std::string, std::string> files;
    WIN32_FIND_DATAA found;
    // folder ends in a backslash, as scene.Folder() does, so the pattern lists that folder's
    // entries.
    HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
    // A folder that cannot be listed gives an empty map.
    if (search == INVALID_HANDLE_VALUE) return files;
    do {
        const std::string name = found.cFileName;
        // Only the top level is read, so two snapshots differ only in entry names and file bytes.
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            files[name] = ReadWholeFile(folder + name);
        } else if (name != "." && name != "..") {
            files[name] = "<folder>";
        }
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return files;
}

class AgentDownloadTest : public ::testing::Test {
protected:
    // Binds the agent's files and package to the scene's folder and agent.
    void Bind(const AgentScene& scene, const std::string& descriptor) {
        // TearDown repeats CheckTestMode(true) after the test's own objects, such as a
        // TestModeRegistry, have been destroyed.
        AUFiles::BindDescriptorFiles(scene.Folder(), descriptor);
        StubAU::BindAgentPackage(descriptor);
        StubAU::CheckTestMode(true);
    }
    void TearDown() override { StubAU::CheckTestMode(true); }

    // The INFO file of the scene's folder with the confirmation key.
    static bool WriteLocalInfo(const AgentScene& scene, bool confirmDownload) {
        // Writes where DownloadFileAU stores the fetched INFO file. With confirmDownload true the
        // text is "[NewSetup]\r\nRequestConfirmationBeforeDownload=1\r\n".
        return WriteWholeFile(scene.InfoPath(), std::string("[NewSetup]\r\nRequestConfirmationBeforeDownload=") +
                                                    (confirmDownload ? "1" : "0") + "\r\n");
    }

    // Publishes an update package carrying token (none when empty) as name.
    static std::string PublishUpdate(const std::string& name, const std::string& token) {
        // The package is built in a temporary folder and its bytes handed to httptest::Publish, so
        // nothing is written into the scene's folder.
        TempFolder build;
        std::vector<std::string> args = {"--file", SiblingPath("stub.exe") + "=payload.bin"};
        // With an empty token no --update-token option is passed at all.
        // EmptyTokensOnBothSidesNeverMatch relies on this.
        if (!token.empty()) args.insert(args.end(), {"--update-token", token});
        const std::string error = PackLauncher(build.Path() + name, args);
        if (!error.empty()) return error;
        // Gives an empty string on success, otherwise PackLauncher's error or a message naming the
        // file; callers check it with ASSERT_EQ against "".
        return httptest::Publish(name, ReadWholeFile(build.Path() + name)) ? "" : "cannot publish " + name;
    }
};

TEST_F(AgentDownloadTest, InfoFetchOfAnErrorPageFailsWithTheNotFoundTextAndKeepsThePage) {
    AgentScene scene("dl_404");
    ASSERT_EQ(scene.SetUpError(), "");
    Bind(scene, scene.PackageDescriptor());
    std::string error;
    // No INFO file is published in this test. The call fails, yet the server's page is still
    // written to InfoPath, as the check on stored shows.
    EXPECT_FALSE(StubAU::DownloadFileAU(scene.InfoLocation(), scene.InfoPath(), DownloadKind::Info, error));
    // The expected text names location + "/" + name, the address that was asked for.
    EXPECT_EQ(error, CommUtils::NotFoundMessage(scene.InfoLocation() + "/" + scene.InfoName()));
    const std::string stored = ReadWholeFile(scene.InfoPath());
    EXPECT_NE(stored.find("<TITLE>404 Not Found</TITLE>"), std::string::npos) << stored;
}

// The cycle reads the stored INFO file: one that cannot be written fails
// the fetch, with the reason, instead of leaving the last one to be read.
TEST_F(AgentDownloadTest, InfoFileThatCannotBeWrittenFailsTheFetch) {
    AgentScene scene("dl_infoline");
    ASSERT_EQ(scene.SetUpError(), "");
    Bind(scene, scene.PackageDescriptor());
    ASSERT_TRUE(scene.PublishInfo("[NewSetup]\r\nVersionNew=2\r\n"));
    // The local copy differs from the published one in VersionNew, so a stale file could be told
    // apart from a fetched one.
    ASSERT_TRUE(WriteWholeFile(scene.InfoPath(), "[NewSetup]\r\nVersionNew=1\r\n"));
    // Held open without write sharing (by a reader elsewhere, say).
    HANDLE hold = CreateFileA(scene.InfoPath().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(hold, INVALID_HANDLE_VALUE);
    std::string error;
    const bool fetched = StubAU::DownloadFileAU(scene.InfoLocation(), scene.InfoPath(), DownloadKind::Info, error);
    // Closed only after the fetch, so the write inside DownloadFileAU meets the open handle.
    CloseHandle(hold);
    EXPECT_FALSE(fetched) << "the stale INFO file would be read as the fetched one";
    EXPECT_NE(error.find("Unable to write " + scene.InfoPath()), std::string::npos) << error;
}

// Field 1 of the PackageDescriptor with a folder part ('web/...'): the INFO
// file is fetched, stored and read under one name, its file-name part.
TEST_F(AgentDownloadTest, InfoNameWithAFolderPartIsFetchedStoredAndReadAsOne) {
    AgentScene scene("dl_webinfo");
    ASSERT_EQ(scene.SetUpError(), "");
    // The INFO name field carries the 'web/' part; the checks below show that the stored path is
    // the scene's usual InfoPath.
    const std::string descriptor =
        "|" + scene.InfoLocation() + "|web/" + scene.InfoName() + "|" + scene.AgentName() + "|token|";
    Bind(scene, descriptor);
    EXPECT_EQ(AUFiles::GetInfoFileName(), scene.InfoPath());
    EXPECT_EQ(AUFiles::GetOriginalFileName(), scene.OriginalPath());
    const std::string text = "[NewSetup]\r\nVersionNew=7\r\n";
    ASSERT_TRUE(scene.PublishInfo(text));
    std::string error;
    EXPECT_TRUE(
        StubAU::DownloadFileAU(StubAU::AgentPackageField(0), AUFiles::GetInfoFileName(), DownloadKind::Info, error))
        << error;
    EXPECT_EQ(ReadWholeFile(AUFiles::GetInfoFileName()), text);
    // Reading 7 shows that the file the agent reads is the one just fetched.
    EXPECT_EQ(AUFiles::ReadInteger(AUFiles::Key::VersionNew), 7);
}

// A good UPDATE file is fetched into a folder the agent creates below its
// own, under its published name, and held there against writers and
// deleters until the cycle lets it go; then the file and the folder are
// gone and the agent folder is as before.
TEST_F(AgentDownloadTest, UpdateWithItsOwnTokenIsFetchedIntoAFolderOfItsOwnAndHeld) {
    AgentScene scene("dl_good");
    ASSERT_EQ(scene.SetUpError(), "");
    Bind(scene, scene.PackageDescriptor());
    ASSERT_TRUE(WriteLocalInfo(scene, true));
    ASSERT_EQ(PublishUpdate("dl_good_setup.exe", kToken), "");
    const auto before = Snapshot(scene.Folder());
    BoxWatcher boxes;
    std::string error;
    StubAU::FetchedFile fetched;
    // The 'ignored\' part of the name is dropped; the Path check shows the file stored under its
    // last part only.
    EXPECT_TRUE(StubAU::DownloadFileAU(scene.InfoLocation(), "ignored\\dl_good_setup.exe", DownloadKind::Update, error,
                                       &fetched))
        << error;
    const std::string folder = fetched.Folder();
    EXPECT_EQ(Utils::ExtractFolder(folder) + "\\", scene.Folder());
    // compare(0, 11, ...) checks that the folder's name begins with the 11 characters
    // "X_Download_".
    EXPECT_EQ(Utils::ExtractFileName(folder).compare(0, 11, "X_Download_"), 0) << folder;
    EXPECT_EQ(fetched.Path(), folder + "\\dl_good_setup.exe");
    EXPECT_EQ(ReadWholeFile(fetched.Path()), ReadWholeFile(httptest::FilesFolder() + "dl_good_setup.exe"));
    auto during = Snapshot(scene.Folder());
    // Exactly one entry, the download folder, is removed; the rest must equal the first snapshot,
    // so nothing else was written beside the agent.
    EXPECT_EQ(during.erase(Utils::ExtractFileName(folder)), 1u);
    EXPECT_EQ(during, before) << "a fetch wrote into the agent folder";
    HANDLE writer = CreateFileA(fetched.Path().c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    // Opening for writing must fail while fetched holds the file.
    EXPECT_EQ(writer, INVALID_HANDLE_VALUE) << "the fetched file is not held against writers";
    if (writer != INVALID_HANDLE_VALUE) CloseHandle(writer);
    EXPECT_FALSE(DeleteFileA(fetched.Path().c_str())) << "the fetched file is not held against deleters";
    // Clear lets the file go; the checks below require that both the file and its folder are then
    // gone.
    fetched.Clear();
    EXPECT_FALSE(PathExists(folder));
    EXPECT_EQ(Snapshot(scene.Folder()), before);
    // No box appeared, even though the local INFO file asks for confirmation before download.
    EXPECT_TRUE(boxes.Texts().empty());
}

TEST_F(AgentDownloadTest, UpdateWithAnotherTokenIsDeletedLoggedAndReported) {
    AgentScene scene("dl_bad");
    ASSERT_EQ(scene.SetUpError(), "");
    Bind(scene, scene.PackageDescriptor());
    ASSERT_TRUE(WriteLocalInfo(scene, false));
    ASSERT_EQ(PublishUpdate("dl_bad_setup.exe", "Another-Token"), "");
    // An older file of the published name stays byte for byte as it was.
    ASSERT_TRUE(WriteWholeFile(scene.Folder() + "dl_bad_setup.exe", "older setup"));
    const auto before = Snapshot(scene.Folder());
    // The log setting is saved here and restored after the call. logStart lets the search below
    // skip log text written earlier.
    const bool logging = VDebug::AgentLogTrace();
    VDebug::SetAgentLogTrace(true);
    const size_t logStart = ReadWholeFile(VDebug::GetLogFileName()).size();
    std::vector<std::string> texts;
    std::string error;
    {
        BoxWatcher boxes;
        EXPECT_FALSE(StubAU::DownloadFileAU(scene.InfoLocation(), "dl_bad_setup.exe", DownloadKind::Update, error));
        texts = boxes.Texts();
    }
    VDebug::SetAgentLogTrace(logging);
    EXPECT_EQ(error, "Bad Secret Token!");
    // Equal snapshots show that the refused download was removed and the older file of that name
    // was left unchanged.
    EXPECT_EQ(Snapshot(scene.Folder()), before) << "the refused file stayed";
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find("Bad Secret Token!"), std::string::npos) << texts[0];
    const std::string log = ReadWholeFile(VDebug::GetLogFileName());
    // The search starts at logStart, so only a line written during this test is found.
    EXPECT_NE(log.find("ERROR: Bad Secret Token!", logStart), std::string::npos);
}

// An UPDATE file offered over https is fetched from the server whose
// certificate the run's prefix trusts. From a server with a certificate for
// another name or from an issuer nobody trusts it is never fetched: the
// download fails, nothing is stored, the user gets the download notice, and
// the trace line of the download names the failed check.
TEST_F(AgentDownloadTest, UpdateOverHttpsComesOnlyFromAServerWithATrustedCertificate) {
    using httptest::HttpsUrl;
    using httptest::Tls;
    AgentScene scene("dl_tls");
    ASSERT_EQ(scene.SetUpError(), "");
    Bind(scene, scene.PackageDescriptor());
    ASSERT_TRUE(WriteLocalInfo(scene, true));
    ASSERT_EQ(PublishUpdate("dl_tls_setup.exe", kToken), "");
    // An empty URL means the TLS servers are not running. The assertion stops the test here
    // instead of failing every case below.
    ASSERT_FALSE(HttpsUrl(Tls::kTrusted, "").empty()) << "the TLS servers are not running";
    const auto before = Snapshot(scene.Folder());
    // Each refused server, paired with text that the error of its download must contain.
    const struct {
        Tls server;
        const char* reason;
    } refused[] = {
        {Tls::kOtherName, "(error 12038): the server's certificate is for another host name"},
        {Tls::kUntrusted, "(error 12045): the server's certificate is not issued by a trusted certification authority"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.reason);
        // A new TraceText for each case, so each search sees only the trace of that case's
        // download.
        TraceText trace;
        std::vector<std::string> texts;
        std::string error;
        {
            BoxWatcher boxes;
            EXPECT_FALSE(
                StubAU::DownloadFileAU(HttpsUrl(c.server, "/files"), "dl_tls_setup.exe", DownloadKind::Update, error));
            texts = boxes.Texts();
        }
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // The trace line of the download carries the same text the call returned in error.
        EXPECT_NE(trace.Text().find(" HTTP_DownloadFile_Incremental: " + error), std::string::npos) << trace.Text();
        EXPECT_EQ(Snapshot(scene.Folder()), before);
        // Exactly one box, the download notice.
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_NE(texts[0].find("Unable to Download File!"), std::string::npos) << texts[0];
    }
    BoxWatcher boxes;
    std::string error;
    StubAU::FetchedFile fetched;
    // The same package from the trusted server succeeds, so the refusals above came from the
    // certificate checks and not from the file.
    EXPECT_TRUE(StubAU::DownloadFileAU(HttpsUrl(Tls::kTrusted, "/files"), "dl_tls_setup.exe", DownloadKind::Update,
                                       error, &fetched))
        << error;
    EXPECT_EQ(ReadWholeFile(fetched.Path()), ReadWholeFile(httptest::FilesFolder() + "dl_tls_setup.exe"));
    EXPECT_TRUE(boxes.Texts().empty());
}

TEST_F(AgentDownloadTest, EmptyTokensOnBothSidesNeverMatch) {
    AgentScene scene("dl_empty");
    ASSERT_EQ(scene.SetUpError(), "");
    const std::string tokenless = scene.Folder() + "tokenless.exe";
    // Built without --update-token, so the agent's package carries no token.
    ASSERT_EQ(PackLauncher(tokenless, {"--info-url", scene.InfoLocation(), "--info-file", scene.InfoName(),
                                       "--agent-name", scene.AgentName(), "--auto-update-agent"}),
              "");
    // The descriptor is read from the built launcher, which is then deleted so that it does not
    // show in the snapshots.
    Bind(scene, TGFileInfo(tokenless).PackageDescriptor());
    ASSERT_TRUE(DeleteFileA(tokenless.c_str()));
    ASSERT_TRUE(WriteLocalInfo(scene, false));
    // The update is published without a token too; empty on both sides still gives "Bad Secret
    // Token!".
    ASSERT_EQ(PublishUpdate("dl_empty_setup.exe", ""), "");
    const auto before = Snapshot(scene.Folder());
    std::vector<std::string> texts;
    std::string error;
    {
        BoxWatcher boxes;
        EXPECT_FALSE(StubAU::DownloadFileAU(scene.InfoLocation(), "dl_empty_setup.exe", DownloadKind::Update, error));
        texts = boxes.Texts();
    }
    EXPECT_EQ(error, "Bad Secret Token!");
    EXPECT_EQ(Snapshot(scene.Folder()), before);
    EXPECT_EQ(texts.size(), 1u) << ::testing::PrintToString(texts);
}

TEST_F(AgentDownloadTest, PublishedNamesOnTheAgentsOwnFilesAreRefusedLeavingEveryFile) {
    AgentScene scene("dl_names");
    ASSERT_EQ(scene.SetUpError(), "");
    Bind(scene, scene.PackageDescriptor());
    ASSERT_TRUE(WriteLocalInfo(scene, true));
    ASSERT_TRUE(WriteWholeFile(scene.CopyPath(), "copy"));
    const std::string own = Utils::ExtractFileName(Utils::GetExePath());
    // The agent's own file names, the running test program's name, and names that lead to a
    // folder, a device or nothing. The last one has a trailing dot and space, which Windows drops
    // from file names.
    const std::string names[] = {scene.AgentName(),
                                 "X_" + scene.AgentName(),
                                 Utils::ExtractFileName(scene.OriginalPath()),
                                 scene.InfoName(),
                                 own,
                                 "..",
                                 "nul",
                                 "sub\\..",
                                 "",
                                 "AGENT_DL_NAMES.EXE. "};
    const auto before = Snapshot(scene.Folder());
    for (const std::string& name : names) {
        SCOPED_TRACE("name '" + name + "'");
        std::vector<std::string> texts;
        std::string error;
        {
            BoxWatcher boxes;
            // The server answers every such name with its 404 page.
            EXPECT_FALSE(StubAU::DownloadFileAU(scene.InfoLocation(), name, DownloadKind::Update, error));
            texts = boxes.Texts();
        }
        // Every name fails with an error and raises no box, and every file stays as it was, the
        // running program included.
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(texts.empty());
        EXPECT_EQ(Snapshot(scene.Folder()), before);
        EXPECT_TRUE(PathExists(Utils::GetExePath()));
    }
}

TEST_F(AgentDownloadTest, MissingFileInAFolderLocationTriesTheUrlAndNamesTheSource) {
    AgentScene scene("dl_folder");
    ASSERT_EQ(scene.SetUpError(), "");
    Bind(scene, scene.PackageDescriptor());
    ASSERT_TRUE(WriteLocalInfo(scene, true));
    const std::string location = "C:\\a16_missing_updates";
    std::vector<std::string> texts;
    std::string error;
    {
        BoxWatcher boxes;
        EXPECT_FALSE(StubAU::DownloadFileAU(location, "upd.exe", DownloadKind::Update, error));
        texts = boxes.Texts();
    }
    EXPECT_FALSE(error.empty());
    ASSERT_EQ(texts.size(), 1u);
    // The box names the source as location + "/" + name, with a forward slash even though location
    // is a folder path.
    EXPECT_NE(texts[0].find(location + "/upd.exe"), std::string::npos) << texts[0];
    EXPECT_NE(texts[0].find("File not Found!"), std::string::npos) << texts[0];
}

// From a folder location and from the test-mode folder alike, an UPDATE
// file is copied into the agent's own download folder, never beside the
// agent, and the source file is left as it was.
TEST_F(AgentDownloadTest, UpdateFromAFolderOrTheTestModeFolderLandsInTheDownloadFolder) {
    for (const bool testMode : {false, true}) {
        SCOPED_TRACE(testMode ? "test-mode folder" : "folder location");
        AgentScene scene(testMode ? "dl_tmcopy" : "dl_fcopy");
        ASSERT_EQ(scene.SetUpError(), "");
        TempFolder source;
        // Path() ends in a backslash; the registry is given the folder without it.
        const std::string sourceFolder = source.Path().substr(0, source.Path().size() - 1);
        // The folder is set in both passes, and only the first argument changes between them.
        TestModeRegistry registry(testMode ? "1" : "0", TestModeRegistry::Today(), sourceFolder);
        ASSERT_TRUE(registry.Ok());
        Bind(scene, scene.PackageDescriptor());
        ASSERT_EQ(StubAU::TestMode(), testMode);
        ASSERT_TRUE(WriteLocalInfo(scene, false));
        const std::string name = "App.exe";
        ASSERT_EQ(PackLauncher(source.Path() + name,
                               {"--file", SiblingPath("stub.exe") + "=payload.bin", "--update-token", kToken}),
                  "");
        const std::string bytes = ReadWholeFile(source.Path() + name);
        const auto before = Snapshot(scene.Folder());
        std::string error;
        StubAU::FetchedFile fetched;
        // In test mode the server's location is passed, yet nothing named App.exe is published
        // there; the bytes check shows the file came from sourceFolder.
        EXPECT_TRUE(StubAU::DownloadFileAU(testMode ? scene.InfoLocation() : sourceFolder, name, DownloadKind::Update,
                                           error, &fetched))
            << error;
        EXPECT_EQ(fetched.Path(), fetched.Folder() + "\\" + name);
        EXPECT_EQ(Utils::ExtractFolder(fetched.Folder()) + "\\", scene.Folder());
        EXPECT_EQ(ReadWholeFile(fetched.Path()), bytes);
        // Nothing of that name lands beside the agent.
        EXPECT_FALSE(PathExists(scene.Folder() + name));
        fetched.Clear();
        EXPECT_EQ(Snapshot(scene.Folder()), before);
        // The source file is left byte for byte as it was.
        EXPECT_EQ(ReadWholeFile(source.Path() + name), bytes);
    }
}

TEST_F(AgentDownloadTest, TestModeFolderWithoutTheUpdateFailsWithoutTokenBox) {
    AgentScene scene("dl_testmode");
    ASSERT_EQ(scene.SetUpError(), "");
    TempFolder local;
    // Test mode is on with an empty temporary folder, while the update is published on the server.
    TestModeRegistry registry("1", TestModeRegistry::Today(), local.Path().substr(0, local.Path().size() - 1));
    ASSERT_TRUE(registry.Ok());
    Bind(scene, scene.PackageDescriptor());
    ASSERT_TRUE(StubAU::TestMode());
    ASSERT_TRUE(WriteLocalInfo(scene, false));
    ASSERT_EQ(PublishUpdate("dl_testmode_setup.exe", kToken), "");
    const auto before = Snapshot(scene.Folder());
    std::vector<std::string> texts;
    std::string error;
    {
        BoxWatcher boxes;
        EXPECT_FALSE(
            StubAU::DownloadFileAU(scene.InfoLocation(), "dl_testmode_setup.exe", DownloadKind::Update, error));
        texts = boxes.Texts();
    }
    // The error names the file in the test-mode folder, not the server's address. The unchanged
    // snapshot shows nothing was fetched from the server either.
    EXPECT_EQ(error, CommUtils::NotFoundMessage(local.Path() + "dl_testmode_setup.exe"));
    EXPECT_TRUE(texts.empty()) << texts.front();
    EXPECT_EQ(Snapshot(scene.Folder()), before) << "test mode fetched from the server";
}

}  // namespace
