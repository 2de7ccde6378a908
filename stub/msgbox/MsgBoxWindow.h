// MsgBoxWindow.h - module VMsgBox: building and running one box window.
// Internal to the module; callers use VMsgBox.h.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "msgbox/MsgLayout.h"
#include "base/WinHandles.h"

namespace VMsgBox {

extern const char kBoxClassName[];  // "VMsgBox"

// Font settings of SetMsgBoxFont.
struct FontSettings {
    std::string faceName = "Tahoma";
    int pointSize = 8;
    uint8_t charset = 1;
};

// What one box shows.
struct BoxParams {
    HWND owner = nullptr;
    HWND remembered = nullptr;  // the window that was active; enabled again on close
    std::string text;           // with markup, heading already added
    std::string callerText;     // the caller's own text (developer-mode placement)
    std::string caption;
    int timeoutMs = 0;
    uint32_t flags = 0;
    std::string buttonTexts;
    FontSettings font;
};

// State of the box that is up, reachable from its window procedure and its
// keyboard handler.
struct BoxState {
    int result = 0;
    int timeoutMs = 0;
    HWND box = nullptr;
    HWND textControl = nullptr;
    HWND buttons[3] = {};                                                // slots left to right; empty slots nullptr
    std::vector<std::string> buttonTexts = std::vector<std::string>(3);  // per slot; empty for an empty slot
    int focusedSlot = 0;
    HWND remembered = nullptr;
    WinHandles::UniqueFont font;
    HICON icon = nullptr;
    bool done = false;
    Size requested;  // last size asked for by the text control
};

// Builds the box, runs its message loop until its window is destroyed and
// returns the result code (0 when the window could not be created).
int RunBox(const BoxParams& params);

}  // namespace VMsgBox
