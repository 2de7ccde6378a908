// The inform window's rules: size and place from a downloaded file kept in
// the work area, the control layout, the fonts, and which page may open.
#include "agent/announce/InformWindow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using StubInformDlg::InformAction;
using StubInformDlg::Rect;
using StubInformDlg::WorkArea;

const WorkArea kArea{0, 0, 1280, 984};  // a 1280 x 1024 screen with a 40-pixel task bar

// Treats the work area as edges and the rectangle as an origin plus a size, so a window touching
// the right or bottom edge still counts as inside.
bool Inside(const Rect& r, const WorkArea& a) {
    return r.Left >= a.Left && r.Top >= a.Top && r.Left + r.Width <= a.Right && r.Top + r.Height <= a.Bottom;
}

// A width or height of zero or less falls back to 360. A positive value is raised to at least 200
// wide and 150 tall, and cut to the work area: 100 x 100 becomes 200 x 150 and 5000 x 5000 becomes
// 1280 x 984.
TEST(InformWindowRules, SizeAndPlace) {
    struct Case {
        int32_t width, height;
        int32_t expectedWidth, expectedHeight;
    };
    const Case cases[] = {
        {360, 360, 360, 360},
        {0, 0, 360, 360},
        {-5000, 20, 360, 150},
        {-1, -1, 360, 360},
        {800, 600, 800, 600},
        {5000, 5000, 1280, 984},
        {INT32_MAX, INT32_MIN, 1280, 360},
        {100, 100, 200, 150},
        {1280, 984, 1280, 984},
    };
    for (const Case& c : cases) {
        const Rect r = StubInformDlg::InformWindowRect(c.width, c.height, 1280, 1024, kArea);
        EXPECT_EQ(r.Width, c.expectedWidth) << c.width << "x" << c.height;
        EXPECT_EQ(r.Height, c.expectedHeight) << c.width << "x" << c.height;
        EXPECT_TRUE(Inside(r, kArea)) << c.width << "x" << c.height;
    }
    // Centred on the screen when it fits.
    const Rect centred = StubInformDlg::InformWindowRect(360, 360, 1280, 1024, kArea);
    EXPECT_EQ(centred.Left, 460);
    EXPECT_EQ(centred.Top, 332);
}

TEST(InformWindowRules, WorkAreaElsewhere) {
    // A task bar at the top and left: the window moves into the area.
    const WorkArea area{100, 60, 1280, 1024};
    // The area is 1180 x 964 (1280 - 100 and 1024 - 60), which caps the 1200 x 1000 request.
    const Rect r = StubInformDlg::InformWindowRect(1200, 1000, 1280, 1024, area);
    EXPECT_EQ(r.Width, 1180);
    EXPECT_EQ(r.Height, 964);
    EXPECT_TRUE(Inside(r, area));
    // A work area smaller than the minimum wins over the minimum.
    const WorkArea tiny{0, 0, 150, 100};
    const Rect small = StubInformDlg::InformWindowRect(360, 360, 150, 100, tiny);
    EXPECT_EQ(small.Width, 150);
    EXPECT_EQ(small.Height, 100);
    EXPECT_TRUE(Inside(small, tiny));
    // No work area: the screen; no screen either: 640 x 480.
    const Rect noArea = StubInformDlg::InformWindowRect(5000, 5000, 800, 600, WorkArea{});
    EXPECT_TRUE(Inside(noArea, WorkArea{0, 0, 800, 600}));
    // A screen of 0 x -1 and an empty work area leave nothing to measure, so the window falls back
    // to 640 x 480.
    const Rect nothing = StubInformDlg::InformWindowRect(5000, 5000, 0, -1, WorkArea{5, 5, 5, 5});
    EXPECT_EQ(nothing.Width, 640);
    EXPECT_EQ(nothing.Height, 480);
    // Extreme work areas do not overflow.
    const WorkArea huge{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
    // The area's width does not fit in 32 bits, so the size is capped at INT32_MAX.
    const Rect wide = StubInformDlg::InformWindowRect(INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, huge);
    EXPECT_EQ(wide.Width, INT32_MAX);
    EXPECT_TRUE(Inside(wide, huge));
}

TEST(InformWindowRules, Layout) {
    // With a button the bottom 43 pixels form the band. 300 - 43 gives the text height 257 and the
    // line top, and the band starts one below at 258. The 160 x 25 button sits 10 below the line
    // at 267, centred as (400 - 160) / 2 = 120. The text starts 3 in, so its width is 397.
    const auto withUrl = StubInformDlg::InformClientLayout(400, 300, true);
    EXPECT_EQ(withUrl.Text.Left, 3);
    EXPECT_EQ(withUrl.Text.Top, 0);
    EXPECT_EQ(withUrl.Text.Width, 397);
    EXPECT_EQ(withUrl.Text.Height, 257);
    EXPECT_TRUE(withUrl.HasButton);
    EXPECT_EQ(withUrl.Button.Left, 120);
    EXPECT_EQ(withUrl.Button.Top, 267);
    EXPECT_EQ(withUrl.Button.Width, 160);
    EXPECT_EQ(withUrl.Button.Height, 25);
    EXPECT_EQ(withUrl.LineTop, 257);
    EXPECT_EQ(withUrl.BandTop, 258);

    const auto noUrl = StubInformDlg::InformClientLayout(400, 300, false);
    EXPECT_EQ(noUrl.Text.Height, 300);
    EXPECT_FALSE(noUrl.HasButton);

    // A client area smaller than the band: the text control is empty, never negative.
    const auto tiny = StubInformDlg::InformClientLayout(2, 20, true);
    EXPECT_EQ(tiny.Text.Width, 0);
    EXPECT_EQ(tiny.Text.Height, 0);
    const auto negative = StubInformDlg::InformClientLayout(-10, -10, false);
    EXPECT_EQ(negative.Text.Width, 0);
    EXPECT_EQ(negative.Text.Height, 0);
}

TEST(InformWindowRules, MulDivAndFonts) {
    // Rounds half away from zero for either sign. A zero divisor, or a result beyond 32 bits,
    // gives -1. INT32_MAX squared over INT32_MAX is exact, so the product is held wider than 32
    // bits.
    EXPECT_EQ(StubInformDlg::MulDivRound(8, 96, 72), 11);  // 10.67
    EXPECT_EQ(StubInformDlg::MulDivRound(9, 96, 72), 12);
    EXPECT_EQ(StubInformDlg::MulDivRound(3, 3, 2), 5);  // 4.5 rounds away from zero
    EXPECT_EQ(StubInformDlg::MulDivRound(-3, 3, 2), -5);
    EXPECT_EQ(StubInformDlg::MulDivRound(3, 3, -2), -5);
    EXPECT_EQ(StubInformDlg::MulDivRound(1, 1, 0), -1);
    EXPECT_EQ(StubInformDlg::MulDivRound(INT32_MAX, INT32_MAX, 1), -1);
    EXPECT_EQ(StubInformDlg::MulDivRound(INT32_MIN, -1, 1), -1);
    EXPECT_EQ(StubInformDlg::MulDivRound(INT32_MAX, INT32_MAX, INT32_MAX), INT32_MAX);

    // The height is minus points times dpi over 72. Points of zero or less act as 8, points are
    // capped at 72 (100000 gives -96), and a dpi of 0 acts as 96, so 12 points give -16.
    EXPECT_EQ(StubInformDlg::ButtonFontHeight(8, 96), -11);
    EXPECT_EQ(StubInformDlg::ButtonFontHeight(8, 120), -13);
    EXPECT_EQ(StubInformDlg::ButtonFontHeight(0, 96), -11);
    EXPECT_EQ(StubInformDlg::ButtonFontHeight(-20, 96), -11);
    EXPECT_EQ(StubInformDlg::ButtonFontHeight(100000, 96), -96);
    EXPECT_EQ(StubInformDlg::ButtonFontHeight(12, 0), -16);

    // Only exactly Tahoma, compared case-sensitively, or an empty name becomes Verdana for the
    // text. The button keeps its face, cut to 31 characters.
    EXPECT_EQ(StubInformDlg::TextFontFace("Tahoma"), "Verdana");
    EXPECT_EQ(StubInformDlg::TextFontFace(""), "Verdana");
    EXPECT_EQ(StubInformDlg::TextFontFace("Arial"), "Arial");
    EXPECT_EQ(StubInformDlg::TextFontFace("tahoma"), "tahoma");
    EXPECT_EQ(StubInformDlg::ButtonFontFace("Tahoma"), "Tahoma");
    EXPECT_EQ(StubInformDlg::ButtonFontFace(std::string(40, 'F')), std::string(31, 'F'));
}

TEST(InformWindowRules, PageUrl) {
    struct Case {
        std::string value;
        std::string url;
    };
    const Case cases[] = {
        {"http://example.com/new", "http://example.com/new"},
        {"  HTTPS://example.com/new\t", "HTTPS://example.com/new"},
        {"Http://x", "Http://x"},
        {"", ""},
        {"file:///C:/Windows/notepad.exe", ""},
        {"C:\\Windows\\System32\\calc.exe", ""},
        {"\\\\server\\share\\run.exe", ""},
        {"ftp://example.com/", ""},
        {"javascript:alert(1)", ""},
        {"http:/example.com", ""},
        {"httpx://example.com", ""},
        {"mailto:x@y", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(StubInformDlg::InformPageUrl(c.value), c.url) << c.value;
}

TEST(InformWindowRules, Action) {
    // Any text shows the window whether or not there is a page. Only empty text with a page opens
    // the page.
    EXPECT_EQ(StubInformDlg::InformActionOf("", "http://x"), InformAction::OpenPage);
    EXPECT_EQ(StubInformDlg::InformActionOf("Hello", "http://x"), InformAction::ShowWindow);
    EXPECT_EQ(StubInformDlg::InformActionOf("Hello", ""), InformAction::ShowWindow);
    EXPECT_EQ(StubInformDlg::InformActionOf("", ""), InformAction::Nothing);
    // A refused URL counts as none.
    EXPECT_EQ(StubInformDlg::InformActionOf("", StubInformDlg::InformPageUrl("C:\\evil.exe")), InformAction::Nothing);
}

}  // namespace
