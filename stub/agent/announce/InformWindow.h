// InformWindow.h - module StubInformDlg, pure part: the size, place
// and layout of the inform window, its fonts, and which page it may open.
// Width, height and page URL come from the downloaded INFO file, so every
// value is brought into a usable range. No <windows.h>; the Win32 side
// passes the screen size, the work area and the screen's resolution.
#pragma once

#include <cstdint>
#include <string>

namespace StubInformDlg {

// AutoInformW / AutoInformH of 0 or less become this size.
constexpr int32_t kDefaultInformSize = 360;
// The smallest window: room for the caption, the text and the button band.
constexpr int32_t kMinInformWidth = 200;
constexpr int32_t kMinInformHeight = 150;
// Height of the band that holds the button under the text (a one-pixel line
// at its top), the button and its distance from the bottom.
constexpr int32_t kButtonBandHeight = 43;
constexpr int32_t kButtonWidth = 160;
constexpr int32_t kButtonHeight = 25;
constexpr int32_t kButtonBottomOffset = 33;
constexpr int32_t kTextLeft = 3;
// Cell height of the text font in pixels.
constexpr int32_t kTextFontCellHeight = 15;

struct Rect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Width = 0;
    int32_t Height = 0;
};

// The desktop work area (the screen less the task bar), right and bottom
// exclusive.
struct WorkArea {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
};

// The window's rectangle: a width or height of 0 or less becomes
// kDefaultInformSize; each is then raised to the minimum and lowered to the
// work area's size (a work area smaller than the minimum wins). The window
// is centred on the screen, ((screen - size) / 2), and then moved into the
// work area. A work area without size is replaced by the screen, and a
// screen without size by 640 x 480 at 0, 0. Never overflows.
Rect InformWindowRect(int32_t width, int32_t height, int32_t screenWidth, int32_t screenHeight,
                      const WorkArea& workArea);

// Placement of the controls in a client area of the given size.
struct InformLayout {
    Rect Text;  // left 3, top 0, to the right edge; down to the band
    bool HasButton = false;
    Rect Button;          // 160 x 25, centred, 33 above the bottom
    int32_t LineTop = 0;  // the one-pixel line: client height - 43
    int32_t BandTop = 0;  // the button-face band: client height - 42 to the bottom
};

// Without a page URL the text fills the client area and there is no button
// and no band. Negative client sizes count as 0; the text never gets a
// negative width or height.
InformLayout InformClientLayout(int32_t clientWidth, int32_t clientHeight, bool hasPageUrl);

// number * numerator / denominator rounded to the nearest integer (halves
// away from zero), computed in 64 bits as the system's MulDiv: -1 when the
// denominator is 0 or the result does not fit in 32 bits.
int32_t MulDivRound(int32_t number, int32_t numerator, int32_t denominator);

// The button font's height as a (negative) character height: the point
// size converted at pixelsPerInch, -MulDivRound(pointSize, pixelsPerInch,
// 72). A point size of 0 or less counts as 8, one above 72 as 72, and a
// resolution of 0 or less as 96.
int32_t ButtonFontHeight(int32_t pointSize, int32_t pixelsPerInch);

// The text font's face: "Verdana" unless faceName is non-empty and not
// exactly "Tahoma", then faceName. Both faces are cut to 31 characters,
// the most a font face name holds.
std::string TextFontFace(const std::string& faceName);
std::string ButtonFontFace(const std::string& faceName);

// The page URL: DownloadURL_INFORM trimmed at both ends, kept only when it
// begins with "http://" or "https://" in any letter case; otherwise the
// empty text (a downloaded file must not make the agent open local
// programs or documents). InformUrlAllowed tells the same for a trimmed URL.
bool InformUrlAllowed(const std::string& url);
std::string InformPageUrl(const std::string& downloadUrlInform);

// What ShowInform does with the announcement text and the page URL (after
// InformPageUrl, so a refused URL counts as none).
enum class InformAction {
    OpenPage,    // no text, a URL: the shell opens the page at once
    ShowWindow,  // a text: the inform window
    Nothing,     // neither: nothing is shown and nothing recorded
};
InformAction InformActionOf(const std::string& announcementText, const std::string& pageUrl);

}  // namespace StubInformDlg
