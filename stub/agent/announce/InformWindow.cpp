/*
 * Turns the INFO file's raw window size, font settings and page URL into values the Win32 side can
 * use as they are. InformWindowRect sizes each axis with AxisSize and places it with AxisPlace,
 * working in 64 bits so work-area differences cannot overflow. InformClientLayout splits the
 * client area into the text and an optional button band. The font helpers clamp the point size and
 * cut the face name, and InformPageUrl with InformActionOf decides between a page, a window or
 * nothing. The functions share no state.
 */
#include "agent/announce/InformWindow.h"

#include "base/UtilsText.h"

namespace StubInformDlg {

namespace {

constexpr size_t kMaxFaceName = 31;
constexpr int32_t kDefaultPointSize = 8;
constexpr int32_t kMaxPointSize = 72;
constexpr int32_t kDefaultPixelsPerInch = 96;

// The size along one axis: default, minimum, then the room available.
int64_t AxisSize(int32_t wanted, int32_t minimum, int64_t room) {
    // The room test comes last, so it beats the minimum: wanted 0 with minimum 200 and room 1366
    // gives 360, wanted 1500 gives 1366, and a room of 120 gives 120.
    int64_t size = wanted <= 0 ? kDefaultInformSize : wanted;
    if (size < minimum) size = minimum;
    if (size > room) size = room;
    return size;
}

// Centred on the screen, then moved into [low, low + room).
int64_t AxisPlace(int64_t size, int64_t screen, int64_t low, int64_t room) {
    // Example: screen 1024 with a work area from 200 to 1024 (room 824) and size 824 gives a
    // centred place of 100, which the lower bound then moves to 200.
    int64_t place = (screen - size) / 2;
    if (place + size > low + room) place = low + room - size;
    if (place < low) place = low;
    return place;
}

std::string CutFace(const std::string& face) { return face.substr(0, kMaxFaceName); }

}  // namespace

Rect InformWindowRect(int32_t width, int32_t height, int32_t screenWidth, int32_t screenHeight,
                      const WorkArea& workArea) {
    int64_t screenW = screenWidth;
    int64_t screenH = screenHeight;
    if (screenW <= 0 || screenH <= 0) {
        screenW = 640;
        screenH = 480;
    }
    int64_t left = workArea.Left;
    int64_t top = workArea.Top;
    int64_t roomW = static_cast<int64_t>(workArea.Right) - workArea.Left;
    int64_t roomH = static_cast<int64_t>(workArea.Bottom) - workArea.Top;
    // An empty or inverted work area falls back to the whole screen at 0, 0.
    if (roomW <= 0 || roomH <= 0) {
        left = 0;
        top = 0;
        roomW = screenW;
        roomH = screenH;
    }
    const int64_t w = AxisSize(width, kMinInformWidth, roomW);
    const int64_t h = AxisSize(height, kMinInformHeight, roomH);
    Rect rect;
    rect.Width = static_cast<int32_t>(w);
    rect.Height = static_cast<int32_t>(h);
    rect.Left = static_cast<int32_t>(AxisPlace(w, screenW, left, roomW));
    rect.Top = static_cast<int32_t>(AxisPlace(h, screenH, top, roomH));
    return rect;
}

InformLayout InformClientLayout(int32_t clientWidth, int32_t clientHeight, bool hasPageUrl) {
    const int32_t w = clientWidth < 0 ? 0 : clientWidth;
    const int32_t h = clientHeight < 0 ? 0 : clientHeight;
    InformLayout layout;
    layout.Text.Left = kTextLeft;
    layout.Text.Top = 0;
    // Example: a 400 x 300 client with a URL gives text 397 x 257, the button at 120, 267, the
    // line at 257 and the band from 258.
    layout.Text.Width = w > kTextLeft ? w - kTextLeft : 0;
    const int32_t band = hasPageUrl ? kButtonBandHeight : 0;
    layout.Text.Height = h > band ? h - band : 0;
    layout.HasButton = hasPageUrl;
    if (hasPageUrl) {
        layout.Button.Left = (w - kButtonWidth) / 2;
        layout.Button.Top = h - kButtonBottomOffset;
        layout.Button.Width = kButtonWidth;
        layout.Button.Height = kButtonHeight;
        layout.LineTop = h - kButtonBandHeight;
        layout.BandTop = h - kButtonBandHeight + 1;
    }
    return layout;
}

int32_t MulDivRound(int32_t number, int32_t numerator, int32_t denominator) {
    if (denominator == 0) return -1;
    int64_t product = static_cast<int64_t>(number) * numerator;
    int64_t divisor = denominator;
    if (divisor < 0) {
        product = -product;
        divisor = -divisor;
    }
    // Half the divisor is added or subtracted before the truncating division, so halves round away
    // from zero: 15 / 2 gives 8 and -15 / 2 gives -8.
    const int64_t result = product >= 0 ? (product + divisor / 2) / divisor : (product - divisor / 2) / divisor;
    if (result > INT32_MAX || result < INT32_MIN) return -1;
    return static_cast<int32_t>(result);
}

int32_t ButtonFontHeight(int32_t pointSize, int32_t pixelsPerInch) {
    int32_t points = pointSize <= 0 ? kDefaultPointSize : pointSize;
    if (points > kMaxPointSize) points = kMaxPointSize;
    const int32_t ppi = pixelsPerInch <= 0 ? kDefaultPixelsPerInch : pixelsPerInch;
    // Example: 9 points at 96 pixels per inch gives (864 + 36) / 72 = 12, returned as -12; at 120
    // it gives -15.
    return -MulDivRound(points, ppi, 72);
}

std::string TextFontFace(const std::string& faceName) {
    // Only the exact, case-sensitive "Tahoma" is swapped.
    return CutFace(faceName.empty() || faceName == "Tahoma" ? std::string("Verdana") : faceName);
}

std::string ButtonFontFace(const std::string& faceName) { return CutFace(faceName); }

bool InformUrlAllowed(const std::string& url) {
    return Utils::StartsWith("http://", url, true) || Utils::StartsWith("https://", url, true);
}

std::string InformPageUrl(const std::string& downloadUrlInform) {
    const std::string url = Utils::Trim(downloadUrlInform);
    return InformUrlAllowed(url) ? url : std::string();
}

InformAction InformActionOf(const std::string& announcementText, const std::string& pageUrl) {
    // With both a text and a URL, the window is shown and the URL goes to its button.
    if (announcementText.empty() && !pageUrl.empty()) return InformAction::OpenPage;
    if (!announcementText.empty()) return InformAction::ShowWindow;
    return InformAction::Nothing;
}

}  // namespace StubInformDlg
