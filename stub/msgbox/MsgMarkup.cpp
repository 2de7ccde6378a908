/*
 * Turns the box's markup into plain text plus bold runs. BuildRichText expands line and tab markup
 * first. ExtractBoldRuns then erases each bold marker and records runs by their offsets in the
 * text being edited, and ShiftRuns moves the runs already recorded whenever a later erase happens
 * in front of or inside them.
 */
#include "msgbox/MsgMarkup.h"

#include <cstddef>

#include "base/UtilsText.h"

namespace VMsgBox {
namespace {

const char kCrLf[] = "\r\n";

// Offset of the first case-insensitive occurrence of marker, or npos.
std::size_t FindMarker(const std::string& text, const std::string& marker) {
    const int pos = Utils::PosCI(marker, text);
    // PosCI's result is taken as 1-based, with 0 for not found.
    return pos > 0 ? static_cast<std::size_t>(pos - 1) : std::string::npos;
}

// Keeps earlier runs pointing at the same characters when `length`
// characters at `at` are cut out of the text.
void ShiftRuns(std::vector<BoldRun>& runs, std::size_t at, std::size_t length) {
    const int cut = static_cast<int>(at);
    const int len = static_cast<int>(length);
    for (BoldRun& run : runs) {
        // Offsets inside the cut collapse onto the cut point. For a run [5,10) with 3 characters
        // cut at 7, the end becomes 7 and the start stays 5.
        if (run.start > cut) run.start = run.start - len < cut ? cut : run.start - len;
        if (run.end > cut) run.end = run.end - len < cut ? cut : run.end - len;
    }
}

}  // namespace

std::string ExpandMsgMarkup(const std::string& text) {
    // In C++ source "\\\\n" is two backslashes followed by n.
    std::string s = Utils::Replace(text, "\\\\n", kCrLf);
    s = Utils::Replace(s, "\\\\t", "\t");
    s = Utils::ReplaceCI(s, "<P>", kCrLf);
    return Utils::ReplaceCI(s, "<T>", "\t");
}

RichText ExtractBoldRuns(const std::string& expandedText) {
    static const std::string kOpen = "<B>";
    static const std::string kClose = "</B>";
    RichText result;
    std::string& s = result.text;
    s = expandedText;
    for (;;) {
        const std::size_t open = FindMarker(s, kOpen);
        if (open == std::string::npos) break;
        s.erase(open, kOpen.size());
        ShiftRuns(result.runs, open, kOpen.size());
        const std::size_t close = FindMarker(s, kClose);
        // A closer found before the opener only drops the opener; that closer stays for the final
        // sweep.
        if (close == std::string::npos || close < open) continue;
        s.erase(close, kClose.size());
        ShiftRuns(result.runs, close, kClose.size());
        // Both offsets are taken after the erases, so "a<B>bc</B>" gives "abc" with the run [1,3).
        result.runs.push_back(BoldRun{static_cast<int>(open), static_cast<int>(close)});
    }
    for (std::size_t close = FindMarker(s, kClose); close != std::string::npos; close = FindMarker(s, kClose)) {
        s.erase(close, kClose.size());
        ShiftRuns(result.runs, close, kClose.size());
    }
    return result;
}

RichText BuildRichText(const std::string& text) {
    std::string s = ExpandMsgMarkup(text);
    // The comparison is case-sensitive, and the "<b>" left behind then opens a bold run.
    if (s.compare(0, 4, "<<b>") == 0) s.erase(0, 1);
    return ExtractBoldRuns(s);
}

}  // namespace VMsgBox
