#include "support/MainWindowRobot.h"

#include "support/TestWindows.h"

namespace testsupport {

bool MainWindowRobot::Attach(const std::string& className, DWORD timeoutMs, DWORD processId) {
    // WaitForWindow enumerates hidden windows too.
    window_ = WaitForWindow(className, "", timeoutMs, processId);
    return window_ != nullptr;
}

std::string MainWindowRobot::Title() const { return WindowText(window_); }

LONG_PTR MainWindowRobot::Style() const { return GetWindowLongPtrA(window_, GWL_STYLE); }

LONG_PTR MainWindowRobot::ExStyle() const { return GetWindowLongPtrA(window_, GWL_EXSTYLE); }

bool MainWindowRobot::Visible() const { return IsWindowVisible(window_) != FALSE; }

RECT MainWindowRobot::WindowRect() const {
    RECT r = {};
    GetWindowRect(window_, &r);
    return r;
}

std::vector<ChildControl> MainWindowRobot::Controls() const {
    std::vector<ChildControl> controls;
    for (HWND child : ChildWindows(window_)) {
        if (GetParent(child) != window_) continue;
        ChildControl c;
        c.window = child;
        c.className = WindowClass(child);
        GetWindowRect(child, &c.rect);
        MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&c.rect), 2);
        c.style = GetWindowLongPtrA(child, GWL_STYLE);
        c.exStyle = GetWindowLongPtrA(child, GWL_EXSTYLE);
        c.text = WindowText(child);
        controls.push_back(c);
    }
    return controls;
}

ChildControl MainWindowRobot::ControlAt(const std::string& className, int y) const {
    for (const ChildControl& c : Controls()) {
        if (c.className == className && c.rect.top == y) return c;
    }
    return ChildControl();
}

void MainWindowRobot::PostClose() const { PostMessageA(window_, WM_CLOSE, 0, 0); }

bool MainWindowRobot::WaitGone(DWORD timeoutMs) const { return WaitForWindowGone(window_, timeoutMs); }

}  // namespace testsupport
