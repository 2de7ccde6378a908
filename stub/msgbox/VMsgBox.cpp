/*
 * Public entry points of the message box. The error, attention and question wrappers fill in a
 * default caption and default button texts, then call ShowRichMsgBox. That function composes the
 * request, disables the active window, runs the box through RunBox and waits briefly afterwards.
 * SetMsgBoxFont and SetAutoPlayCancel change module globals that each later box reads.
 */
#include "msgbox/VMsgBox.h"

#include "base/Utils.h"
#include "base/VSUB.h"
#include "msgbox/MsgBoxText.h"
#include "msgbox/MsgBoxWindow.h"

namespace VMsgBox {
namespace {

// Module state: one box at a time.
FontSettings g_font;
UINT g_autoPlayMessage = 0;
// Loaded with the first box and kept until the program ends (never freed).
HMODULE g_richEdit = nullptr;

// After a box, the caller's windows get a moment to repaint and settle.
constexpr int kSettleMs = 100;

std::string OrDefault(const std::string& text, const std::string& def) { return text.empty() ? def : text; }

std::string DefaultCaption(int index) { return SUB::Get(kDefaultCaptions, index, ""); }

}  // namespace

int ShowRichMsgBox(OwnerMode owner, const std::string& text, const std::string& caption, int timeoutMs, uint32_t flags,
                   uint8_t charset, const std::string& buttonTexts) {
    const BoxRequest request = ComposeRequest(owner, text, caption, flags, charset);
    // Loaded once and kept; RunBox also holds its own reference for each box.
    if (!g_richEdit) g_richEdit = LoadRichEditLibrary();

    BoxParams params;
    // The active window is disabled for the box's lifetime; CloseBox, or RunBox's failure path,
    // enables it again.
    params.remembered = GetActiveWindow();
    params.owner = request.ownerIsActiveWindow ? params.remembered : reinterpret_cast<HWND>(owner);
    params.text = request.text;
    // The caller's raw text, without the composed markup, is what developer-mode placement
    // searches.
    params.callerText = text;
    params.caption = caption;
    params.timeoutMs = timeoutMs;
    params.flags = request.flags;
    params.buttonTexts = buttonTexts;
    params.font = g_font;
    if (params.remembered) EnableWindow(params.remembered, FALSE);

    const int result = RunBox(params);
    Utils::Delay(0, kSettleMs);
    return result;
}

void ShowErrorBox(OwnerMode owner, const std::string& text, const std::string& caption, uint8_t charset,
                  const std::string& buttonTexts) {
    ShowRichMsgBox(owner, text, OrDefault(caption, DefaultCaption(0)), 0, kIconError, charset,
                   OrDefault(buttonTexts, kDefaultButtonTexts));
}

void ShowAttentionBox(OwnerMode owner, const std::string& text, const std::string& caption, int timeoutMs,
                      uint8_t charset, const std::string& buttonTexts) {
    ShowRichMsgBox(owner, text, OrDefault(caption, DefaultCaption(1)), timeoutMs, kIconExclamation, charset,
                   OrDefault(buttonTexts, kDefaultButtonTexts));
}

bool AskYesNo(OwnerMode owner, const std::string& text, const std::string& caption, int timeoutMs, uint8_t charset,
              const std::string& buttonTexts) {
    // Only kResultYes gives true; any other result, including a timeout's or a plain close's,
    // gives false.
    return ShowRichMsgBox(owner, text, OrDefault(caption, DefaultCaption(2)), timeoutMs, kIconQuestion | 4, charset,
                          OrDefault(buttonTexts, kDefaultButtonTexts)) == kResultYes;
}

bool AskOkCancel(OwnerMode owner, const std::string& text, const std::string& caption, uint8_t charset,
                 const std::string& buttonTexts) {
    return ShowRichMsgBox(owner, text, OrDefault(caption, DefaultCaption(2)), 0, kIconQuestion | 1, charset,
                          OrDefault(buttonTexts, kDefaultButtonTexts)) == kResultOk;
}

void SetMsgBoxFont(const std::string& faceName, int pointSize, uint8_t charset) {
    g_font.faceName = faceName;
    // A zero point size keeps the previous size, while the face name and charset are always
    // replaced.
    if (pointSize != 0) g_font.pointSize = pointSize;
    g_font.charset = charset;
}

// The registered message ID is compared in BoxProc; 0 turns that handling off.
void SetAutoPlayCancel(bool on) { g_autoPlayMessage = on ? RegisterWindowMessageA("QueryCancelAutoPlay") : 0; }

UINT AutoPlayCancelMessage() { return g_autoPlayMessage; }

}  // namespace VMsgBox
