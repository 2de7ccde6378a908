// MsgBoxText.h - module VMsgBox: the box's Rich Edit 1.0 text control.
// Internal to the module.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "msgbox/MsgLayout.h"
#include "msgbox/MsgMarkup.h"

namespace VMsgBox {

struct BoxState;

// Loads the Rich Edit 1.0 library "RICHED32.DLL" from the system folder and
// returns a new reference to it (free it with FreeLibrary); nullptr when it
// cannot be loaded.
HMODULE LoadRichEditLibrary();

// Creates the read-only "RICHEDIT" child of the box (right-aligned with
// kFlagRightAligned, right-to-left reading with kFlagRtlReading), asking
// only for request-resize notifications, with the box font and the window
// background colour. Returns nullptr when the control cannot be created
// (the Rich Edit library is missing).
HWND CreateTextControl(HWND box, uint32_t flags, HFONT font);

// Sets the text and formats its bold runs (the selection is left empty at
// offset 0). Does nothing without a control.
void SetRichText(HWND control, const RichText& rich);

// Measures the text with the box font and sizes the control: the measured
// size plus 10 pixels of width; with bold runs the width that lets the
// content fit (FitBoldWidth, through the control's request-resize
// notifications stored in state.requested). Returns the control's size.
// Without a control the size is measured on the box window alone.
Size SizeTextControl(BoxState& state, const RichText& rich, const std::string& faceName);

}  // namespace VMsgBox
