/*
 * Finds and reads windows for tests. WaitForWindow repeats an EnumWindows pass through MatchWindow
 * on each poll of WaitUntil; a Search record carries the wanted class, title and process id in,
 * and carries the first matching window out. WindowText and WindowClass read a window's text and
 * class into strings, and MatchWindow uses them too. ChildWindows gathers descendants through
 * CollectChild.
 */
#include "support/TestWindows.h"

#include "support/Waits.h"

namespace testsupport {
namespace {

// Reaches MatchWindow through the LPARAM. It points at the caller's strings without copying them,
// so it lives only inside WaitForWindow. found stays nullptr until a window matches.
struct Search {
    const std::string* className;
    const std::string* title;
    DWORD processId;
    HWND found;
};

// Returning FALSE stops EnumWindows at the first match, and TRUE moves on to the next top-level
// window. The title is read last, so the message it sends is skipped for windows already ruled
// out.
BOOL CALLBACK MatchWindow(HWND window, LPARAM param) {
    auto* s = reinterpret_cast<Search*>(param);
    if (s->processId != 0) {
        DWORD pid = 0;
        GetWindowThreadProcessId(window, &pid);
        if (pid != s->processId) return TRUE;
    }
    if (!s->className->empty() && WindowClass(window) != *s->className) return TRUE;
    if (!s->title->empty() && WindowText(window) != *s->title) return TRUE;
    s->found = window;
    return FALSE;
}

BOOL CALLBACK CollectChild(HWND window, LPARAM param) {
    reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
    return TRUE;
}

}  // namespace

HWND WaitForWindow(const std::string& className, const std::string& title, DWORD timeoutMs, DWORD processId) {
    // The same record serves every poll, and found is written only on a match.
    Search s = {&className, &title, processId, nullptr};
    WaitUntil(
        [&s] {
            EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&s));
            return s.found != nullptr;
        },
        timeoutMs);
    // Still nullptr when WaitUntil ran out of time.
    return s.found;
}

bool WaitForWindowGone(HWND window, DWORD timeoutMs) {
    return WaitUntil([window] { return !IsWindow(window); }, timeoutMs);
}

std::string WindowText(HWND window) {
    char text[1024] = {};
    // WM_GETTEXT instead of GetWindowText: it also reads controls of other processes.
    LRESULT n = SendMessageA(window, WM_GETTEXT, sizeof(text), reinterpret_cast<LPARAM>(text));
    // n is the number of characters copied, so the string ends there, not at the buffer's end; a
    // result of 0 gives an empty string.
    return std::string(text, n > 0 ? static_cast<size_t>(n) : 0);
}

std::string WindowClass(HWND window) {
    char name[256] = {};
    int n = GetClassNameA(window, name, sizeof(name));
    // GetClassNameA returns 0 on failure, which gives an empty string here.
    return std::string(name, n > 0 ? static_cast<size_t>(n) : 0);
}

std::vector<HWND> ChildWindows(HWND parent) {
    std::vector<HWND> children;
    // CollectChild always returns TRUE, so the enumeration never stops early and children receives
    // every descendant.
    EnumChildWindows(parent, CollectChild, reinterpret_cast<LPARAM>(&children));
    return children;
}

}  // namespace testsupport
