/*
 * Sets up and observes an agent test scene. The constructor packs the agent from a stub with
 * options that point it at the loopback server, then writes the ORIGINAL file; `setUpError_`
 * reports the first step that failed, and callers check it before using the scene. `RunAgent`,
 * `WaitCopyWindow` and `WaitCopyGone` pump this thread's messages while they wait, so `Listener`
 * windows created on the same thread keep collecting events meanwhile. `TestModeRegistry` sets
 * three test-mode values under HKEY_CURRENT_USER and removes them again. `AnswerBox` and
 * `BoxWatcher` answer message boxes through `MsgBoxRobot`.
 */
#include "AgentScene.h"

#include "support/HttpTestServer.h"
#include "base/Utils.h"
#include "package/TGFileInfo.h"
#include "process/ProcessViewerWin.h"
#include "startup/StubRoles.h"
#include "support/PackLauncher.h"
#include "support/TestProcess.h"

using namespace testsupport;

namespace agenttest {

// Given to the packer as the update token; the process tests also scramble the announcement file's
// token with it.
const char* const kToken = "Agent-Token-16";

namespace {

const char* const kTestModeKey = "Software\\Corvalen\\Tiskel\\AutoUpdate";
// The message number of wm_ShutDown.
constexpr UINT kShutDownMsg = 1123;

// The test program's folder without the trailing backslash (the agents'
// working folder).
std::string WithoutTrailing(const std::string& folder) { return folder.substr(0, folder.size() - 1); }

// Returns at once when no window of the copy is found. Otherwise it asks the copy to end and gives
// it 15 s, then terminates the process that owns the window and waits up to 10 s for it.
void EndCopy(const std::string& copy, const std::string& windowClass) {
    // The copy's own window: while it shows a box, the box scores as its
    // main window and would drop the request.
    HWND window = ProcessViewer::FindProgramWindowOfClass(copy, true, windowClass);
    if (window == nullptr) window = ProcessViewer::FindProgramMainWindow(copy, true);
    if (window == nullptr) return;
    PostMessageA(window, kShutDownMsg, 0, 0);
    // Pumping while waiting lets this thread's listener windows take any events the ending copy
    // posts.
    if (WaitUntilPumping([&] { return ProcessViewer::FindProgramMainWindow(copy, true) == nullptr; }, 15000)) return;
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    // `SYNCHRONIZE` is needed for the `WaitForSingleObject` below; without `PROCESS_TERMINATE` the
    // kill would fail.
    HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, processId);
    if (process == nullptr) return;
    TerminateProcess(process, 1);
    WaitForSingleObject(process, 10000);
    CloseHandle(process);
}

}  // namespace

// An empty `stub` selects stub.exe next to the test program. Each early return leaves the scene
// unusable, with the reason in `setUpError_`.
AgentScene::AgentScene(const std::string& name, const std::string& stub) : name_(name) {
    if (Folder().empty()) {
        setUpError_ = "no temporary folder";
        return;
    }
    if (httptest::BaseUrl().empty()) {
        setUpError_ = "the loopback server is not running";
        return;
    }
    setUpError_ = PackLauncherOn(stub.empty() ? SiblingPath("stub.exe") : stub, AgentPath(),
                                 {"--info-url", InfoLocation(), "--info-file", InfoName(), "--agent-name", AgentName(),
                                  "--update-token", kToken, "--auto-update-agent", "--agent-log"});
    if (!setUpError_.empty()) return;
    descriptor_ = TGFileInfo(AgentPath()).PackageDescriptor();
    if (!WriteOriginal({{"ProbeSecondsInterval", "-1"}})) setUpError_ = "cannot write " + OriginalPath();
}

// Runs whether or not a test already ended the copy; the result of the final wait is ignored.
AgentScene::~AgentScene() {
    EndCopy(CopyPath(), StubWin::TransientWindowClassFor(AgentName()));
    WaitCopyGone(30000);
}

std::string AgentScene::InfoLocation() const { return httptest::Url("/files"); }

// Replaces the whole file on each call, so entries from an earlier call are lost:
// `{{"ProbeSecondsInterval","0"}}` drops the -1 the constructor wrote. The s21 text is the report
// the on-demand tests expect, with PROG_NAME shown as the program name.
bool AgentScene::WriteOriginal(const std::vector<std::pair<std::string, std::string>>& entries) const {
    std::string text = "[OriginalSetup]\r\nVersionOriginal=1\r\nProgramName=AgentTest\r\n";
    for (const auto& entry : entries) text += entry.first + "=" + entry.second + "\r\n";
    text += "[AutoUpdate]\r\ns21=No new version of PROG_NAME.\r\n";
    DeleteFileA(OriginalPath().c_str());
    return WriteWholeFile(OriginalPath(), text);
}

bool AgentScene::PublishInfo(const std::string& text) const { return httptest::Publish(InfoName(), text); }

// Counts matches of the request path that end at a line end, at the log's end or at a query
// string, so a longer file name with the same prefix is not counted. The count is then halved,
// rounding up: 1 or 2 matches give 1, and 3 or 4 give 2.
int AgentScene::InfoRequests() const {
    const std::string log = ReadWholeFile(httptest::FilesFolder() + "..\\server.log");
    const std::string needle = " GET /files/" + InfoName();
    int count = 0;
    for (size_t at = log.find(needle); at != std::string::npos; at = log.find(needle, at + 1)) {
        const size_t end = at + needle.size();
        if (end == log.size() || log[end] == '\n' || log[end] == '\r' || log[end] == '?') ++count;
    }
    return (count + 1) / 2;
}

std::string AgentScene::Logs() const {
    std::string logs;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((Folder() + "*.log").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return logs;
    do {
        logs += std::string("---- ") + found.cFileName + "\n" + ReadWholeFile(Folder() + found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return logs;
}

::testing::AssertionResult AgentScene::RunAgent(const std::string& parameters) const {
    ChildProcess agent;
    if (!agent.Start(Quote(AgentPath()) + (parameters.empty() ? "" : " " + parameters), WithoutTrailing(Folder()),
                     SW_HIDE)) {
        const DWORD error = GetLastError();
        return ::testing::AssertionFailure() << "the agent did not start (system error " << error << ")";
    }
    // The wait pumps messages so that events posted to listeners while the agent runs are
    // recorded, not left queued.
    if (!WaitUntilPumping([&] { return WaitForSingleObject(agent.Handle(), 0) == WAIT_OBJECT_0; }, 60000)) {
        return ::testing::AssertionFailure() << "the agent did not end within a minute";
    }
    return ::testing::AssertionSuccess();
}

HWND AgentScene::WaitCopyWindow(DWORD timeoutMs) const {
    // The window of the copy's class in the copy's process, found as other
    // processes reach the copy (a box of the copy may score higher as its
    // main window).
    const std::string windowClass = StubWin::TransientWindowClassFor(AgentName());
    HWND window = nullptr;
    WaitUntilPumping(
        [&] {
            window = ProcessViewer::FindProgramWindowOfClass(CopyPath(), true, windowClass);
            return window != nullptr;
        },
        timeoutMs);
    // Null when the time ran out, because the last probe found nothing.
    return window;
}

// Both conditions must hold: the copy's window is gone and its file no longer exists, since the
// copy deletes itself when it ends.
bool AgentScene::WaitCopyGone(DWORD timeoutMs) const {
    return WaitUntilPumping(
        [&] { return ProcessViewer::FindProgramMainWindow(CopyPath(), true) == nullptr && !PathExists(CopyPath()); },
        timeoutMs);
}

// A second `RegisterClassA` fails because the class already exists, and the existing class is
// used. The user data is set only after creation, so messages sent during `CreateWindowExA` find
// no listener and go to `DefWindowProcA`.
Listener::Listener(UINT message) : message_(message) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "AgentTestListener";
    RegisterClassA(&wc);
    window_ = CreateWindowExA(0, wc.lpszClassName, "listener", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance,
                              nullptr);
    SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

Listener::~Listener() {
    if (window_ != nullptr) DestroyWindow(window_);
}

LRESULT CALLBACK Listener::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<Listener*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    // Records `wParam` as the event number and `lParam` as its detail. Message 0 is never
    // recorded, and every other message gets default handling.
    if (self != nullptr && message == self->message_ && message != 0) {
        self->events_.emplace_back(wParam, lParam);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

bool Listener::WaitFor(WPARAM event, size_t count, DWORD timeoutMs) {
    return WaitUntilPumping([&] { return Details(event).size() >= count; }, timeoutMs);
}

void Listener::Pump() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
}

// Details are returned in arrival order, e.g. {1, 2} for event 40 posted twice.
std::vector<LPARAM> Listener::Details(WPARAM event) const {
    std::vector<LPARAM> details;
    for (const auto& e : events_) {
        if (e.first == event) details.push_back(e.second);
    }
    return details;
}

// `ok_` stays false when the key cannot be created. Once one value fails, the `&&` skips writing
// the rest. The size includes the terminating null, as REG_SZ strings need.
TestModeRegistry::TestModeRegistry(const std::string& mode, const std::string& date, const std::string& url) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kTestModeKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS) {
        return;
    }
    ok_ = true;
    const std::pair<const char*, std::string> values[] = {
        {"TestMode", mode}, {"TestModeDate", date}, {"TestModeURL", url}};
    for (const auto& value : values) {
        ok_ = ok_ && RegSetValueExA(key, value.first, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.second.c_str()),
                                    static_cast<DWORD>(value.second.size() + 1)) == ERROR_SUCCESS;
    }
    RegCloseKey(key);
}

// Only the three values are removed; the key itself stays.
TestModeRegistry::~TestModeRegistry() {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kTestModeKey, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) return;
    for (const char* name : {"TestMode", "TestModeDate", "TestModeURL"}) RegDeleteValueA(key, name);
    RegCloseKey(key);
}

// Gives the box 30 s to show its buttons. The text is read before the click, and `buttonCount` is
// written only when buttons were found.
std::string AnswerBox(MsgBoxRobot& robot, bool last, size_t* buttonCount) {
    std::vector<MsgBoxButton> buttons;
    if (!WaitUntilPumping([&] { return !(buttons = robot.Buttons()).empty(); }, 30000)) return "<no buttons>";
    // The box is built before its thread reads messages again: once it has
    // handled what was posted to it, every button exists.
    robot.Sync();
    buttons = robot.Buttons();
    if (buttons.empty()) return "<no buttons>";
    if (buttonCount != nullptr) *buttonCount = buttons.size();
    const std::string text = robot.Text();
    robot.Click(last ? buttons.back().text : buttons.front().text);
    robot.WaitClosed(30000);
    return text;
}

// "Yesterday" is exactly 86400 seconds before now, formatted the same way as today.
std::string TestModeRegistry::Today() { return Utils::FormatDateMon(Utils::GetNowSeconds()); }
std::string TestModeRegistry::Yesterday() { return Utils::FormatDateMon(Utils::GetNowSeconds() - 86400); }

// The thread starts during construction and watches until the destructor sets `stop_` and joins
// it.
BoxWatcher::BoxWatcher() : thread_([this] { Run(); }) {}

BoxWatcher::~BoxWatcher() {
    stop_ = true;
    thread_.join();
}

std::vector<std::string> BoxWatcher::Texts() {
    std::lock_guard<std::mutex> lock(mutex_);
    return texts_;
}

void BoxWatcher::Run() {
    HWND last = nullptr;
    while (!stop_) {
        MsgBoxRobot robot;
        // The 200 ms attach timeout bounds how long `stop_` goes unseen when no box is open.
        if (!robot.Attach(200, GetCurrentProcessId())) continue;
        // A box found again before it closed is the same box: its text
        // counts once, the answer is tried again.
        const HWND box = robot.Box();
        const std::string text = AnswerBox(robot, false);
        if (box != last) {
            last = box;
            std::lock_guard<std::mutex> lock(mutex_);
            texts_.push_back(text);
        }
    }
}

}  // namespace agenttest
