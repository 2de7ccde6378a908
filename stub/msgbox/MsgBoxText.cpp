/*
 * Creates, fills and sizes the rich-edit control that shows the box's text. CreateTextControl
 * needs the "RICHEDIT" class, which LoadRichEditLibrary supplies. SetRichText sets the plain text,
 * then makes each run bold. SizeTextControl measures with GDI and, when bold runs exist, has
 * FitBoldWidth try widths through RequestAtWidth, which reads the control's wanted size from
 * state.requested.
 */
#include "msgbox/MsgBoxText.h"

#include <richedit.h>

#include "base/SystemLibrary.h"
#include "base/WinHandles.h"
#include "msgbox/MsgBoxModel.h"
#include "msgbox/MsgBoxWindow.h"

namespace VMsgBox {
namespace {

int TextExtent(HDC dc, const std::string& piece) {
    SIZE size = {};
    // A failing measurement counts as zero width.
    if (!GetTextExtentPoint32A(dc, piece.data(), static_cast<int>(piece.size()), &size)) return 0;
    return size.cx;
}

Size Measure(HWND window, HFONT font, const RichText& rich, const std::string& faceName) {
    WinHandles::WindowDC dc(window);
    if (!dc.Valid()) return Size{};
    WinHandles::SelectedObject selected(dc.Get(), font);
    TEXTMETRICA tm = {};
    GetTextMetricsA(dc.Get(), &tm);
    const int lineHeight = LineHeight(tm.tmHeight, tm.tmExternalLeading, faceName);
    // MeasureText calls this back for each piece of text and gets its pixel width in the selected
    // font.
    return MeasureText(rich.text, lineHeight, [&](const std::string& piece) { return TextExtent(dc.Get(), piece); });
}

// Sets the control's width and returns the size its content then asks for.
Size RequestAtWidth(BoxState& state, int width, int height) {
    // The width has to be set before the request, because the control reports its wanted size for
    // its current width.
    SetWindowPos(state.textControl, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The control reports its wanted size on demand; it does not do so on
    // every resize by itself.
    SendMessageA(state.textControl, EM_REQUESTRESIZE, 0, 0);
    // SendMessageA is synchronous, so any update to state.requested made while the request is
    // handled is already in place here.
    return state.requested;
}

}  // namespace

HMODULE LoadRichEditLibrary() {
    // Only from the system folder: an installer runs from download and
    // temporary folders, where a planted DLL of the same name would
    // otherwise be loaded first.
    return SystemLibrary::Load("RICHED32.DLL");
}

HWND CreateTextControl(HWND box, uint32_t flags, HFONT font) {
    DWORD style = WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_READONLY | ES_WANTRETURN;
    if (flags & kFlagRightAligned) style |= ES_RIGHT;
    const DWORD exStyle = (flags & kFlagRtlReading) ? WS_EX_RTLREADING : 0;
    // CreateWindowExA fails and returns null when the "RICHEDIT" class has not been registered by
    // loading RICHED32.DLL.
    HWND control =
        CreateWindowExA(exStyle, "RICHEDIT", "", style, 0, 0, 10, 10, box, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!control) return nullptr;
    // Without this event mask the control sends no resize requests, and RequestAtWidth would read
    // an unchanged state.requested.
    SendMessageA(control, EM_SETEVENTMASK, 0, ENM_REQUESTRESIZE);
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SendMessageA(control, EM_SETBKGNDCOLOR, 0, static_cast<LPARAM>(GetSysColor(COLOR_WINDOW)));
    return control;
}

void SetRichText(HWND control, const RichText& rich) {
    if (!control) return;
    SendMessageA(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(rich.text.c_str()));
    for (const BoldRun& run : rich.runs) {
        // start and end are character positions in rich.text.
        CHARRANGE range = {run.start, run.end};
        SendMessageA(control, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
        CHARFORMATA format = {};
        format.cbSize = sizeof(format);
        // The mask also covers italic, underline and strikeout while the effects set only bold, so
        // those three are cleared on the run.
        format.dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT;
        format.dwEffects = CFE_BOLD;
        SendMessageA(control, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    }
    // Collapses the selection to the start so that no text is shown selected.
    SendMessageA(control, EM_SETSEL, 0, 0);
}

Size SizeTextControl(BoxState& state, const RichText& rich, const std::string& faceName) {
    // Without a control the box window's DC is used for the measurement.
    const HWND measureOn = state.textControl ? state.textControl : state.box;
    const Size measured = Measure(measureOn, state.font.Get(), rich, faceName);
    // The width gets 10 pixels added to the measured width; the height stays as measured.
    Size size{measured.width + 10, measured.height};
    if (!state.textControl) return size;
    SetWindowPos(state.textControl, nullptr, 0, 0, size.width, size.height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (!rich.runs.empty()) {
        // Measure used the plain font only, so with bold runs the width is fitted by asking the
        // control itself at trial widths.
        size.width = FitBoldWidth(measured, [&](int width) { return RequestAtWidth(state, width, measured.height); });
        SetWindowPos(state.textControl, nullptr, 0, 0, size.width, size.height,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return size;
}

}  // namespace VMsgBox
