// MsgLayout.h - module VMsgBox, pure part: the sizes and positions of the
// message box and its parts, in pixels. Every halving is an integer
// division that truncates toward zero.
#pragma once

#include <functional>
#include <string>

namespace VMsgBox {

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size& o) const { return width == o.width && height == o.height; }
};

// A rectangle by its top-left corner and size.
struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Rect& o) const {
        return left == o.left && top == o.top && width == o.width && height == o.height;
    }
};

// Fixed parts of the box.
constexpr int kBandWidth = 54;      // coloured band at the left
constexpr int kBottomStrip = 36;    // button strip below the text
constexpr int kMaxTextWidth = 600;  // measured text wider than this wraps
constexpr int kButtonWidth = 70;
constexpr int kButtonHeight = 23;
constexpr int kIconLeft = 11;
constexpr int kIconTop = 20;

// Font character height for a point size at `dpi` dots per inch:
// -(points * dpi / 72 rounded to the nearest integer, halves away from 0).
int FontHeightForPoints(int points, int dpi);

// Line height: font height plus external leading, plus 1 for the face name
// "MS PGothic" (trimmed, compared case-insensitively).
int LineHeight(int fontHeight, int externalLeading, const std::string& faceName);

// The measured text size (before the control's 10 extra pixels): the text is
// cut at each CR LF (an empty text is taken as one space; an empty last piece
// after a final CR LF is skipped); for each piece of pixel extent cx
// (extentOf(piece)), width = max(width, cx + 10) and height grows by
// lineHeight * (cx / 600 + 1). The width is capped at 600.
Size MeasureText(const std::string& text, int lineHeight, const std::function<int(const std::string&)>& extentOf);

// The width of a text control with bold runs. measured is MeasureText's
// result; requestAt(width) sets the control to that width and returns the
// size its content then asks for. Widths measured.width + 0, + 10, ..., + 200
// are tried; the first whose requested height is at most measured.height is
// returned. When none fits: the largest of measured.width and every
// requested width, plus 10.
int FitBoldWidth(const Size& measured, const std::function<Size(int)>& requestAt);

// Outer size of the box for a text control of size `text`: width =
// text.width + 54 + 2 * margin + 2 * frame.width (margin 64 below 200 pixels,
// else 32), at least 360; height = text.height + 36 + 2 * margin +
// 2 * frame.height + captionHeight (margin 45 below 39 pixels, else 32).
Size BoxOuterSize(const Size& text, const Size& frame, int captionHeight);

// The text control's place in a client area of size `client`: it keeps its
// width w; x = 54 + (cw - 54 - w) / 2, y = (ch - 36 - h) / 2, and its
// height becomes ch - y - 39.
Rect TextPlacement(const Size& client, const Size& text);

// Button `slot` of `count` buttons (left to right): 70 x 23, top 29 above the
// client bottom; the last one's left edge 80 left of the client's right edge,
// each earlier one 70 further left.
Rect ButtonPlacement(const Size& client, int slot, int count);

}  // namespace VMsgBox
