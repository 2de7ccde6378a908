#include "UpdaterSession.h"

#include <sstream>

#include "support/TestWindows.h"
#include "support/Waits.h"

using namespace testsupport;

namespace updatertest {
namespace {

constexpr char kScenarioVariable[] = "FTD2XX_SIM_SCENARIO";

struct ClickRequest {
    HWND button;
};

// Sends the click from a thread of its own: the send returns only when the
// program's click handler has returned, while this thread answers the boxes
// the handler shows meanwhile.
DWORD WINAPI ClickThread(LPVOID parameter) {
    auto* request = static_cast<ClickRequest*>(parameter);
    DWORD_PTR result = 0;
    SendMessageTimeoutA(request->button, BM_CLICK, 0, 0, SMTO_NORMAL, 60000, &result);
    return 0;
}

struct BoxSearch {
    DWORD processId;
    HWND found;
};

// The text of a message box is its one static control with a text (the icon
// is a static control too, without one).
std::string BoxText(HWND box) {
    for (HWND child : ChildWindows(box)) {
        if (WindowClass(child) == "Static") {
            const std::string text = WindowText(child);
            if (!text.empty()) return text;
        }
    }
    return std::string();
}

BOOL CALLBACK MatchBox(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<BoxSearch*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid != search->processId || !IsWindowVisible(window) || WindowClass(window) != "#32770") return TRUE;
    if (GetDlgItem(window, IDOK) == nullptr || BoxText(window).empty()) return TRUE;
    search->found = window;
    return FALSE;
}

// Under Wine on a display without a window manager (the test display), a
// window that Wine leaves to the window manager gets no caption drawn, and
// hiding it waits two seconds for the manager in vain. This Wine setting,
// for Tessmar Update only, has Wine handle the program's windows itself.
void LetWineHandleTheProgramsWindows() {
    static bool done = false;
    if (done) return;
    done = true;
    HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    if (ntdll == nullptr || GetProcAddress(ntdll, "wine_get_version") == nullptr) return;
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Wine\\AppDefaults\\Tessmar Update.exe\\X11 Driver", 0, nullptr, 0,
                        KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS) {
        return;
    }
    RegSetValueExA(key, "Managed", 0, REG_SZ, reinterpret_cast<const BYTE*>("N"), 2);
    RegCloseKey(key);
}

}  // namespace

bool operator==(const ShownBox& a, const ShownBox& b) {
    return a.title == b.title && a.text == b.text && a.ownedByDialog == b.ownedByDialog;
}

void PrintTo(const ShownBox& box, std::ostream* out) {
    *out << "{\"" << box.title << "\", \"" << box.text << "\", "
         << (box.ownedByDialog ? "owned by the dialog" : "no owner") << "}";
}

HWND FindMessageBox(DWORD processId) {
    BoxSearch search = {processId, nullptr};
    EnumWindows(MatchBox, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

UpdaterSession::UpdaterSession(const std::string& scenario)
    : UpdaterSession(scenario, SiblingPath("Tessmar Update.exe"), 20000) {}

UpdaterSession::UpdaterSession(const std::string& scenario, const std::string& program, DWORD startBoundMs) {
    const std::string& folder = folder_.Path();
    if (folder.empty()) return;
    const std::string path = folder + "scenario.txt";
    const std::string text = scenario + "\nlog=" + folder + "calls.log\nmemory=" + folder + "memory.bin\n";
    if (!testsupport::WriteWholeFile(path, text)) return;
    LetWineHandleTheProgramsWindows();
    SetEnvironmentVariableA(kScenarioVariable, path.c_str());
    const bool started = child_.Start(Quote(program), folder);
    SetEnvironmentVariableA(kScenarioVariable, nullptr);
    if (!started) return;
    HWND dialog = WaitForWindow("#32770", kDialogTitle, startBoundMs, child_.Id());
    // The window exists before its initialisation has run; the dialog shows
    // itself once that is done.
    if (dialog == nullptr) return;
    WaitUntil([dialog] { return IsWindowVisible(dialog) || !IsWindow(dialog); }, startBoundMs / 2);
    if (IsWindowVisible(dialog)) dialog_ = dialog;
}

UpdaterSession::~UpdaterSession() {
    // The program must be gone before its folder is removed.
    child_.Kill();
}

std::vector<ShownBox> UpdaterSession::Click(const std::function<void(HWND box)>& beforeAnswer) {
    std::vector<ShownBox> boxes;
    ClickRequest request = {GetDlgItem(dialog_, kButtonId)};
    if (request.button == nullptr) return boxes;
    HANDLE thread = CreateThread(nullptr, 0, ClickThread, &request, 0, nullptr);
    if (thread == nullptr) return boxes;
    const DWORD start = GetTickCount();
    while (WaitForSingleObject(thread, 20) == WAIT_TIMEOUT) {
        if (GetTickCount() - start > 60000) break;
        HWND box = FindMessageBox(child_.Id());
        if (box == nullptr) continue;
        boxes.push_back({WindowText(box), BoxText(box), GetWindow(box, GW_OWNER) == dialog_});
        if (beforeAnswer) beforeAnswer(box);
        PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
        WaitForWindowGone(box, 10000);
    }
    // A click that never returned: end the program, so the thread's send ends.
    if (WaitForSingleObject(thread, 0) == WAIT_TIMEOUT) {
        child_.Kill();
        WaitForSingleObject(thread, 10000);
    }
    CloseHandle(thread);
    return boxes;
}

void UpdaterSession::Close() { PostMessageA(dialog_, WM_CLOSE, 0, 0); }

long UpdaterSession::WaitForExit(DWORD timeoutMs) {
    DWORD code = 0;
    if (!child_.Wait(timeoutMs, &code)) return -1;
    return static_cast<long>(code);
}

std::vector<std::string> UpdaterSession::CallLog() const {
    std::vector<std::string> lines;
    std::stringstream stream(testsupport::ReadWholeFile(folder_.Path() + "calls.log"));
    std::string line;
    while (std::getline(stream, line)) lines.push_back(line);
    return lines;
}

std::vector<std::uint16_t> UpdaterSession::Memory() const {
    const std::string bytes = testsupport::ReadWholeFile(folder_.Path() + "memory.bin");
    std::vector<std::uint16_t> words;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        words.push_back(static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[i]) |
                                                   (static_cast<unsigned char>(bytes[i + 1]) << 8)));
    }
    return words;
}

}  // namespace updatertest
