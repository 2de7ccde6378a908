// Reads a launcher main window from outside (its own process or another):
// finds it by class even while it is hidden, reads its title, styles, place
// and child controls, and closes it as the title bar's close button would.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace testsupport {

// One child control of a window.
struct ChildControl {
    HWND window = nullptr;
    std::string className;
    RECT rect = {};  // in the parent's client coordinates
    LONG_PTR style = 0;
    LONG_PTR exStyle = 0;
    std::string text;
};

class MainWindowRobot {
public:
    // Waits up to timeoutMs for a top-level window of that class, hidden or
    // not (of that process when processId is not 0). False when none appeared.
    bool Attach(const std::string& className, DWORD timeoutMs, DWORD processId = 0);
    // Uses `window` from now on.
    void AttachTo(HWND window) { window_ = window; }

    HWND Window() const { return window_; }
    // The title; empty when the window is gone.
    std::string Title() const;
    LONG_PTR Style() const;
    LONG_PTR ExStyle() const;
    bool Visible() const;
    // The window's rectangle on the screen.
    RECT WindowRect() const;
    // The direct child windows.
    std::vector<ChildControl> Controls() const;
    // The first direct child of that class whose top edge is at y; a control
    // with a null window when there is none.
    ChildControl ControlAt(const std::string& className, int y) const;

    // Posts the close message, as the title bar's close button does.
    void PostClose() const;
    // True once the window has been destroyed; false after timeoutMs.
    bool WaitGone(DWORD timeoutMs) const;

private:
    HWND window_ = nullptr;
};

}  // namespace testsupport
