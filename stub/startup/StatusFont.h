// StatusFont.h - module StubWin: the fonts of the main window's status line.
// A control keeps the font it was given until it gets the next one, when the
// old font is deleted.
#pragma once

#include <windows.h>

#include <string>

namespace StubWin {

// Creates a font of `face` and `charset`, default weight, with lfHeight
// `height` (negative: character height in pixels). nullptr on failure.
HFONT CreateStatusFont(const std::string& face, int charset, int height);

// Gives `font` (owned from now on) to `control` and deletes the font the
// control had from an earlier call. A nullptr font or control changes
// nothing (the font is then deleted).
void GiveControlFont(HWND control, HFONT font);

}  // namespace StubWin
