/*
 * Sets the status line's text and font, and keeps each control's font alive for as long as the
 * control uses it. SetStatusText restyles the control for the reading direction, builds a font
 * with CreateStatusFont, passes it to GiveControlFont, and only then sets the text.
 * GiveControlFont keeps one owned font per control in a list shared by the whole process. The old
 * font is freed when a new one replaces it.
 */
#include <windows.h>

#include <utility>
#include <vector>

#include "base/Charsets.h"
#include "base/Utils.h"
#include "base/WinHandles.h"
#include "startup/MainWindow.h"
#include "startup/MainWindowLayout.h"
#include "startup/StatusFont.h"

namespace StubWin {
namespace {

// The font each control got last. Entries of controls that no longer exist
// are dropped whenever a font is given.
std::vector<std::pair<HWND, WinHandles::UniqueFont>>& ControlFonts() {
    static std::vector<std::pair<HWND, WinHandles::UniqueFont>> fonts;
    return fonts;
}

}  // namespace

HFONT CreateStatusFont(const std::string& face, int charset, int height) {
    return CreateFontA(height, 0, 0, 0, FW_DONTCARE, FALSE, FALSE, FALSE, static_cast<BYTE>(charset),
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                       face.c_str());
}

void GiveControlFont(HWND control, HFONT font) {
    // Because the font is owned from here on, each early return below deletes it rather than
    // leaking it.
    WinHandles::UniqueFont owned(font);
    if (control == nullptr || font == nullptr || !IsWindow(control)) return;
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    auto& fonts = ControlFonts();
    std::vector<std::pair<HWND, WinHandles::UniqueFont>> kept;
    for (auto& entry : fonts) {
        // The control's previous font goes now that it draws with the new one.
        if (entry.first != control && IsWindow(entry.first)) kept.push_back(std::move(entry));
    }
    // The control's old entry was removed in the sweep, so after this each control has at most one
    // entry.
    kept.emplace_back(control, std::move(owned));
    fonts = std::move(kept);
}

void SetStatusText(HWND control, const std::string& text, const std::string& face, int charset, int pointSize) {
    if (control == nullptr || !IsWindow(control)) return;
    if (Utils::IsRightToLeftCharset(charset)) {
        // The style words are replaced whole, not combined with the old ones, so the control ends
        // up with exactly these bits.
        SetWindowLongPtrA(control, GWL_EXSTYLE, WS_EX_RTLREADING);
        SetWindowLongPtrA(control, GWL_STYLE, WS_CHILD | WS_VISIBLE | SS_RIGHT);
    } else {
        SetWindowLongPtrA(control, GWL_EXSTYLE, 0);
        SetWindowLongPtrA(control, GWL_STYLE, WS_CHILD | WS_VISIBLE);
    }
    // The minus sign makes CreateFont treat the value as a character height, not a cell height.
    GiveControlFont(control, CreateStatusFont(face, charset, -Utils::PointsToPixels(pointSize)));
    SetWindowTextA(control, text.c_str());
}

}  // namespace StubWin
