// VMsgBox.h - module VMsgBox: the launcher's own modal message box.
//
// Every question, warning and error of the launcher goes through this box
// instead of the system's: a caption, an icon on a coloured band, a text with
// the markup of MsgMarkup.h in a read-only Rich Edit 1.0 control, and up to
// three push buttons whose texts the caller passes in the package's language.
// The box runs its own message loop on the calling thread.
//
// Arguments shared by the entry points:
//   owner        kOwnerHeading (0): the caption is repeated inside the text as
//                a bold heading (upper-cased when it is part of
//                "|Error|Attention|Confirm|"); the owner is the active window.
//                kOwnerPlain (1): no heading, owner the active window.
//                kOwnerNoClose (2): as 1, and the Close command of the box is
//                disabled (title-bar close button greyed, Alt+F4 ignored).
//                Any other value: OwnerWindow(hwnd), that window owns the box.
//   charset      a character-set number that only decides the reading
//                direction: 177 (Hebrew) and 178 (Arabic) show the text
//                right-aligned and right to left. The font is SetMsgBoxFont's.
//   buttonTexts  "|"-delimited list OK, Cancel, Yes, No, Abort, Retry, Ignore,
//                each marking its mnemonic with "&"; missing fields give empty
//                texts. The convenience entry points take an empty list as
//                kDefaultButtonTexts.
//   timeoutMs    above 0: after that time the first button is taken (result
//                0 when the box has none).
//
// The window that is active when a box is asked for is disabled while the box
// is up and enabled and activated again when it closes. One box at a time:
// nothing may open a second box while one is up (for instance from a timer
// of another window of the thread).
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "msgbox/MsgBoxModel.h"
#include "msgbox/MsgMarkup.h"

namespace VMsgBox {

// The owner-mode value for an owner window.
inline OwnerMode OwnerWindow(HWND window) { return reinterpret_cast<OwnerMode>(window); }

// Shows a box and returns the code of the button that closed it (an
// MsgBoxResult, 0 when it was closed without a button). `flags` is a
// MsgBoxFlags word (MsgBoxModel.h). The caption is used as given.
// Failures are not reported: without the Rich Edit library the box opens
// without text.
int ShowRichMsgBox(OwnerMode owner, const std::string& text, const std::string& caption, int timeoutMs, uint32_t flags,
                   uint8_t charset, const std::string& buttonTexts);

// OK box with the error icon, no time-out; an empty caption becomes "Error".
void ShowErrorBox(OwnerMode owner, const std::string& text, const std::string& caption, uint8_t charset,
                  const std::string& buttonTexts);

// OK box with the exclamation icon; an empty caption becomes "Attention".
void ShowAttentionBox(OwnerMode owner, const std::string& text, const std::string& caption, int timeoutMs,
                      uint8_t charset, const std::string& buttonTexts);

// Yes/No question with the question icon; an empty caption becomes
// "Confirm". Returns true only for Yes (also when the time-out takes Yes).
bool AskYesNo(OwnerMode owner, const std::string& text, const std::string& caption, int timeoutMs, uint8_t charset,
              const std::string& buttonTexts);

// OK/Cancel question with the question icon, no time-out; an empty caption
// becomes "Confirm". Returns true only for OK.
bool AskOkCancel(OwnerMode owner, const std::string& text, const std::string& caption, uint8_t charset,
                 const std::string& buttonTexts);

// Font of every box opened from now on: face name and character set are
// replaced, the point size only when it is not 0. Defaults: "Tahoma", 8,
// character set 1 (the system's default).
void SetMsgBoxFont(const std::string& faceName, int pointSize, uint8_t charset);

// On: registers the window message "QueryCancelAutoPlay" and answers it with
// 1 (cancel AutoPlay) while a box is up; off: no answer. Off at start.
void SetAutoPlayCancel(bool on);

// The registered "QueryCancelAutoPlay" message while the answer is on, else
// 0. The launcher's main window answers it the same way.
UINT AutoPlayCancelMessage();

}  // namespace VMsgBox
