// Measuring and layout arithmetic of the message box.
#include "msgbox/MsgLayout.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace VMsgBox;

// A font in which every character is 7 pixels wide.
int Extent7(const std::string& s) { return static_cast<int>(s.size()) * 7; }

// The height is the negative of points × dpi / 72, rounded half up: 8 × 96 / 72 = 10.67 gives -11,
// and 3 × 12 / 72 = 0.5 gives -1.
TEST(MsgFont, HeightIsRoundedNegativePixels) {
    EXPECT_EQ(FontHeightForPoints(8, 96), -11);   // 10.67
    EXPECT_EQ(FontHeightForPoints(9, 96), -12);   // exactly 12
    EXPECT_EQ(FontHeightForPoints(8, 120), -13);  // 13.33
    EXPECT_EQ(FontHeightForPoints(3, 12), -1);    // 0.5 rounds up
    EXPECT_EQ(FontHeightForPoints(8, 72), -8);
}

// The leading is added to the height (13 + 2 = 15), plus one more pixel when the face, trimmed and
// compared without case, is MS PGothic; MS Gothic gets no extra.
TEST(MsgFont, LineHeightAddsOneForMsPGothic) {
    EXPECT_EQ(LineHeight(13, 2, "Tahoma"), 15);
    EXPECT_EQ(LineHeight(13, 2, " ms pgothic "), 16);
    EXPECT_EQ(LineHeight(13, 0, "MS Gothic"), 13);
}

// name labels the row in output, text is measured, and size is the expected width and height.
struct MeasureCase {
    std::string name;
    std::string text;
    Size size;
};

void PrintTo(const MeasureCase& c, std::ostream* os) { *os << c.name; }

class Measure : public ::testing::TestWithParam<MeasureCase> {};

// Every line is 15 pixels high and every character 7 pixels wide, so the expected sizes below can
// be worked out by hand.
TEST_P(Measure, SizesTheText) {
    EXPECT_EQ(MeasureText(GetParam().text, 15, Extent7), GetParam().size) << GetParam().name;
}

// Width is the widest line's extent plus 10 and height is 15 per line: "abc" gives 21 + 10 = 31,
// "" is measured as one space (7 + 10 = 17). Width is capped at 600, and a line wraps only when
// its own extent exceeds 600: 86 × 7 = 602 wraps to 30 high, while 85 × 7 = 595 just passes the
// cap after the 10 is added and stays one line.
INSTANTIATE_TEST_SUITE_P(Table, Measure,
                         ::testing::Values(MeasureCase{"empty text is one space", "", {17, 15}},
                                           MeasureCase{"one line", "abc", {31, 15}},
                                           MeasureCase{"widest line counts", "ab\r\nabcdef\r\na", {52, 45}},
                                           MeasureCase{"final line break adds no line", "abc\r\n", {31, 15}},
                                           MeasureCase{"empty lines count", "\r\n\r\nabc", {31, 45}},
                                           MeasureCase{"a lone line break", "\r\n", {10, 15}},
                                           // 100 characters = 700 pixels: two line heights, width capped.
                                           MeasureCase{"long line", std::string(100, 'x'), {600, 30}},
                                           MeasureCase{"602 pixels wrap once", std::string(86, 'x'), {600, 30}},
                                           MeasureCase{"cx + 10 above the cap", std::string(85, 'x'), {600, 15}}),
                         [](const ::testing::TestParamInfo<MeasureCase>& info) {
                             // Rows are named by index, since GoogleTest only accepts test names
                             // made of letters, digits and underscores and the case names have
                             // spaces.
                             return "Case" + std::to_string(info.index);
                         });

// The extent callback is called once per line, with tabs kept and CR LF removed; an empty middle
// line is passed as "", and a final line break adds no piece.
TEST(MsgMeasure, ExtentIsTakenPerPiece) {
    std::vector<std::string> pieces;
    MeasureText("a\tb\r\n\r\nc\r\n", 10, [&](const std::string& s) {
        pieces.push_back(s);
        return 0;
    });
    EXPECT_EQ(pieces, (std::vector<std::string>{"a\tb", "", "c"}));
}

// Widths are tried from the text width (100) upward in steps of 10, and the first whose returned
// height does not exceed the text height (30) is returned.
TEST(MsgBoldWidth, FirstWidthWhoseHeightFitsIsKept) {
    std::vector<int> tried;
    // The content fits from 130 pixels on.
    const int w = FitBoldWidth({100, 30}, [&](int width) {
        tried.push_back(width);
        return Size{width, width >= 130 ? 30 : 45};
    });
    EXPECT_EQ(w, 130);
    EXPECT_EQ(tried, (std::vector<int>{100, 110, 120, 130}));
}

// When no width up to 300 fits, the result is the larger of the start width and the widest
// returned width, plus 10: 333 + 10 = 343, and with every width 50 it is 100 + 10 = 110.
TEST(MsgBoldWidth, NoFitTakesTheWidestRequestPlusTen) {
    int calls = 0;
    const int w = FitBoldWidth({100, 30}, [&](int width) {
        ++calls;
        return Size{width == 150 ? 333 : 90, 31};
    });
    EXPECT_EQ(calls, 21);  // 100, 110, ..., 300
    EXPECT_EQ(w, 343);
    EXPECT_EQ(FitBoldWidth({100, 30}, [](int) { return Size{50, 99}; }), 110);
}

// text is the measured text size and outer the expected window size for it.
struct OuterCase {
    Size text;
    Size outer;
};

void PrintTo(const OuterCase& c, std::ostream* os) { *os << c.text.width << " x " << c.text.height; }

class Outer : public ::testing::TestWithParam<OuterCase> {};

// The frame is 4 pixels on each side and the caption bar 20 pixels.
TEST_P(Outer, AddsBandMarginsFrameAndCaption) {
    EXPECT_EQ(BoxOuterSize(GetParam().text, {4, 4}, 20), GetParam().outer);
}

// Width is the text width plus 126, but never under 360. Height is the text height plus 154 with
// margins 64 / 45, or plus 128 with margins 32 / 32, a difference of 26 = 2 × (45 − 32); the 38
// and 39 pixel rows fall on either side of that switch.
INSTANTIATE_TEST_SUITE_P(Table, Outer,
                         ::testing::Values(OuterCase{{50, 15}, {360, 169}},   // minimum width, margins 64 / 45
                                           OuterCase{{199, 38}, {389, 192}},  // margins 64 / 45
                                           OuterCase{{200, 39}, {360, 167}},  // margins 32 / 32, minimum width
                                           OuterCase{{610, 30}, {736, 184}},  // the widest text
                                           OuterCase{{400, 100}, {526, 228}}));

// x is 54 plus the text width (154) and the width stays the text width; the height runs down to 39
// pixels above the bottom: 141 − 45 − 39 = 57.
TEST(MsgLayout, TextIsCentredRightOfTheBandAndStretchedDown) {
    // Client area of the box for a 100 x 15 text (margins 64 / 45).
    EXPECT_EQ(TextPlacement({354, 141}, {100, 15}), (Rect{54 + 100, 45, 100, 141 - 45 - 39}));
    // With a client one pixel lower and one wider, y moves up to 44 while x and the height stay,
    // 140 − 44 − 39 = 57.
    EXPECT_EQ(TextPlacement({355, 140}, {100, 15}), (Rect{154, 44, 100, 57}));
}

// Every button is 70 × 23 at y = 150 − 29 = 121; the last one's left edge is 400 − 80 = 320, and
// each earlier slot sits exactly 70 further left, so slot 0 of 3 is at 180.
TEST(MsgLayout, ButtonsStandRightAlignedEdgeToEdge) {
    const Size client{400, 150};
    EXPECT_EQ(ButtonPlacement(client, 0, 1), (Rect{320, 121, 70, 23}));
    EXPECT_EQ(ButtonPlacement(client, 0, 3), (Rect{180, 121, 70, 23}));
    EXPECT_EQ(ButtonPlacement(client, 1, 3), (Rect{250, 121, 70, 23}));
    EXPECT_EQ(ButtonPlacement(client, 2, 3), (Rect{320, 121, 70, 23}));
}

}  // namespace
