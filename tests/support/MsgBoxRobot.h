// Drives a "VMsgBox" message box from outside, as a user would: finds it,
// reads its caption, text, bold characters and buttons, presses keys and
// buttons, and waits for it to close. Works on a box of another process as
// well as on one of another thread of the test itself.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace testsupport {

// One push button of a box.
struct MsgBoxButton {
    HWND window = nullptr;
    std::string text;        // with its "&"
    RECT rect = {};          // in the box's client coordinates
    int result = 0;          // the result code the button carries
    bool isDefault = false;  // default-button look
    bool hasFocus = false;
};

class MsgBoxRobot {
public:
    // Waits up to timeoutMs for a visible top-level "VMsgBox" window (of that
    // process when processId is not 0) and, within the same bound, for its
    // text and buttons to be filled in. Returns false when no box appeared.
    bool Attach(DWORD timeoutMs, DWORD processId = 0);

    HWND Box() const { return box_; }
    // The box's title; empty when it is gone.
    std::string Caption() const;
    // The Rich Edit control and its text (line breaks as CR LF); nullptr /
    // empty when the box has none.
    HWND TextControl() const;
    std::string Text() const;
    // One character per character of Text(): '*' bold, '.' not bold.
    // Empty when the control cannot be read.
    std::string BoldMask() const;
    // Face name of the text's first character; empty when it cannot be read.
    std::string FaceName() const;
    // The text control's styles: ES_RIGHT, and WS_EX_RTLREADING.
    bool TextRightAligned() const;
    bool TextRightToLeft() const;
    // The text control's rectangle in the box's client coordinates.
    RECT TextRect() const;
    // The box's client size and its rectangle on the screen.
    SIZE ClientSize() const;
    RECT WindowRect() const;
    // The box's push buttons, left to right.
    std::vector<MsgBoxButton> Buttons() const;
    // The window with the keyboard focus in the box's thread.
    HWND Focus() const;
    // Whether the Close command of the box's system menu is greyed. Returns
    // false when the menu cannot be read.
    bool CloseDisabled() const;
    // The window that owns the box.
    HWND Owner() const;

    // Clicks the button whose text is `text` (with its "&"). False when
    // there is no such button.
    bool Click(const std::string& text);
    // A key press (key down and up) sent to the focused window, as typed.
    void PressKey(UINT virtualKey);
    // The same with Alt held (system key messages).
    void PressAltKey(UINT virtualKey);
    // What the close button of the title bar does.
    void CloseFromTitleBar();
    // Sends `message` to the box and returns its answer (0 when it does not
    // answer within 5 seconds).
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

    // True once the box has been destroyed; false after timeoutMs.
    bool WaitClosed(DWORD timeoutMs) const;
    // Waits until the box is built and its thread has handled everything
    // posted to it so far, and what that posted in turn (a close after a
    // key press, say). Returns at once when the box is gone.
    void Sync() const;

    // Saves what the screen shows of the box as a PNG file (folders are
    // created). For people to look at; false when it could not be written.
    bool SaveScreenshot(const std::string& pngPath) const;

private:
    // Waits up to timeoutMs until the box is built (or gone). Returns false
    // on time-out.
    bool WaitBuilt(DWORD timeoutMs) const;
    HWND FocusTarget() const;
    void PostKey(UINT down, UINT up, UINT virtualKey, bool alt);

    HWND box_ = nullptr;
};

}  // namespace testsupport
