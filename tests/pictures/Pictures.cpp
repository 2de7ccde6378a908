// The pictures of the README, taken from the real programs: each case starts
// a launcher, an agent or Tessmar Update, brings it to the state a reader
// should see, saves what the screen shows of the window as a .bmp file in the
// host folder SUITE_PICTURES_DIR, and ends the program. tools/pictures.sh
// (make pictures) runs this program under Wine on a hidden display with the
// loopback server and turns the .bmp files into the PNG files of docs/.
// Each case fails with the reason when its window never reaches that state;
// what the windows do is checked by the tests, not here.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AgentScene.h"
#include "DeviceSettings.h"
#include "support/HttpTestServer.h"
#include "RecordEncoder.h"
#include "Screenshot.h"
#include "TokenEncode.h"
#include "UpdaterSession.h"
#include "agent/announce/InformWindowWin.h"
#include "support/FileTimes.h"
#include "support/LauncherPaths.h"
#include "support/MsgBoxRobot.h"
#include "support/PackLauncher.h"
#include "support/TempFolder.h"
#include "support/TestProcess.h"
#include "support/TestWindows.h"
#include "support/Waits.h"

using namespace testsupport;

namespace {

constexpr DWORD kBound = 60000;

// The launchers' exit codes when no setup program ran.
constexpr DWORD kExitDecompressionFailed = 1603;
constexpr DWORD kExitUserDeclined = 1602;

std::string Prose(const std::string& what, size_t lines) {
    std::string text;
    for (size_t i = 0; i < lines; ++i) text += "Line " + std::to_string(i) + " of the " + what + ".\r\n";
    return text;
}

// Saves what the screen shows of `window` as <name>.bmp in SUITE_PICTURES_DIR
// once the picture has settled. A window reaches the screen some time after
// its thread painted it, and not always in one piece: the picture is taken
// until two captures in a row are alike and show more than a blank.
::testing::AssertionResult Picture(HWND window, const std::string& name) {
    const std::string folder = HostFolderFromEnvironment("SUITE_PICTURES_DIR");
    if (folder.empty()) return ::testing::AssertionFailure() << "SUITE_PICTURES_DIR is not set";
    const std::string path = folder + name + ".bmp";
    std::string last;
    const bool settled = WaitUntil(
        [&] {
            // Once the window's thread has answered, what it was to paint is painted.
            DWORD_PTR answer = 0;
            SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer);
            if (updatertest::CaptureWindow(window, path) <= 2) {
                last.clear();
                return false;
            }
            const std::string now = ReadWholeFile(path);
            const bool same = !last.empty() && now == last;
            last = now;
            return same;
        },
        30000);
    if (!settled) return ::testing::AssertionFailure() << "the picture " << path << " did not settle";
    return ::testing::AssertionSuccess();
}

struct WindowSearch {
    DWORD processId;
    HWND except;
    HWND found;
};

BOOL CALLBACK MatchVisibleWindow(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<WindowSearch*>(param);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    if (processId != search->processId || window == search->except || !IsWindowVisible(window)) return TRUE;
    search->found = window;
    return FALSE;
}

// A visible top-level window of the process other than `except`; nullptr
// when there is none.
HWND OtherVisibleWindow(DWORD processId, HWND except) {
    WindowSearch search = {processId, except, nullptr};
    EnumWindows(MatchVisibleWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool Overlap(HWND a, HWND b) {
    RECT ra = {};
    RECT rb = {};
    RECT both = {};
    GetWindowRect(a, &ra);
    GetWindowRect(b, &rb);
    return IntersectRect(&both, &ra, &rb) != FALSE;
}

// Moves `window` (of any process) so that its top left corner is at (x, y).
void MoveTo(HWND window, int x, int y) {
    SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// A packed launcher run up to its first box and then to its end.
class LauncherWithBox {
public:
    // Gives the launcher at exe the time of day 11:30:second (its SETUP
    // folder is named after it, so each scene has a folder of its own),
    // starts it in its own folder and waits until its first box is built.
    ::testing::AssertionResult Start(const std::string& exe, int second) {
        if (!SetTimeOfDay(exe, 11, 30, second)) return ::testing::AssertionFailure() << "cannot date " << exe;
        DeleteTree(SetupFolderOf(exe));
        const std::string folder = exe.substr(0, exe.find_last_of('\\'));
        if (!launcher_.Start(Quote(exe), folder)) return ::testing::AssertionFailure() << exe << " did not start";
        if (!box_.Attach(kBound, launcher_.Id())) return ::testing::AssertionFailure() << exe << " showed no box";
        box_.Sync();
        return ::testing::AssertionSuccess();
    }
    DWORD Id() const { return launcher_.Id(); }
    MsgBoxRobot& Box() { return box_; }
    // Presses the box's button `button` and waits for the launcher to end
    // with exitCode.
    ::testing::AssertionResult Answer(const std::string& button, DWORD exitCode) {
        if (!box_.Click(button)) return ::testing::AssertionFailure() << "the box has no button " << button;
        DWORD code = 0;
        if (!launcher_.Wait(kBound, &code)) return ::testing::AssertionFailure() << "the launcher did not end";
        if (code != exitCode) return ::testing::AssertionFailure() << "the launcher ended with " << code;
        return ::testing::AssertionSuccess();
    }

private:
    ChildProcess launcher_;
    MsgBoxRobot box_;
};

// The installer's window during an extraction, and an error box of the
// launcher. The package holds eight files; the record of the fifth is
// damaged where only the decompression notices it (the package carries no
// checksum), so the extraction stops there with its error box, and the
// window behind it keeps the state of the extraction at that file: the
// status line and the bars half way. The window is moved out from under the
// box for its picture.
TEST(Pictures, InstallerExtractingAndErrorBox) {
    TempFolder work;
    ASSERT_FALSE(work.Path().empty());
    const std::vector<std::string> names = {"readme.txt",  "license.txt", "program.exe", "program.dll",
                                            "library.dat", "help.chm",    "sample.cfg",  "setup.exe"};
    std::vector<std::string> args = {"--no-checksum", "--no-times", "--activity-bar", "--text",
                                     "English:s0=Demo Application 1.0 Setup"};
    for (const std::string& name : names) {
        ASSERT_TRUE(WriteWholeFile(work.Path() + name, Prose(name, 400)));
        args.insert(args.end(), {"--file", work.Path() + name + "=" + name});
    }
    args.insert(args.end(), {"--run", "setup.exe"});
    const std::string exe = work.Path() + "demo-setup.exe";
    ASSERT_EQ(PackLauncher(exe, args), "");

    std::string record;
    std::string error;
    ASSERT_TRUE(Stubpack::EncodeRecord(Stubpack::RecordHead(names[4], 0), Prose(names[4], 400), true, record, error))
        << error;
    std::string package = ReadWholeFile(exe);
    const size_t at = package.find(record);
    ASSERT_NE(at, std::string::npos) << "the record of " << names[4] << " is not in the package";
    // A byte of the stream's check value.
    package[at + record.size() - 3] = static_cast<char>(package[at + record.size() - 3] ^ 0x5A);
    ASSERT_TRUE(WriteWholeFile(exe, package));

    LauncherWithBox launcher;
    ASSERT_TRUE(launcher.Start(exe, 1));
    MsgBoxRobot& box = launcher.Box();
    ASSERT_NE(box.Text().find("zlib: data error"), std::string::npos) << box.Text();
    const HWND window = OtherVisibleWindow(launcher.Id(), box.Box());
    ASSERT_NE(window, nullptr) << "the installer's window is not shown";

    RECT boxRect = box.WindowRect();
    RECT windowRect = {};
    GetWindowRect(window, &windowRect);
    MoveTo(window, windowRect.left, boxRect.top - (windowRect.bottom - windowRect.top) - 40);
    ASSERT_TRUE(WaitUntil([&] { return !Overlap(window, box.Box()); }, kBound));
    EXPECT_TRUE(Picture(window, "installer-extracting"));
    EXPECT_TRUE(Picture(box.Box(), "error-box"));
    EXPECT_TRUE(launcher.Answer("&OK", kExitDecompressionFailed));
}

// The space question of a package whose only language section is German:
// its texts, caption and button texts ("|" may not appear in a packed text,
// so the button list takes "/" as its delimiter) are the ones shown. The
// package asks before it uses the temporary drive; the answer is No.
TEST(Pictures, SpaceQuestion) {
    TempFolder work;
    ASSERT_FALSE(work.Path().empty());
    // The setup program is never started: the question is answered No. Its
    // 13 MB are the room the question names.
    ASSERT_TRUE(WriteWholeFile(work.Path() + "setup.exe", Prose("setup", 500000)));
    const std::string exe = work.Path() + "demo-setup-de.exe";
    const std::vector<std::string> texts = {
        "s0=Demo-Anwendung 1.0 Setup",
        "s1=Dateien werden entpackt...",
        "s2=Tiskel entpackt die Dateien auf Ihr Temp-Laufwerk (<DRIVE>)<P>",
        "s4=<P>Ben\xF6tigter Platz auf dem Temp-Laufwerk: <T>  <SPACE_REQ> MB<P>",
        "s5=Verf\xFCgbarer Platz auf dem Temp-Laufwerk: <T>  <SPACE_AVAIL> MB<P>",
        "s6=<P>Mit dem Setup fortfahren?<P>",
        "Confirm=Best\xE4tigen",
        "BtnText=/&OK/&Abbrechen/&Ja, weiter/&Nein/&Abbruch/&Wiederholen/&Ignorieren/",
    };
    std::vector<std::string> args = {
        "--ask-temp-drive", "--store", "--file", work.Path() + "setup.exe=setup.exe", "--run", "setup.exe"};
    for (const std::string& text : texts) args.insert(args.end(), {"--text", "German:" + text});
    ASSERT_EQ(PackLauncher(exe, args), "");

    LauncherWithBox launcher;
    ASSERT_TRUE(launcher.Start(exe, 2));
    ASSERT_EQ(launcher.Box().Caption(), "Best\xE4tigen");
    EXPECT_TRUE(Picture(launcher.Box().Box(), "space-question"));
    EXPECT_TRUE(launcher.Answer("&Nein", kExitUserDeclined));
}

// The question of a download-first launcher before it fetches its setup
// file (5 MB as its package states); the answer is No, so nothing is
// fetched and no server is needed.
TEST(Pictures, DownloadQuestion) {
    TempFolder work;
    ASSERT_FALSE(work.Path().empty());
    const std::string exe = work.Path() + "demo-web-setup.exe";
    ASSERT_EQ(
        PackLauncher(exe, {"--download-first", "--download-url", "http://127.0.0.1:1/downloads", "--download-file",
                           "demo-setup.exe", "--download-token", "Picture-Token-1", "--ask-before-download",
                           "--download-size", "5242880", "--text", "English:s0=Demo Application 1.0 Setup"}),
        "");

    LauncherWithBox launcher;
    ASSERT_TRUE(launcher.Start(exe, 3));
    ASSERT_NE(launcher.Box().Text().find("Size: 5.00 MB"), std::string::npos) << launcher.Box().Text();
    EXPECT_TRUE(Picture(launcher.Box().Box(), "download-question"));
    EXPECT_TRUE(launcher.Answer("&No", kExitUserDeclined));
}

// The announcement of a new version by an installed agent: the INFO file on
// the loopback server asks for an announcement instead of an update, the
// INFORM file carries its text (rich text), and DownloadURL_INFORM gives the
// window its button. The window is closed as its reader would close it.
TEST(Pictures, Announcement) {
    agenttest::AgentScene scene("pictures");
    ASSERT_EQ(scene.SetUpError(), "");
    const std::string announcement =
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Verdana;}}\\f0\\fs18"
        "{\\b Demo Application 2.0 is available}\\par\\par "
        "What is new:\\par "
        "\\bullet  a faster start\\par "
        "\\bullet  printing to PDF\\par "
        "\\bullet  the settings are kept on an update\\par\\par "
        "Press Download to open the download page.\\par}";
    const std::string inform = "x|" + Stubpack::ScrambleToken(agenttest::kToken, 17) + "|a|b|" + announcement;
    ASSERT_TRUE(httptest::Publish("pictures.inform", inform));
    ASSERT_TRUE(
        scene.PublishInfo("[NewSetup]\r\nVersionNew=2\r\nStamp=7\r\nProgramName=Demo Application\r\n"
                          "DownloadURL_UPDATE=" +
                          scene.InfoLocation() +
                          "\r\n[General]\r\nAutoInform=1\r\n"
                          "[AutoInform]\r\nNameOfInformFile=pictures.inform\r\nSizeOfInformFile=" +
                          std::to_string(inform.size()) +
                          "\r\nDownloadURL_INFORM=http://example.test/download\r\n"
                          "AutoInformW=380\r\nAutoInformH=260\r\n"));
    ASSERT_TRUE(scene.WriteOriginal({{"ProbeSecondsInterval", "0"}}));
    ASSERT_TRUE(scene.RunAgent(""));
    const HWND copy = scene.WaitCopyWindow(kBound);
    ASSERT_NE(copy, nullptr) << "the agent's copy did not start\n" << scene.Logs();
    DWORD copyId = 0;
    GetWindowThreadProcessId(copy, &copyId);
    HWND window = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] {
            window = WaitForWindow(StubInformDlg::kInformClassName, "", 0, copyId);
            return window != nullptr && IsWindowVisible(window);
        },
        kBound))
        << "no announcement window\n"
        << scene.Logs();
    EXPECT_TRUE(Picture(window, "announcement"));
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(WaitForWindowGone(window, kBound));
}

// Tessmar Update before and after it programmed the simulated device: its
// dialog as it opens, and with the box that reports success (moved over the
// dialog, where it belongs) just before the box is answered.
TEST(Pictures, TessmarUpdateBeforeAndAfter) {
    updatertest::UpdaterSession session(std::string("serial=") + DeviceSettings::kExpectedSerial);
    const HWND dialog = session.Dialog();
    ASSERT_NE(dialog, nullptr) << "the dialog did not open";
    EXPECT_TRUE(Picture(dialog, "tessmar-update-before"));

    bool pictured = false;
    const std::vector<updatertest::ShownBox> boxes = session.Click([&](HWND box) {
        if (WindowText(box) != "" || pictured) return;
        RECT d = {};
        RECT b = {};
        GetWindowRect(dialog, &d);
        GetWindowRect(box, &b);
        MoveTo(box, d.left + (d.right - d.left - (b.right - b.left)) / 2,
               d.top + (d.bottom - d.top - (b.bottom - b.top)) / 2 + 10);
        pictured = WaitUntil(
            [&] {
                RECT now = {};
                GetWindowRect(box, &now);
                return now.left >= d.left && now.right <= d.right;
            },
            kBound);
        EXPECT_TRUE(Picture(dialog, "tessmar-update-after"));
    });
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes.back().text, "Updating firmware successfully!");
    EXPECT_TRUE(pictured);
    EXPECT_EQ(session.WaitForExit(), 0);
}

}  // namespace
