// The message box's markup: line/tab replacement and bold runs.
#include "msgbox/MsgMarkup.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using VMsgBox::BoldRun;
using VMsgBox::BuildRichText;
using VMsgBox::ExpandMsgMarkup;
using VMsgBox::RichText;

struct ExpandCase {
    std::string in;
    std::string out;
};

void PrintTo(const ExpandCase& c, std::ostream* os) { *os << ::testing::PrintToString(c.in); }

class ExpandMarkup : public ::testing::TestWithParam<ExpandCase> {};

TEST_P(ExpandMarkup, ReplacesLineAndTabMarkup) {
    EXPECT_EQ(ExpandMsgMarkup(GetParam().in), GetParam().out) << "in='" << GetParam().in << "'";
}

INSTANTIATE_TEST_SUITE_P(
    Table, ExpandMarkup,
    ::testing::Values(ExpandCase{"one<P>two", "one\r\ntwo"}, ExpandCase{"one<p>two", "one\r\ntwo"},  // any letter case
                      ExpandCase{"a<T>b<t>c", "a\tb\tc"},
                      ExpandCase{"a\\\\nb\\\\tc", "a\r\nb\tc"},      // backslash, backslash, n / t
                      ExpandCase{"a\\\\Nb\\\\Tc", "a\\\\Nb\\\\Tc"},  // the backslash forms are case-sensitive
                      ExpandCase{"a\\nb", "a\\nb"},                  // a single backslash is no markup
                      ExpandCase{"<P><P>", "\r\n\r\n"},
                      ExpandCase{"<<P>>", "<\r\n>"},             // inserted text is not searched again
                      ExpandCase{"<B>x</B><I>", "<B>x</B><I>"},  // bold and other tags untouched
                      ExpandCase{"", ""}));

struct RichCase {
    std::string name;
    std::string in;
    std::string text;
    std::vector<BoldRun> runs;
};

void PrintTo(const RichCase& c, std::ostream* os) { *os << c.name; }

class RichTextCases : public ::testing::TestWithParam<RichCase> {};

TEST_P(RichTextCases, GivesFinalTextAndRuns) {
    const RichCase& c = GetParam();
    const RichText r = BuildRichText(c.in);
    EXPECT_EQ(r.text, c.text) << c.name;
    EXPECT_EQ(r.runs, c.runs) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, RichTextCases,
    ::testing::Values(RichCase{"only b bold, lone opener dropped", "a<B>b</B>c<b>d", "abcd", {{1, 2}}},
                      RichCase{"closer before opener: nothing bold", "x</B>y<B>z</B>", "xyz", {}},
                      RichCase{"lower-case markers", "<b>bold</b> plain", "bold plain", {{0, 4}}},
                      RichCase{"two runs", "<B>a</B>-<B>b</B>", "a-b", {{0, 1}, {2, 3}}},
                      // A line break is CR LF and counts two characters.
                      RichCase{"offsets after a line break", "x<P><B>y</B>", "x\r\ny", {{3, 4}}},
                      // The heading of owner mode 0: "<<b>" loses its first character.
                      RichCase{"heading", "<<b>ERROR</b><P><P>line<P>", "ERROR\r\n\r\nline\r\n", {{0, 5}}},
                      RichCase{"only a leading <<b> is cut", "x<<b>y</b>", "x<y", {{2, 3}}},
                      RichCase{"<<B> in capitals is not cut", "<<B>y</B>", "<y", {{1, 2}}},
                      // A marker removed later inside an earlier run shifts its end.
                      RichCase{"nested openers", "<B>a<B>b</B>c</B>", "abc", {{0, 2}, {1, 3}}},
                      RichCase{"stray closers removed", "a</B>b</b>", "ab", {}}, RichCase{"empty text", "", "", {}}),
    [](const ::testing::TestParamInfo<RichCase>& info) { return "Case" + std::to_string(info.index); });

}  // namespace
