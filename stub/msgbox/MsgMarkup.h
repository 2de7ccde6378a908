// MsgMarkup.h - module VMsgBox, pure part: the message box's small markup.
//
// Markup understood in every text the box shows:
//   "\\n" (backslash, backslash, n) and "<P>"  line break (CR LF)
//   "\\t" (backslash, backslash, t) and "<T>"  TAB
//   "<B>" ... "</B>"                           bold run
// Tags are matched in any letter case, the backslash forms case-sensitively.
// Any other tag stays in the text as it is.
#pragma once

#include <string>
#include <vector>

namespace VMsgBox {

// The text with its line and tab markup replaced, in this order: every "\\n"
// by CR LF, every "\\t" by TAB, every "<P>" by CR LF, every "<T>" by TAB.
// Each pass replaces left to right and never searches inserted characters
// again. Bold markers are left alone.
std::string ExpandMsgMarkup(const std::string& text);

// A bold run: 0-based character offsets [start, end) into RichText::text.
struct BoldRun {
    int start = 0;
    int end = 0;
    bool operator==(const BoldRun& other) const { return start == other.start && end == other.end; }
};

// What the text control shows: the final text and its bold runs.
struct RichText {
    std::string text;
    std::vector<BoldRun> runs;
};

// Removes the bold markers of an already expanded text and returns the runs
// they mark. Repeatedly the first "<B>" is removed and then the first "</B>"
// of the whole text: when that lies after the removed opener it is removed
// too and the run between the two is recorded, otherwise the opener has no
// run. When no "<B>" is left every remaining "</B>" is removed.
// Run offsets refer to the final text: a marker removed later in front of or
// inside a recorded run shifts that run. A line break is CR LF and so counts
// as two characters, as the Rich Edit 1.0 control counts it.
RichText ExtractBoldRuns(const std::string& expandedText);

// The whole pass the box applies to a text: ExpandMsgMarkup, then a text
// beginning with exactly "<<b>" loses its first character, then
// ExtractBoldRuns.
RichText BuildRichText(const std::string& text);

}  // namespace VMsgBox
