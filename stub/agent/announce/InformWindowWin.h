// InformWindowWin.h - module StubInformDlg, Win32 part: the announcement of a
// new version, either a resizable window of class "VRichEditBox" showing
// the announcement's rich text with one button that opens the publisher's
// page, or the page itself opened at once.
//
// The window runs its own message loop on the calling thread, so the
// caller's other windows and timers keep working while it is open. The
// sizes, fonts and page rules are in InformWindow.h.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace StubInformDlg {

// The window class of the inform window.
extern const char kInformClassName[];

// The shell's open operation for a page: the shell's default action, shown
// normally. Returns true when the shell accepted it (its result above 32).
using PageOpener = bool (*)(const std::string& url);
bool OpenPageWithShell(const std::string& url);

struct InformValues {
    HWND Owner = nullptr;    // the agent's main window; nullptr: none
    std::string Title;       // s34
    std::string ButtonText;  // s35
    std::string Text;        // the announcement: plain text or RTF
    std::string PageUrl;     // DownloadURL_INFORM as read
    int32_t Width = 0;       // AutoInformW, AutoInformH
    int32_t Height = 0;
    std::string FaceName;  // FontName, FontSize, CharSet of the ORIGINAL file
    int32_t PointSize = 0;
    int32_t CharSet = 0;
    // How the page is opened (tests record instead of opening).
    PageOpener OpenPage = OpenPageWithShell;
    // Asked after every message the window's loop dispatches; when it
    // returns true the window closes as though the user had closed it. The
    // agent's end request arrives as a message to its main window while
    // this window's loop runs, so this is how the window learns of it.
    // nullptr: only the user or a quit message closes the window.
    bool (*CloseRequested)() = nullptr;
};

// Shows the announcement: with a text, the inform window (RunInformWindow,
// returning when it is closed); without one, the page is opened at once.
// The page URL is first brought to InformPageUrl: one that does not begin
// with "http://" or "https://" is refused (traced and logged) and counts as
// none. Returns true only when the window with its text control was shown
// or the page was really opened; false when there was nothing to show, the
// page could not be opened or the window could not be made.
bool ShowInform(const InformValues& values);

// The inform window for values (whose PageUrl is used as given: the caller
// has checked it), from creation until it is destroyed: closed by the user,
// by its button (which first opens the page), by values.CloseRequested, or
// by a quit message, which closes it and is posted again for the caller's
// own loop. Returns true
// when the window and its text control were made and shown; false, with
// nothing left on screen, when the rich edit library, the class or either
// window could not be made.
bool RunInformWindow(const InformValues& values);

}  // namespace StubInformDlg
