/*
 * Pure pixel arithmetic for the box. MeasureText and FitBoldWidth take callbacks, so the real text
 * extents and control requests come from the caller, while BoxOuterSize, TextPlacement and
 * ButtonPlacement derive the window and child rectangles from the measured text size.
 */
#include "msgbox/MsgLayout.h"

#include <algorithm>
#include <cstdint>

#include "base/UtilsText.h"

namespace VMsgBox {

int FontHeightForPoints(int points, int dpi) {
    const int64_t product = static_cast<int64_t>(points) * dpi;
    // 64-bit math keeps points * dpi from overflowing. For example, 8 points at 96 dpi gives 768,
    // (768 + 36) / 72 = 11, so the result is -11.
    const int64_t magnitude = ((product < 0 ? -product : product) + 36) / 72;
    return static_cast<int>(product < 0 ? magnitude : -magnitude);
}

int LineHeight(int fontHeight, int externalLeading, const std::string& faceName) {
    const int h = fontHeight + externalLeading;
    return Utils::SameText(Utils::Trim(faceName), "MS PGothic") ? h + 1 : h;
}

Size MeasureText(const std::string& text, int lineHeight, const std::function<int(const std::string&)>& extentOf) {
    // An empty text is measured as one space, so it still takes one line height.
    const std::string s = text.empty() ? std::string(" ") : text;
    Size size;
    std::size_t from = 0;
    for (;;) {
        const std::size_t brk = s.find("\r\n", from);
        const std::string piece = s.substr(from, brk == std::string::npos ? std::string::npos : brk - from);
        const bool last = brk == std::string::npos;
        // For "a\r\nb\r\n" the empty piece after the final CR LF is skipped, which gives two
        // lines, not three.
        if (!(last && piece.empty() && from > 0)) {
            const int cx = extentOf(piece);
            size.width = std::max(size.width, cx + 10);
            // Each full 600 pixels of a piece adds a wrapped line: cx = 1300 gives 1300 / 600 + 1
            // = 3 lines.
            size.height += lineHeight * (cx / kMaxTextWidth + 1);
        }
        if (last) break;
        from = brk + 2;
    }
    size.width = std::min(size.width, kMaxTextWidth);
    return size;
}

int FitBoldWidth(const Size& measured, const std::function<Size(int)>& requestAt) {
    int widest = measured.width;
    // At most 21 widths are tried, each one a separate request to the control.
    for (int extra = 0; extra <= 200; extra += 10) {
        const int width = measured.width + extra;
        const Size wanted = requestAt(width);
        if (wanted.height <= measured.height) return width;
        widest = std::max(widest, wanted.width);
    }
    return widest + 10;
}

Size BoxOuterSize(const Size& text, const Size& frame, int captionHeight) {
    // Narrow text gets wider side margins: a 150-pixel text gives 150 + 54 + 128 plus the frames.
    const int hMargin = text.width < 200 ? 64 : 32;
    const int vMargin = text.height < 39 ? 45 : 32;
    Size outer;
    outer.width = std::max(360, text.width + kBandWidth + 2 * hMargin + 2 * frame.width);
    outer.height = text.height + kBottomStrip + 2 * vMargin + 2 * frame.height + captionHeight;
    return outer;
}

Rect TextPlacement(const Size& client, const Size& text) {
    Rect r;
    r.left = kBandWidth + (client.width - kBandWidth - text.width) / 2;
    r.top = (client.height - kBottomStrip - text.height) / 2;
    r.width = text.width;
    // The control reaches down to 39 pixels above the client bottom, not just the text height.
    r.height = client.height - r.top - 39;
    return r;
}

Rect ButtonPlacement(const Size& client, int slot, int count) {
    Rect r;
    // With three buttons in a 400-wide client, the slot lefts are 180, 250 and 320.
    r.left = client.width - 80 - kButtonWidth * (count - 1 - slot);
    r.top = client.height - 29;
    r.width = kButtonWidth;
    r.height = kButtonHeight;
    return r;
}

}  // namespace VMsgBox
