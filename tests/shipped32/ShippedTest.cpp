// The shipped 32-bit programs of dist/, exactly as shipped, under the 32-bit
// Wine through the user-mode emulator: they load, run their main paths and
// handle their errors. This program is 64-bit (only the programs under test
// pay for the emulator); it packs installers on dist/stub.exe with stubpack's
// core and looks at what a user would see: files, exit codes (read from
// Windows, all 32 bits), boxes, trace and log lines.
//
// Every start of a 32-bit process costs 5 to 15 seconds here, so the bounds
// are wide and each case starts as few processes as its story needs.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "AgentScene.h"
#include "ConfigImage.h"
#include "DeviceSettings.h"
#include "support/HttpTestServer.h"
#include "RecordEncoder.h"
#include "UpdaterSession.h"
#include "base/Utils.h"
#include "base/WinHandles.h"
#include "startup/StubRoles.h"
#include "support/FileTimes.h"
#include "support/LauncherPaths.h"
#include "support/MsgBoxRobot.h"
#include "support/PackLauncher.h"
#include "support/TempFolder.h"
#include "support/TestProcess.h"
#include "support/TestWindows.h"
#include "support/TraceCapture.h"
#include "support/Waits.h"

using namespace testsupport;

namespace {

constexpr DWORD kBound = 180000;

// A shipped file of dist/ (the step names the folders in its environment).
std::string Shipped(const std::string& name) { return HostFolderFromEnvironment("SUITE_DIST_DIR") + name; }

// A 32-bit helper program of the step (build/win32/shipped32/).
std::string Helper(const std::string& name) { return HostFolderFromEnvironment("SUITE_SHIPPED32_HELPERS") + name; }

bool RunsAs32Bit(HANDLE process) {
    BOOL wow64 = FALSE;
    return IsWow64Process(process, &wow64) && wow64;
}

// The machine field of a PE file's header; 0 when it cannot be read.
unsigned MachineOf(const std::string& path) {
    const std::string bytes = ReadWholeFile(path);
    if (bytes.size() < 0x40) return 0;
    const uint32_t peAt = static_cast<unsigned char>(bytes[0x3C]) | static_cast<unsigned char>(bytes[0x3D]) << 8 |
                          static_cast<unsigned char>(bytes[0x3E]) << 16 |
                          static_cast<uint32_t>(static_cast<unsigned char>(bytes[0x3F])) << 24;
    if (bytes.size() < peAt + 6 || bytes.compare(peAt, 4, std::string("PE\0\0", 4)) != 0) return 0;
    return static_cast<unsigned char>(bytes[peAt + 4]) | static_cast<unsigned char>(bytes[peAt + 5]) << 8;
}

// Bytes that zlib cannot make smaller (stored) and text it can (compressed).
std::string Noise(size_t size, uint32_t seed) {
    std::string bytes(size, '\0');
    for (char& c : bytes) {
        seed = seed * 1103515245u + 12345u;
        c = static_cast<char>(seed >> 23);
    }
    return bytes;
}

std::string Prose(size_t lines) {
    std::string text;
    for (size_t i = 0; i < lines; ++i) text += "Line " + std::to_string(i) + " of the readme of the demo program.\r\n";
    return text;
}

// The "name=value" line of a record the stand-in setup wrote.
std::string RecordValue(const std::string& record, const std::string& name) {
    const size_t at = record.find(name + "=");
    if (at == std::string::npos) return "";
    const size_t end = record.find('\n', at);
    return record.substr(at + name.size() + 1,
                         end == std::string::npos ? std::string::npos : end - at - name.size() - 1);
}

// An installer packed on the shipped launcher in a folder of its own, with
// its own time stamp (so its SETUP folder is its own) and no SETUP folder
// left from before.
struct Installer {
    TempFolder folder;
    std::string path;
    std::string error;

    Installer(const std::vector<std::string>& stubpackArgs, int minute) {
        path = folder.Path() + "Setup.exe";
        error = PackLauncherOn(Shipped("stub.exe"), path, stubpackArgs, 9, minute, 0);
        if (error.empty()) DeleteTree(SetupFolderOf(path));
    }
    std::string Cwd() const { return folder.Path().substr(0, folder.Path().size() - 1); }
};

TEST(Shipped32, HarnessRunsThe32BitFiles) {
    for (const char* name : {"stub.exe", "tracecap.exe", "Tessmar Update.exe"}) {
        EXPECT_EQ(MachineOf(Shipped(name)), 0x14Cu) << name << " is not a 32-bit x86 program";
    }
    ChildProcess probe;
    ASSERT_TRUE(probe.Start(Quote(Helper("shipped32_pointer_size.exe")), "", SW_HIDE));
    EXPECT_TRUE(RunsAs32Bit(probe.Handle()));
    DWORD code = 0;
    ASSERT_TRUE(probe.Wait(kBound, &code));
    EXPECT_EQ(code, 4u) << "the probe's pointer size";
}

// tracecap.exe listens meanwhile, as a publisher would run it: it shares the
// installer's process starts.
TEST(Shipped32, InstallerExtractsItsPayloadRunsItsSetupHandsOnTheExitCodeAndTracesToTracecap) {
    TraceViewerSlot slot;
    ASSERT_TRUE(slot.Held());
    TempFolder work;
    const std::string app = work.Path() + "app\\";
    const std::string stored = Noise(3000, 7);
    const std::string compressed = Prose(400);
    const std::string nested = Prose(30);
    ASSERT_TRUE(CreateDirectoryA(app.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA((app + "docs").c_str(), nullptr));
    ASSERT_TRUE(WriteWholeFile(app + "data.bin", stored));
    ASSERT_TRUE(WriteWholeFile(app + "readme.txt", compressed));
    ASSERT_TRUE(WriteWholeFile(app + "docs\\guide.txt", nested));
    ASSERT_TRUE(CopyFileA(Helper("shipped32_setup.exe").c_str(), (app + "setup.exe").c_str(), FALSE));
    const std::string record = work.Path() + "record.txt";
    const std::string go = work.Path() + "go.txt";
    // 3010: "installed, restart needed", a code above 255.
    Installer installer({"--folder", app, "--run", "setup.exe*/rec=" + record + " /waitfor=" + go + " /exit=3010"}, 1);
    ASSERT_EQ(installer.error, "");

    const std::string traceFile = work.Path() + "trace.txt";
    ChildProcess tool;
    ASSERT_TRUE(tool.Start(Quote(Shipped("tracecap.exe")) + " " + Quote(traceFile), "", SW_HIDE));
    const HWND viewer = WaitForWindow(".VDebug.", "", kBound, tool.Id());
    ASSERT_NE(viewer, nullptr) << "tracecap shows no viewer window";

    ChildProcess launcher;
    ASSERT_TRUE(launcher.Start(Quote(installer.path), installer.Cwd()));
    EXPECT_TRUE(RunsAs32Bit(launcher.Handle()));
    ASSERT_TRUE(WaitUntil([&] { return PathExists(record); }, kBound)) << "the setup program never started";
    // While the setup program runs, the payload lies beside it as packed.
    const std::string text = ReadWholeFile(record);
    const std::string setupFolder = SetupFolderOf(installer.path) + "\\";
    EXPECT_EQ(RecordValue(text, "exe"), setupFolder + "setup.exe") << text;
    EXPECT_NE(RecordValue(text, "cmd").find("/TH_ID="), std::string::npos) << text;
    EXPECT_NE(RecordValue(text, "cmd").find("/OriginExe="), std::string::npos) << text;
    EXPECT_EQ(ReadWholeFile(setupFolder + "data.bin"), stored);
    EXPECT_EQ(ReadWholeFile(setupFolder + "readme.txt"), compressed);
    EXPECT_EQ(ReadWholeFile(setupFolder + "docs\\guide.txt"), nested);
    ASSERT_TRUE(WriteWholeFile(go, "go"));

    DWORD code = 0;
    ASSERT_TRUE(launcher.Wait(kBound, &code)) << "the installer did not end";
    EXPECT_EQ(code, 3010u);
    EXPECT_FALSE(PathExists(setupFolder)) << "the SETUP folder was left behind";

    PostMessageA(viewer, WM_CLOSE, 0, 0);
    ASSERT_TRUE(tool.Wait(kBound, &code)) << "tracecap did not end";
    EXPECT_EQ(code, 0u);
    const std::string trace = ReadWholeFile(traceFile);
    const std::string pid = std::to_string(launcher.Id());
    // The launcher traces the command line the setup program received and
    // the exit code it ended with.
    for (const std::string& line :
         {pid + " ==== STUB START ====> ", pid + " ==== WinExec(Engine.exe) >>" + RecordValue(text, "cmd") + "<<",
          pid + " ==== Setup program ended: 3010", pid + " ==== STUB END ====> "}) {
        EXPECT_NE(trace.find(line), std::string::npos) << line << " is missing in\n" << trace;
    }
}

TEST(Shipped32, DamagedCompressedRecordIsShownAndEndsWith1603WithoutRunningTheSetup) {
    TempFolder work;
    const std::string app = work.Path() + "app\\";
    const std::string content = Prose(300);
    ASSERT_TRUE(CreateDirectoryA(app.c_str(), nullptr));
    ASSERT_TRUE(WriteWholeFile(app + "data.txt", content));
    ASSERT_TRUE(CopyFileA(Helper("shipped32_setup.exe").c_str(), (app + "setup.exe").c_str(), FALSE));
    const std::string record = work.Path() + "record.txt";
    Installer installer({"--no-checksum", "--no-times", "--file", app + "data.txt=data.txt", "--file",
                         app + "setup.exe=setup.exe", "--run", "setup.exe*/rec=" + record},
                        2);
    ASSERT_EQ(installer.error, "");
    // The record of data.txt as stubpack wrote it; a byte of its stream's
    // check value is changed, which only the decompression can notice.
    std::string recordBytes;
    std::string error;
    ASSERT_TRUE(Stubpack::EncodeRecord(Stubpack::RecordHead("data.txt", 0), content, true, recordBytes, error))
        << error;
    ASSERT_GT(recordBytes.size(), 16u);
    std::string package = ReadWholeFile(installer.path);
    const size_t at = package.find(recordBytes);
    ASSERT_NE(at, std::string::npos) << "the compressed record is not in the package";
    package[at + recordBytes.size() - 3] = static_cast<char>(package[at + recordBytes.size() - 3] ^ 0x5A);
    ASSERT_TRUE(WriteWholeFile(installer.path, package));
    ASSERT_TRUE(SetTimeOfDay(installer.path, 9, 2, 0));

    ChildProcess launcher;
    ASSERT_TRUE(launcher.Start(Quote(installer.path), installer.Cwd()));
    MsgBoxRobot box;
    ASSERT_TRUE(box.Attach(kBound, launcher.Id())) << "no error box";
    box.Sync();
    EXPECT_NE(box.Text().find("data.txt"), std::string::npos) << box.Text();
    EXPECT_NE(box.Text().find("zlib: data error"), std::string::npos) << box.Text();
    EXPECT_TRUE(box.Click("&OK"));
    DWORD code = 0;
    ASSERT_TRUE(launcher.Wait(kBound, &code)) << "the installer did not end";
    EXPECT_EQ(code, 1603u);
    EXPECT_FALSE(PathExists(record)) << "the setup program ran";
    EXPECT_FALSE(PathExists(SetupFolderOf(installer.path))) << "the SETUP folder was left behind";
}

TEST(Shipped32, DownloadFirstInstallerFetchesItsSetupFromTheServerAndRunsIt) {
    ASSERT_FALSE(httptest::BaseUrl().empty()) << "the loopback server is not running";
    const std::string token = "Shipped-Dl-5";
    const std::string setupName = "shipped_setup.exe";
    TempFolder work;
    const std::string record = work.Path() + "record.txt";
    const std::string published = work.Path() + setupName;
    ASSERT_EQ(PackLauncherOn(Shipped("stub.exe"), published,
                             {"--file", Helper("shipped32_setup.exe") + "=setup.exe", "--run",
                              "setup.exe*/rec=" + record + " /exit=1234", "--download-token", token}),
              "");
    ASSERT_TRUE(httptest::Publish(setupName, ReadWholeFile(published)));
    Installer installer({"--download-first", "--download-url", httptest::Url("/files"), "--download-file", setupName,
                         "--download-token", token},
                        3);
    ASSERT_EQ(installer.error, "");

    ChildProcess launcher;
    ASSERT_TRUE(launcher.Start(Quote(installer.path), installer.Cwd()));
    DWORD code = 0;
    ASSERT_TRUE(launcher.Wait(kBound, &code)) << "the installer did not end";
    EXPECT_EQ(code, 1234u);
    const std::string text = ReadWholeFile(record);
    EXPECT_NE(RecordValue(text, "cmd").find("/TH_ID="), std::string::npos) << text;
    EXPECT_NE(RecordValue(text, "cmd").find("/exit=1234"), std::string::npos) << text;
    const std::string log = ReadWholeFile(httptest::FilesFolder() + "..\\server.log");
    EXPECT_NE(log.find(" GET /files/" + setupName), std::string::npos) << log;
    // The downloaded file is gone once used.
    EXPECT_FALSE(PathExists(Utils::GetTempFolder(true) + "DL" + std::to_string(launcher.Id()) + "_" + setupName));
}

TEST(Shipped32, InstalledAgentStartsItsCopyWhichChecksOnceAndEndsOnAStopRequest) {
    agenttest::AgentScene scene("shipped", Shipped("stub.exe"));
    ASSERT_EQ(scene.SetUpError(), "");
    // Interval 0: one automatic check in this run, on the fourth tick.
    ASSERT_TRUE(scene.WriteOriginal({{"ProbeSecondsInterval", "0"}}));
    const std::string info = "[NewSetup]\r\nVersionNew=1\r\nStamp=7\r\nProgramName=AgentTest\r\n";
    ASSERT_TRUE(scene.PublishInfo(info));

    ASSERT_TRUE(scene.RunAgent(""));
    // The copy's window, found by its class alone: a lookup by program file
    // (AgentScene::WaitCopyWindow's) reads the process's module list from its
    // memory, and the memory of an emulated process cannot be read (below).
    const std::string windowClass = StubWin::TransientWindowClassFor(scene.AgentName());
    HWND copy = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (copy = FindWindowA(windowClass.c_str(), nullptr)) != nullptr; }, kBound))
        << "no transient copy runs\n"
        << scene.Logs();
    DWORD copyId = 0;
    GetWindowThreadProcessId(copy, &copyId);
    {
        WinHandles::UniqueHandle process(OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, copyId));
        ASSERT_TRUE(process);
        EXPECT_TRUE(RunsAs32Bit(process.Get()));
    }
    // The check fetched the INFO file into the agent's folder.
    ASSERT_TRUE(WaitUntilPumping([&] { return ReadWholeFile(scene.InfoPath()) == info; }, kBound))
        << "the copy did not check\n"
        << scene.Logs();
    // The request "/STOP=1" as the installed agent forwards it: wm_ShutDown
    // with one tick left. Posted here, because the installed agent finds its
    // copy's process by the copy's file through the process's module list,
    // and under the emulator no process can read another's (or its own)
    // memory through Wine: the Wine server reads the emulator's host address
    // space at the guest address, so ReadProcessMemory returns other bytes
    // and EnumProcessModules fails with ERROR_NOACCESS. The agent would log
    // "No window of ..." and the request would be lost; the 64-bit suite
    // covers the forwarding itself.
    PostMessageA(copy, 1123, 1, 0);
    EXPECT_TRUE(scene.WaitCopyGone(kBound)) << "the copy did not end or left its file\n" << scene.Logs();
    EXPECT_EQ(scene.InfoRequests(), 1);
    const std::string logs = scene.Logs();
    EXPECT_NE(logs.find("CreateAndRun_X_Exe() --- Start"), std::string::npos) << logs;
    EXPECT_NE(logs.find(" X Download END:   " + scene.InfoLocation() + "/" + scene.InfoName()), std::string::npos)
        << logs;
}

// The simulated FTD2XX.dll in the 32-bit system folder, where FTDI's driver
// installer puts the library, for as long as this lives.
class SystemD2xx {
public:
    SystemD2xx() {
        char folder[MAX_PATH] = {};
        if (GetSystemWow64DirectoryA(folder, MAX_PATH) == 0) return;
        path_ = std::string(folder) + "\\FTD2XX.dll";
        if (!CopyFileA(Helper("FTD2XX.dll").c_str(), path_.c_str(), FALSE)) path_.clear();
    }
    ~SystemD2xx() {
        if (!path_.empty()) DeleteFileA(path_.c_str());
    }
    SystemD2xx(const SystemD2xx&) = delete;
    SystemD2xx& operator=(const SystemD2xx&) = delete;
    bool Installed() const { return !path_.empty(); }

private:
    std::string path_;
};

TEST(Shipped32, TessmarUpdateProgramsTheSimulatedDeviceAndReportsSuccess) {
    SystemD2xx library;
    ASSERT_TRUE(library.Installed());
    updatertest::UpdaterSession session(std::string("serial=") + DeviceSettings::kExpectedSerial + "\n",
                                        Shipped("Tessmar Update.exe"), kBound);
    ASSERT_NE(session.Dialog(), nullptr) << "the dialog did not appear";
    const std::vector<updatertest::ShownBox> expected = {{"Warning", "Please unplug all non-VX280 devices!", false},
                                                         {"", "Updating firmware successfully!", true}};
    EXPECT_EQ(session.Click(), expected);
    EXPECT_EQ(session.WaitForExit(kBound), 0);
    const ConfigImage::Image image = ConfigImage::Compose(ConfigImage::kHead, ConfigImage::kBlock);
    std::vector<std::uint16_t> words;
    for (size_t i = 0; i < ConfigImage::kWordCount; ++i) words.push_back(ConfigImage::WordAt(image, i));
    EXPECT_EQ(session.Memory(), words);
    const std::vector<std::string> calls = session.CallLog();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2], "69:dev=0") << "no re-attach";
}

}  // namespace
