// The announcement of a new version as the user meets it: ShowInform runs on
// a thread of its own, as on the agent's thread, while the test finds the
// window, reads its text, fonts, layout and colours, and closes it the ways
// a user or the agent would. Pages are handed to a recording opener, and
// once through the shell to a registered stand-in browser.
#include <gtest/gtest.h>

#include <richedit.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Screenshot.h"
#include "agent/announce/InformWindowWin.h"
#include "agent/announce/InformWindow.h"
#include "agent/announce/AutoInform.h"
#include "base/SystemLibrary.h"
#include "base/TraceStream.h"
#include "base/WinHandles.h"
#include "descriptors/DescriptorNamesWin.h"
#include "descriptors/DescriptorValues.h"
#include "package/PackageToken.h"
#include "support/MainWindowRobot.h"
#include "support/TempFolder.h"
#include "support/TestProcess.h"
#include "support/TestWindows.h"
#include "support/Waits.h"

using namespace testsupport;
using StubInformDlg::InformValues;

namespace {

constexpr DWORD kWaitMs = 30000;

// The pages the recording openers were handed, in order.
std::mutex g_pagesLock;
std::vector<std::string> g_pages;

bool RecordPage(const std::string& url) {
    std::lock_guard<std::mutex> lock(g_pagesLock);
    g_pages.push_back(url);
    return true;
}
// A shell that cannot open the page.
bool RefusePage(const std::string& url) {
    RecordPage(url);
    return false;
}
std::vector<std::string> Pages() {
    std::lock_guard<std::mutex> lock(g_pagesLock);
    return g_pages;
}

// Collects the trace stream while it lives.
class TraceLines : public VDebug::TraceSink {
public:
    TraceLines() { previous_ = VDebug::BindTraceSink(this); }
    ~TraceLines() { VDebug::BindTraceSink(previous_); }
    void Write(const char* data, std::size_t length) override {
        std::lock_guard<std::mutex> lock(lock_);
        text_.append(data, length);
    }
    void Flush() override {}
    bool Contains(const std::string& piece) {
        std::lock_guard<std::mutex> lock(lock_);
        return text_.find(piece) != std::string::npos;
    }

private:
    VDebug::TraceSink* previous_ = nullptr;
    std::mutex lock_;
    std::string text_;
};

InformValues Values(const std::string& text, const std::string& url) {
    InformValues v;
    v.Title = "New Version";
    v.ButtonText = "Download";
    v.Text = text;
    v.PageUrl = url;
    v.Width = 360;
    v.Height = 360;
    v.FaceName = "Tahoma";
    v.PointSize = 8;
    v.OpenPage = RecordPage;
    return v;
}

// ShowInform on a thread of its own. After it returns, the thread looks for
// a quit message left in its queue, as the agent's own loop would.
class InformRun {
public:
    explicit InformRun(const InformValues& values) : values_(values) {
        {
            std::lock_guard<std::mutex> lock(g_pagesLock);
            g_pages.clear();
        }
        done_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        // Wine's display driver and the rich edit library are loaded here
        // first, one after the other: loaded by two threads at once (this
        // one looking for the window, the new one making it), each can hold
        // the lock the other waits for.
        WinHandles::WindowDC screen(nullptr);
        SystemLibrary::Load("RICHED32.DLL");
        thread_ = std::thread([this] {
            threadId_ = GetCurrentThreadId();
            result_ = StubInformDlg::ShowInform(values_);
            MSG msg = {};
            if (PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
                quitSeen_ = true;
                quitCode_ = msg.wParam;
            }
            SetEvent(done_);
        });
    }
    ~InformRun() {
        if (!Finished(0)) {
            HWND window = FindWindowA(StubInformDlg::kInformClassName, nullptr);
            if (window) PostMessageA(window, WM_CLOSE, 0, 0);
        }
        if (Finished(kWaitMs)) {
            thread_.join();
        } else {
            thread_.detach();
        }
        CloseHandle(done_);
    }

    // The inform window once it is shown (it is made hidden and shown when
    // complete); nullptr when none appeared.
    HWND Window() {
        if (window_) return window_;
        const HWND found = WaitForWindow(StubInformDlg::kInformClassName, "", kWaitMs, GetCurrentProcessId());
        if (found && WaitUntil([found] { return IsWindowVisible(found) != FALSE; }, kWaitMs)) window_ = found;
        return window_;
    }
    bool Finished(DWORD timeoutMs) const { return WaitForSingleObject(done_, timeoutMs) == WAIT_OBJECT_0; }
    // Only after Finished.
    bool Result() const { return result_; }
    bool QuitSeen() const { return quitSeen_; }
    WPARAM QuitCode() const { return quitCode_; }
    DWORD ThreadId() const { return threadId_; }

private:
    InformValues values_;
    HANDLE done_ = nullptr;
    std::thread thread_;
    HWND window_ = nullptr;
    volatile DWORD threadId_ = 0;
    bool result_ = false;
    bool quitSeen_ = false;
    WPARAM quitCode_ = 0;
};

std::vector<ChildControl> ControlsOfClass(HWND window, const std::string& className) {
    MainWindowRobot robot;
    robot.AttachTo(window);
    std::vector<ChildControl> found;
    for (const ChildControl& c : robot.Controls()) {
        if (lstrcmpiA(c.className.c_str(), className.c_str()) == 0) found.push_back(c);
    }
    return found;
}

SIZE ClientSize(HWND window) {
    RECT r = {};
    GetClientRect(window, &r);
    return SIZE{r.right, r.bottom};
}

RECT WorkArea() {
    RECT r = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &r, 0);
    return r;
}

// The colour the window shows at a client point, once it has painted
// itself there in `expected`; the last colour seen when it does not within
// the wait.
COLORREF ColourOnceItIs(HWND window, int x, int y, COLORREF expected) {
    COLORREF seen = CLR_INVALID;
    WaitUntil(
        [&] {
            RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
            HDC dc = GetDC(window);
            seen = GetPixel(dc, x, y);
            ReleaseDC(window, dc);
            return seen == expected;
        },
        10000);
    return seen;
}

LOGFONTA FontOf(HWND control) {
    LOGFONTA font = {};
    const HFONT handle = reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
    if (handle) GetObjectA(handle, sizeof(font), &font);
    return font;
}

// The face name and character set the text control writes new text in.
CHARFORMATA TextFormat(HWND control) {
    CHARFORMATA format = {};
    format.cbSize = sizeof(format);
    SendMessageA(control, EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
    return format;
}

// 'x|TOKEN|a|b|Hello': the announcement is what follows the fourth "|".
TEST(InformWindow, ShowsTheAnnouncementOfTheInformFile) {
    std::string token;
    std::string text;
    PackageToken::SplitInform("x|TOKEN|a|b|Hello", token, text);
    ASSERT_EQ(text, "Hello");

    InformRun run(Values(text, "http://example.test/new"));
    const HWND window = run.Window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(WindowText(window), "New Version");
    const std::vector<ChildControl> texts = ControlsOfClass(window, "RichEdit");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(WindowText(texts[0].window), "Hello");
    const LONG_PTR style = texts[0].style;
    EXPECT_TRUE(style & WS_VISIBLE);
    EXPECT_TRUE(style & ES_MULTILINE);
    EXPECT_TRUE(style & ES_READONLY);
    EXPECT_TRUE(GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);
    EXPECT_TRUE(GetWindowLongPtrA(window, GWL_STYLE) & WS_THICKFRAME);

    const std::vector<ChildControl> buttons = ControlsOfClass(window, "Button");
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons[0].text, "Download");
    EXPECT_TRUE(buttons[0].style & BS_DEFPUSHBUTTON);
    EXPECT_TRUE(IsWindowVisible(window));
    ColourOnceItIs(window, 1, ClientSize(window).cy - 10, GetSysColor(COLOR_BTNFACE));
    EXPECT_GT(updatertest::CaptureWindow(window, ProgramFolder() + "inform-hello.bmp"), 1u);

    EXPECT_TRUE(Pages().empty());
    SendMessageA(buttons[0].window, BM_CLICK, 0, 0);
    ASSERT_TRUE(run.Finished(kWaitMs));
    EXPECT_TRUE(run.Result());
    EXPECT_EQ(Pages(), std::vector<std::string>{"http://example.test/new"});
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(FindWindowA(StubInformDlg::kInformClassName, nullptr), nullptr);
}

// The layout at the first show and after every resize; the band under the
// text holds the button, with a line at its top.
TEST(InformWindow, PlacesTextAndButtonAtEverySize) {
    InformRun run(Values("Hello", "https://example.test/"));
    const HWND window = run.Window();
    ASSERT_NE(window, nullptr);
    for (SIZE outer : {SIZE{0, 0}, SIZE{520, 430}, SIZE{230, 160}}) {
        if (outer.cx > 0) SetWindowPos(window, nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER);
        const SIZE client = ClientSize(window);
        const StubInformDlg::InformLayout want = StubInformDlg::InformClientLayout(client.cx, client.cy, true);
        const RECT text = ControlsOfClass(window, "RichEdit").at(0).rect;
        EXPECT_EQ(text.left, 3);
        EXPECT_EQ(text.top, 0);
        EXPECT_EQ(text.right, client.cx);
        EXPECT_EQ(text.bottom, client.cy - 43);
        const RECT button = ControlsOfClass(window, "Button").at(0).rect;
        EXPECT_EQ(button.left, want.Button.Left);
        EXPECT_EQ(button.left, (client.cx - 160) / 2);
        EXPECT_EQ(button.top, client.cy - 33);
        EXPECT_EQ(button.right - button.left, 160);
        EXPECT_EQ(button.bottom - button.top, 25);
        EXPECT_EQ(ColourOnceItIs(window, 1, client.cy - 43, GetSysColor(COLOR_3DDKSHADOW)),
                  GetSysColor(COLOR_3DDKSHADOW));
        EXPECT_EQ(ColourOnceItIs(window, 1, client.cy - 5, GetSysColor(COLOR_BTNFACE)), GetSysColor(COLOR_BTNFACE));
        EXPECT_EQ(ColourOnceItIs(window, 1, client.cy - 60, GetSysColor(COLOR_WINDOW)), GetSysColor(COLOR_WINDOW));
    }
}

TEST(InformWindow, WithoutAPageHasNoButtonAndNoBand) {
    InformRun run(Values("Hello", ""));
    const HWND window = run.Window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(ControlsOfClass(window, "Button").empty());
    const SIZE client = ClientSize(window);
    const std::vector<ChildControl> texts = ControlsOfClass(window, "RichEdit");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].rect.left, 3);
    EXPECT_EQ(texts[0].rect.top, 0);
    EXPECT_EQ(texts[0].rect.right, client.cx);
    EXPECT_EQ(texts[0].rect.bottom, client.cy);
    // Left of the text control, down to the bottom, only the window colour.
    EXPECT_EQ(ColourOnceItIs(window, 1, client.cy - 5, GetSysColor(COLOR_WINDOW)), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(ColourOnceItIs(window, 1, client.cy - 43, GetSysColor(COLOR_WINDOW)), GetSysColor(COLOR_WINDOW));
    PostMessageA(window, WM_CLOSE, 0, 0);
    ASSERT_TRUE(run.Finished(kWaitMs));
    EXPECT_TRUE(run.Result());
    EXPECT_TRUE(Pages().empty());
}

// Rich text in the RTF format is shown as text, not as its source.
TEST(InformWindow, ShowsRichText) {
    InformRun run(Values("{\\rtf1\\ansi {\\b Version 2} is out.}", ""));
    const HWND window = run.Window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(WindowText(ControlsOfClass(window, "RichEdit").at(0).window), "Version 2 is out.");
}

struct FontCase {
    const char* face;
    const char* textFace;
    const char* buttonFace;
    int pointSize;
    int charSet;
};

class InformFonts : public ::testing::TestWithParam<FontCase> {};

TEST_P(InformFonts, FollowTheFaceAndSizeOfTheOriginalFile) {
    const FontCase& c = GetParam();
    InformValues values = Values("Hello", "http://example.test/");
    values.FaceName = c.face;
    values.PointSize = c.pointSize;
    values.CharSet = c.charSet;
    InformRun run(values);
    const HWND window = run.Window();
    ASSERT_NE(window, nullptr);

    const LOGFONTA button = FontOf(ControlsOfClass(window, "Button").at(0).window);
    HDC screen = GetDC(nullptr);
    const int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    EXPECT_STREQ(button.lfFaceName, c.buttonFace);
    EXPECT_EQ(button.lfHeight, -MulDiv(c.pointSize, pixelsPerInch, 72));
    EXPECT_EQ(button.lfWeight, FW_NORMAL);
    EXPECT_EQ(button.lfCharSet, c.charSet);
    EXPECT_EQ(button.lfPitchAndFamily & 0xF0, FF_SWISS);

    const CHARFORMATA text = TextFormat(ControlsOfClass(window, "RichEdit").at(0).window);
    EXPECT_STREQ(text.szFaceName, c.textFace);
    EXPECT_EQ(text.bCharSet, c.charSet);
    EXPECT_FALSE(text.dwEffects & CFE_BOLD);
}

INSTANTIATE_TEST_SUITE_P(Faces, InformFonts,
                         ::testing::Values(FontCase{"Tahoma", "Verdana", "Tahoma", 8, 0},
                                           FontCase{"Arial", "Arial", "Arial", 10, 0},
                                           FontCase{"", "Verdana", "", 9, 0},
                                           FontCase{"Arial", "Arial", "Arial", 12, 238}),
                         [](const ::testing::TestParamInfo<FontCase>& info) {
                             const FontCase& c = info.param;
                             return std::string(*c.face ? c.face : "NoFace") + "_" + std::to_string(c.pointSize) +
                                    "pt_CharSet" + std::to_string(c.charSet);
                         });

// Sizes from the INFO file that would put the window off the screen or
// leave no room for its text.
class InformSizes : public ::testing::TestWithParam<SIZE> {};

TEST_P(InformSizes, KeepTheWindowInTheWorkArea) {
    InformValues values = Values("Hello", "http://example.test/");
    values.Width = GetParam().cx;
    values.Height = GetParam().cy;
    InformRun run(values);
    const HWND window = run.Window();
    ASSERT_NE(window, nullptr);
    RECT place = {};
    GetWindowRect(window, &place);
    const RECT work = WorkArea();
    EXPECT_GE(place.left, work.left);
    EXPECT_GE(place.top, work.top);
    EXPECT_LE(place.right, work.right);
    EXPECT_LE(place.bottom, work.bottom);
    EXPECT_GE(place.right - place.left, std::min<LONG>(StubInformDlg::kMinInformWidth, work.right - work.left));
    EXPECT_GE(place.bottom - place.top, std::min<LONG>(StubInformDlg::kMinInformHeight, work.bottom - work.top));
    if (values.Width <= 0) {
        EXPECT_EQ(place.right - place.left, 360);
    }
    const RECT text = ControlsOfClass(window, "RichEdit").at(0).rect;
    EXPECT_GT(text.bottom - text.top, 0);

    // Dragged smaller than the smallest size, it stops there.
    SetWindowPos(window, nullptr, 0, 0, 10, 10, SWP_NOMOVE | SWP_NOZORDER);
    GetWindowRect(window, &place);
    EXPECT_GE(place.right - place.left, std::min<LONG>(StubInformDlg::kMinInformWidth, work.right - work.left));
    EXPECT_GE(place.bottom - place.top, std::min<LONG>(StubInformDlg::kMinInformHeight, work.bottom - work.top));
    const RECT shrunk = ControlsOfClass(window, "RichEdit").at(0).rect;
    EXPECT_GT(shrunk.bottom - shrunk.top, 0);
}

INSTANTIATE_TEST_SUITE_P(FromTheInfoFile, InformSizes,
                         ::testing::Values(SIZE{-5000, 20}, SIZE{0, 0}, SIZE{100000, 100000}, SIZE{20, -5000},
                                           SIZE{2147483647, 2147483647}),
                         [](const ::testing::TestParamInfo<SIZE>& info) {
                             const auto number = [](LONG n) {
                                 return n < 0 ? "minus" + std::to_string(-static_cast<long long>(n))
                                              : std::to_string(n);
                             };
                             return "W" + number(info.param.cx) + "_H" + number(info.param.cy);
                         });

// The agent ends on a quit message also while the window is open: the
// window closes and the quit reaches the loop that called it.
TEST(InformWindow, QuitMessageClosesTheWindowAndIsPassedOn) {
    InformRun run(Values("Hello", "http://example.test/"));
    const HWND window = run.Window();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(PostThreadMessageA(run.ThreadId(), WM_QUIT, 7, 0));
    ASSERT_TRUE(run.Finished(kWaitMs));
    EXPECT_TRUE(run.Result());
    EXPECT_TRUE(run.QuitSeen());
    EXPECT_EQ(run.QuitCode(), 7u);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_TRUE(Pages().empty());
}

TEST(InformWindow, TitleBarCloseOpensNoPage) {
    InformRun run(Values("Hello", "http://example.test/"));
    const HWND window = run.Window();
    ASSERT_NE(window, nullptr);
    SendMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    ASSERT_TRUE(run.Finished(kWaitMs));
    EXPECT_TRUE(run.Result());
    EXPECT_FALSE(run.QuitSeen());
    EXPECT_TRUE(Pages().empty());
}

// Without a text the page opens at once: no window, and the result tells
// whether the shell took it.
TEST(ShowInform, WithoutTextOpensThePageAtOnce) {
    {
        InformRun run(Values("", "  HTTPS://Example.test/v2?x=1  "));
        ASSERT_TRUE(run.Finished(kWaitMs));
        EXPECT_TRUE(run.Result());
        EXPECT_EQ(Pages(), std::vector<std::string>{"HTTPS://Example.test/v2?x=1"});
    }
    {
        InformValues values = Values("", "http://example.test/");
        values.OpenPage = RefusePage;
        InformRun run(values);
        ASSERT_TRUE(run.Finished(kWaitMs));
        EXPECT_FALSE(run.Result());
        EXPECT_EQ(Pages().size(), 1u);
    }
    EXPECT_EQ(FindWindowA(StubInformDlg::kInformClassName, nullptr), nullptr);
}

// A window that cannot be made shows nothing and counts as not shown: here
// a class of the same name, registered first, refuses every window.
LRESULT CALLBACK RefuseCreation(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) return FALSE;
    return DefWindowProcA(window, message, wParam, lParam);
}

TEST(ShowInform, AWindowThatCannotBeMadeIsNotShown) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = RefuseCreation;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = StubInformDlg::kInformClassName;
    ASSERT_NE(RegisterClassA(&wc), 0);
    {
        InformRun run(Values("Hello", "http://example.test/"));
        ASSERT_TRUE(run.Finished(kWaitMs));
        EXPECT_FALSE(run.Result());
    }
    EXPECT_TRUE(Pages().empty());
    EXPECT_EQ(FindWindowA(StubInformDlg::kInformClassName, nullptr), nullptr);
    UnregisterClassA(StubInformDlg::kInformClassName, GetModuleHandleA(nullptr));
}

TEST(ShowInform, NothingToShowShowsNothing) {
    InformRun run(Values("", "   "));
    ASSERT_TRUE(run.Finished(kWaitMs));
    EXPECT_FALSE(run.Result());
    EXPECT_TRUE(Pages().empty());
    EXPECT_EQ(FindWindowA(StubInformDlg::kInformClassName, nullptr), nullptr);
}

// A page address from a downloaded file must not make the agent open local
// programs or documents: anything but http and https is refused and traced,
// and counts as no page at all.
class RefusedPages : public ::testing::TestWithParam<const char*> {};

TEST_P(RefusedPages, AreNeitherOpenedNorOffered) {
    TraceLines trace;
    {
        InformRun run(Values("", GetParam()));
        ASSERT_TRUE(run.Finished(kWaitMs));
        EXPECT_FALSE(run.Result());
        EXPECT_TRUE(Pages().empty());
        EXPECT_TRUE(trace.Contains("page URL refused"));
    }
    InformRun run(Values("Hello", GetParam()));
    const HWND window = run.Window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(ControlsOfClass(window, "Button").empty());
    PostMessageA(window, WM_CLOSE, 0, 0);
    ASSERT_TRUE(run.Finished(kWaitMs));
    EXPECT_TRUE(Pages().empty());
}

INSTANTIATE_TEST_SUITE_P(NotHttp, RefusedPages,
                         ::testing::Values("C:\\Windows\\notepad.exe", "file:///C:/Windows/notepad.exe", "notepad",
                                           "javascript:alert(1)", "ftp://example.test/", "http:/example.test",
                                           "\\\\server\\share\\setup.exe", " mailto:a@example.test"));

// The shell's own open operation hands an http page to the registered
// browser, here a stand-in that writes down what it was given. Wine's shell
// reads the association from the machine's classes only, so the stand-in
// takes the place of the browser there for as long as this lives.
class RegisteredBrowser {
public:
    explicit RegisteredBrowser(const std::string& recordFile) {
        if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, kCommandKey, 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr,
                            &key_, nullptr) != ERROR_SUCCESS) {
            key_ = nullptr;
            return;
        }
        char previous[1024] = {};
        DWORD size = sizeof(previous) - 1;
        DWORD type = 0;
        hadPrevious_ = RegQueryValueExA(key_, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(previous), &size) ==
                           ERROR_SUCCESS &&
                       type == REG_SZ;
        if (hadPrevious_) previous_ = previous;
        const std::string command =
            Quote(SiblingPath("fixture_url_recorder.exe")) + " " + Quote(recordFile) + " \"%1\"";
        registered_ = Set(command);
    }
    ~RegisteredBrowser() {
        if (!key_) return;
        if (hadPrevious_) {
            Set(previous_);
        } else {
            RegDeleteValueA(key_, nullptr);
        }
        RegCloseKey(key_);
    }
    bool Registered() const { return registered_; }

private:
    static constexpr const char* kCommandKey = "Software\\Classes\\http\\shell\\open\\command";
    bool Set(const std::string& value) {
        return RegSetValueExA(key_, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                              static_cast<DWORD>(value.size() + 1)) == ERROR_SUCCESS;
    }
    HKEY key_ = nullptr;
    bool hadPrevious_ = false;
    std::string previous_;
    bool registered_ = false;
};

TEST(ShowInform, TheShellHandsThePageToTheBrowser) {
    TempFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    const std::string record = folder.Path() + "opened.txt";
    RegisteredBrowser browser(record);
    ASSERT_TRUE(browser.Registered());
    InformValues values = Values("", "http://example.test/announce?v=2");
    values.OpenPage = StubInformDlg::OpenPageWithShell;
    InformRun run(values);
    ASSERT_TRUE(run.Finished(kWaitMs));
    EXPECT_TRUE(run.Result());
    WaitUntilThere(record, kWaitMs);
    EXPECT_EQ(ReadWholeFile(record), "http://example.test/announce?v=2");
}

// The step of the cycle records nothing when there is nothing to announce
// or the announcement cannot be fetched.
class InformCycle : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(agent_.Path().empty());
        ASSERT_FALSE(source_.Path().empty());
        AUFiles::BindDescriptorFiles(agent_.Path(), "|" + source_.Path() + "|Product.info|Agent.exe||");
        ASSERT_TRUE(WriteWholeFile(agent_.Path() + "Product.original", "[OriginalSetup]\r\nVersionOriginal=1\r\n"));
    }
    void TearDown() override { AUFiles::BindToOwnExecutable(); }
    void WriteInfo(const std::string& newSetup, const std::string& autoInform) {
        ASSERT_TRUE(WriteWholeFile(agent_.Path() + "Product.info", "[NewSetup]\r\nVersionNew=2\r\n" + newSetup +
                                                                       "[General]\r\nAutoInform=1\r\n[AutoInform]\r\n" +
                                                                       autoInform));
    }
    TempFolder agent_;
    TempFolder source_;
};

TEST_F(InformCycle, RecordsNothingWithoutAnAnnouncement) {
    const std::string location = "DownloadURL_UPDATE=" + source_.Path() + "\r\n";
    const std::string page = "DownloadURL_INFORM=http://example.test/\r\n";
    struct Case {
        std::string newSetup;
        std::string autoInform;
        bool fetchTried;
    };
    const Case cases[] = {
        {"", page + "NameOfInformFile=Product.inform\r\n", false},       // no location
        {location, page, false},                                         // no file name
        {location, page + "NameOfInformFile=Missing.inform\r\n", true},  // not at the source
    };
    for (const Case& c : cases) {
        WriteInfo(c.newSetup, c.autoInform);
        TraceLines trace;
        EXPECT_FALSE(StubAU::PerformAutoInform());
        EXPECT_EQ(AUFiles::Original::VersionOriginal(), 1);
        EXPECT_TRUE(trace.Contains(" ==== PerformAutoInform-1 ===="));
        EXPECT_EQ(trace.Contains(" ==== PerformAutoInform-2 ===="), c.fetchTried) << c.autoInform;
        EXPECT_FALSE(trace.Contains(" ==== PerformAutoInform-3 ===="));
    }
    EXPECT_EQ(FindWindowA(StubInformDlg::kInformClassName, nullptr), nullptr);
}

}  // namespace
