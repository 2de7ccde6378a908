// Unit tests of the pure text, number and date helpers of module Utils
// and the shared basics.
#include "base/UtilsText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <string>

using namespace std::string_literals;

namespace {

// ---------------------------------------------------------------------------
// Shared basics
// ---------------------------------------------------------------------------

TEST(UtilsBasics, UpperLowerCaseAsciiOnly) {
    // Only ASCII letters change case; the bytes 0xE9, 0xFF and 0xC9 pass through unchanged.
    EXPECT_EQ(Utils::UpperCase("abcXYZ019-\xe9\xff"), "ABCXYZ019-\xe9\xff");
    EXPECT_EQ(Utils::LowerCase("ABCxyz019-\xc9"), "abcxyz019-\xc9");
    // Works by length: the NUL byte does not end the text.
    EXPECT_EQ(Utils::UpperCase("a\0b"s), "A\0B"s);
    EXPECT_EQ(Utils::UpperChar('q'), 'Q');
    // '{' and '`' sit just past 'z' and just before 'a', so these rows check both ends of the
    // letter range.
    EXPECT_EQ(Utils::UpperChar('{'), '{');
    EXPECT_EQ(Utils::UpperChar('`'), '`');
}

// One input with its expected results from Trim, TrimLeft and TrimRight.
struct TrimCase {
    std::string text;
    std::string both;
    std::string left;
    std::string right;
};

class UtilsTrim : public ::testing::TestWithParam<TrimCase> {};

// Every byte from 0 to 32 counts as blank, NUL included, while 0x7F and 0xA0 do not.
TEST_P(UtilsTrim, RemovesCodes0To32) {
    const TrimCase& c = GetParam();
    EXPECT_EQ(Utils::Trim(c.text), c.both);
    EXPECT_EQ(Utils::TrimLeft(c.text), c.left);
    EXPECT_EQ(Utils::TrimRight(c.text), c.right);
}

INSTANTIATE_TEST_SUITE_P(Table, UtilsTrim,
                         ::testing::Values(TrimCase{"", "", "", ""}, TrimCase{"   ", "", "", ""},
                                           TrimCase{" a b ", "a b", "a b ", " a b"},
                                           TrimCase{"\0\t\r\n\x1f a\x20"s, "a", "a ", "\0\t\r\n\x1f a"s},
                                           TrimCase{"!x!", "!x!", "!x!", "!x!"},  // code 33 stays
                                           TrimCase{"\xa0x\x7f", "\xa0x\x7f", "\xa0x\x7f", "\xa0x\x7f"}));

// Letter case is ignored for ASCII only, and blanks are not trimmed, so a trailing blank makes the
// texts differ.
TEST(UtilsBasics, SameText) {
    EXPECT_TRUE(Utils::SameText("Abc", "aBC"));
    EXPECT_FALSE(Utils::SameText("Abc", "aBC "));
    EXPECT_TRUE(Utils::SameText("", ""));
    EXPECT_FALSE(Utils::SameText("\xe9", "\xc9"));  // not an ASCII letter
}

// One input with the expected success flag and value for both the 32-bit and the 64-bit parser.
struct IntCase {
    std::string text;
    bool ok32;
    int32_t v32;
    bool ok64;
    int64_t v64;
};

class UtilsParseInt : public ::testing::TestWithParam<IntCase> {};

TEST_P(UtilsParseInt, Strict) {
    const IntCase& c = GetParam();
    // Preset to 12345 so that a failed parse can be seen to leave the output as it was.
    int32_t v32 = 12345;
    EXPECT_EQ(Utils::TryParseInt32(c.text, v32), c.ok32) << "'" << c.text << "'";
    EXPECT_EQ(v32, c.ok32 ? c.v32 : 12345) << "'" << c.text << "'";  // untouched on failure
    int64_t v64 = 12345;
    EXPECT_EQ(Utils::TryParseInt64(c.text, v64), c.ok64) << "'" << c.text << "'";
    EXPECT_EQ(v64, c.ok64 ? c.v64 : 12345) << "'" << c.text << "'";
    // The Def variants return their default, -99 here, exactly in the cases where the Try variants
    // fail.
    EXPECT_EQ(Utils::StrToInt32Def(c.text, -99), c.ok32 ? c.v32 : -99);
    EXPECT_EQ(Utils::StrToInt64Def(c.text, -99), c.ok64 ? c.v64 : -99);
}

// The 64-bit limits serve as values and bounds in several tables below.
const int64_t kMin64 = std::numeric_limits<int64_t>::min();
const int64_t kMax64 = std::numeric_limits<int64_t>::max();

// Accepted are one optional sign, leading zeros, "-0" and values up to each type's limit; one past
// the limit fails, and so does any blank, NUL, second sign, hex or "$" prefix, decimal point,
// exponent or thousands separator.
INSTANTIATE_TEST_SUITE_P(
    Table, UtilsParseInt,
    ::testing::Values(
        IntCase{"0", true, 0, true, 0}, IntCase{"42", true, 42, true, 42}, IntCase{"+42", true, 42, true, 42},
        IntCase{"-42", true, -42, true, -42}, IntCase{"007", true, 7, true, 7}, IntCase{"-0", true, 0, true, 0},
        IntCase{"2147483647", true, INT32_MAX, true, INT32_MAX},
        IntCase{"-2147483648", true, INT32_MIN, true, INT32_MIN}, IntCase{"2147483648", false, 0, true, 2147483648LL},
        IntCase{"-2147483649", false, 0, true, -2147483649LL}, IntCase{"9223372036854775807", false, 0, true, kMax64},
        IntCase{"-9223372036854775808", false, 0, true, kMin64}, IntCase{"9223372036854775808", false, 0, false, 0},
        IntCase{"-9223372036854775809", false, 0, false, 0}, IntCase{"99999999999999999999999", false, 0, false, 0},
        IntCase{"", false, 0, false, 0}, IntCase{"+", false, 0, false, 0}, IntCase{"-", false, 0, false, 0},
        IntCase{" 1", false, 0, false, 0}, IntCase{"1 ", false, 0, false, 0}, IntCase{"1\0"s, false, 0, false, 0},
        IntCase{"+-1", false, 0, false, 0}, IntCase{"--1", false, 0, false, 0}, IntCase{"0x10", false, 0, false, 0},
        IntCase{"$10", false, 0, false, 0}, IntCase{"1.0", false, 0, false, 0}, IntCase{"1e3", false, 0, false, 0},
        IntCase{"1,000", false, 0, false, 0}, IntCase{"abc", false, 0, false, 0}));

// ---------------------------------------------------------------------------
// Searching and comparing
// ---------------------------------------------------------------------------

struct PosCase {
    std::string sub;
    std::string text;
    int expected;
};

// PosCI returns the 1-based start of the first match ignoring ASCII case, or 0 when there is none;
// an empty search text is never found.
class UtilsPosCI : public ::testing::TestWithParam<PosCase> {};
TEST_P(UtilsPosCI, Finds) {
    EXPECT_EQ(Utils::PosCI(GetParam().sub, GetParam().text), GetParam().expected)
        << "sub='" << GetParam().sub << "' text='" << GetParam().text << "'";
}
INSTANTIATE_TEST_SUITE_P(Table, UtilsPosCI,
                         ::testing::Values(PosCase{"abc", "xxABCxx", 3}, PosCase{"ABC", "abc", 1},
                                           PosCase{"", "abc", 0}, PosCase{"a", "", 0}, PosCase{"abcd", "abc", 0},
                                           PosCase{"\xe9", "\xc9", 0}, PosCase{"b", "abab", 2}));

// LastPos is case-sensitive and returns where the last match starts: "C:\Windows\system32" is 19
// bytes long and "32" ends it, so it starts at 18.
class UtilsLastPos : public ::testing::TestWithParam<PosCase> {};
TEST_P(UtilsLastPos, Finds) {
    EXPECT_EQ(Utils::LastPos(GetParam().sub, GetParam().text), GetParam().expected)
        << "sub='" << GetParam().sub << "' text='" << GetParam().text << "'";
}
INSTANTIATE_TEST_SUITE_P(Table, UtilsLastPos,
                         ::testing::Values(PosCase{"32", "C:\\Windows\\system32", 18}, PosCase{"a", "banana", 6},
                                           PosCase{"ana", "banana", 4}, PosCase{"x", "banana", 0},
                                           PosCase{"", "banana", 0}, PosCase{"A", "banana", 0},
                                           PosCase{"banana", "banana", 1}));

// The result is one more than the number of bytes after the last match: "n" in "banana" has 1 byte
// after it, giving 2; a text that is not found, or an empty one, gives 0.
class UtilsPosFromEndCI : public ::testing::TestWithParam<PosCase> {};
TEST_P(UtilsPosFromEndCI, Measures) {
    EXPECT_EQ(Utils::PosFromEndCI(GetParam().sub, GetParam().text), GetParam().expected)
        << "sub='" << GetParam().sub << "' text='" << GetParam().text << "'";
}
INSTANTIATE_TEST_SUITE_P(Table, UtilsPosFromEndCI,
                         ::testing::Values(PosCase{"EXE", "setup.exe", 1},    // ends the text
                                           PosCase{"setup", "SETUP.exe", 5},  // 4 characters follow
                                           PosCase{"N", "banana", 2}, PosCase{"A", "banana", 1}, PosCase{"x", "abc", 0},
                                           PosCase{"", "abc", 0}));

// The search text, the text, the 1-based start and the case flag, with the expected position.
struct PosExCase {
    std::string sub;
    std::string text;
    int from;
    bool ignoreCase;
    int expected;
};

class UtilsPosEx : public ::testing::TestWithParam<PosExCase> {};
TEST_P(UtilsPosEx, Finds) {
    const PosExCase& c = GetParam();
    EXPECT_EQ(Utils::PosEx(c.sub, c.text, c.from, c.ignoreCase), c.expected)
        << "sub='" << c.sub << "' text='" << c.text << "' from=" << c.from;
    // With ignoreCase set, the separate PosExCI must agree with PosEx.
    if (c.ignoreCase) {
        EXPECT_EQ(Utils::PosExCI(c.sub, c.text, c.from), c.expected);
    }
}
// from is a 1-based start: values below 1 act as 1, from 6 still finds the last byte of "banana",
// and from 7 lies past its 6 bytes and gives 0; "nan" from 4 fails because only "ana" starts
// there.
INSTANTIATE_TEST_SUITE_P(Table, UtilsPosEx,
                         ::testing::Values(PosExCase{"a", "banana", 1, false, 2}, PosExCase{"a", "banana", 2, false, 2},
                                           PosExCase{"a", "banana", 3, false, 4}, PosExCase{"a", "banana", 0, false, 2},
                                           PosExCase{"a", "banana", -5, false, 2},
                                           PosExCase{"a", "banana", 6, false, 6},
                                           PosExCase{"a", "banana", 7, false, 0},  // beyond the length
                                           PosExCase{"A", "banana", 3, true, 4}, PosExCase{"A", "banana", 3, false, 0},
                                           PosExCase{"NA", "banana", 4, true, 5}, PosExCase{"", "banana", 1, false, 0},
                                           PosExCase{"a", "", 1, false, 0}, PosExCase{"nan", "banana", 4, false, 0}));

struct AffixCase {
    std::string affix;
    std::string text;
    bool ignoreCase;
    bool expected;
};

// An empty prefix never matches, not even on empty text, while EndsWith below treats an empty
// suffix as matching.
class UtilsStartsWith : public ::testing::TestWithParam<AffixCase> {};
TEST_P(UtilsStartsWith, Tests) {
    const AffixCase& c = GetParam();
    EXPECT_EQ(Utils::StartsWith(c.affix, c.text, c.ignoreCase), c.expected)
        << "prefix='" << c.affix << "' text='" << c.text << "'";
}
INSTANTIATE_TEST_SUITE_P(Table, UtilsStartsWith,
                         ::testing::Values(AffixCase{"", "abc", false, false}, AffixCase{"", "", true, false},
                                           AffixCase{"ab", "abc", false, true}, AffixCase{"AB", "abc", false, false},
                                           AffixCase{"AB", "abc", true, true}, AffixCase{"abcd", "abc", true, false},
                                           AffixCase{"abc", "abc", false, true}, AffixCase{"b", "abc", false, false}));

// An empty suffix always matches; a suffix longer than the text never does.
class UtilsEndsWith : public ::testing::TestWithParam<AffixCase> {};
TEST_P(UtilsEndsWith, Tests) {
    const AffixCase& c = GetParam();
    EXPECT_EQ(Utils::EndsWith(c.affix, c.text, c.ignoreCase), c.expected)
        << "suffix='" << c.affix << "' text='" << c.text << "'";
}
INSTANTIATE_TEST_SUITE_P(Table, UtilsEndsWith,
                         ::testing::Values(AffixCase{"", "abc", false, true}, AffixCase{"c", "abc", false, true},
                                           AffixCase{".EXE", "a.exe", true, true},
                                           AffixCase{".EXE", "a.exe", false, false},
                                           AffixCase{"abcd", "bcd", true, false}, AffixCase{"b", "abc", false, false},
                                           AffixCase{"abc", "abc", false, true}));

// Both sides are trimmed of codes 0 to 32 before a case-insensitive compare, so all-blank text
// equals empty text; blanks inside still count.
TEST(UtilsCompare, SameTextTrim) {
    EXPECT_TRUE(Utils::SameTextTrim(" Ab\t", "aB"));
    EXPECT_TRUE(Utils::SameTextTrim("", "  \r\n"));
    EXPECT_FALSE(Utils::SameTextTrim("a b", "ab"));
    EXPECT_FALSE(Utils::SameTextTrim("a", "b"));
}

// ---------------------------------------------------------------------------
// Splitting and changing
// ---------------------------------------------------------------------------

TEST(UtilsSplit, BeforeAfter) {
    // Before and After split at the first occurrence; a missing separator gives the default, while
    // a separator at either end gives an empty part, not the default.
    EXPECT_EQ(Utils::Before("key=value", "=", "d"), "key");
    EXPECT_EQ(Utils::After("key=value", "=", "d"), "value");
    EXPECT_EQ(Utils::Before("key", "=", "d"), "d");
    EXPECT_EQ(Utils::After("key", "=", "d"), "d");
    EXPECT_EQ(Utils::Before("a=b=c", "=", "d"), "a");
    EXPECT_EQ(Utils::After("a=b=c", "=", "d"), "b=c");
    EXPECT_EQ(Utils::Before("=x", "=", "d"), "");
    EXPECT_EQ(Utils::After("x=", "=", "d"), "");
    // A separator of several characters is matched as a whole.
    EXPECT_EQ(Utils::Before("a::b", "::", "d"), "a");
    EXPECT_EQ(Utils::After("a::b", "::", "d"), "b");
    EXPECT_EQ(Utils::Before("abc", "", "d"), "d");  // empty separator never occurs
    EXPECT_EQ(Utils::After("abc", "", "d"), "d");
}

// first and last are 1-based occurrence numbers; going by the table, first alone (last 0) picks
// only that occurrence, a first of 0 or below starts at the first occurrence, both 0 or below pick
// all, a last beyond the count runs to the end, and first above last picks none.
struct ReplaceCase {
    std::string text;
    std::string oldText;
    std::string newText;
    int first;
    int last;
    bool ci;
    std::string expected;
};

class UtilsReplace : public ::testing::TestWithParam<ReplaceCase> {};
// ci selects ReplaceCI, otherwise the case-sensitive Replace runs over the same table.
TEST_P(UtilsReplace, Replaces) {
    const ReplaceCase& c = GetParam();
    const std::string r = c.ci ? Utils::ReplaceCI(c.text, c.oldText, c.newText, c.first, c.last)
                               : Utils::Replace(c.text, c.oldText, c.newText, c.first, c.last);
    EXPECT_EQ(r, c.expected) << "text='" << c.text << "' old='" << c.oldText << "' new='" << c.newText
                             << "' first=" << c.first << " last=" << c.last << " ci=" << c.ci;
}
// Trace of a deletion: "aabb" loses the "ab" at position 2, its two sides join to "ab", which
// matches again and goes too, giving empty text. For "xaaa" the first "aa" at position 2 becomes
// "b", and the "a" left over has no second match. In "%1 %12" both "%1" are replaced, including
// the one inside "%12".
INSTANTIATE_TEST_SUITE_P(
    Table, UtilsReplace,
    ::testing::Values(
        // Edge cases: a range of occurrences, overlaps, a replacement containing the searched text.
        ReplaceCase{"a.b.c.d", ".", "-", 2, 3, false, "a.b-c-d"},
        ReplaceCase{"a.b.c.d", ".", "-", 2, 0, false, "a.b-c.d"},
        ReplaceCase{"a.b.c.d", ".", "-", 0, 2, false, "a-b-c.d"},
        ReplaceCase{"One one ONE", "one", "1", 0, 0, true, "1 1 1"},
        ReplaceCase{"One one ONE", "one", "1", 0, 0, false, "One 1 ONE"},
        ReplaceCase{"aa", "a", "aa", 0, 0, false, "aaaa"},  // inserted text never rescanned
        // Ranges.
        ReplaceCase{"a.b.c.d", ".", "-", 0, 0, false, "a-b-c-d"},
        ReplaceCase{"a.b.c.d", ".", "-", -1, -1, false, "a-b-c-d"},
        ReplaceCase{"a.b.c.d", ".", "-", 1, 0, false, "a-b.c.d"},
        ReplaceCase{"a.b.c.d", ".", "-", 3, 0, false, "a.b.c-d"},
        ReplaceCase{"a.b.c.d", ".", "-", 4, 0, false, "a.b.c.d"},  // no 4th occurrence
        ReplaceCase{"a.b.c.d", ".", "-", 3, 2, false, "a.b.c.d"},  // first > last
        ReplaceCase{"a.b.c.d", ".", "-", 2, 9, false, "a.b-c-d"},
        // Lengths differ: skipped occurrences keep copy and result aligned.
        ReplaceCase{"a.b.c.d", ".", "--", 2, 0, false, "a.b--c.d"},
        ReplaceCase{"a.b.c.d", ".", "--", 2, 3, false, "a.b--c--d"},
        ReplaceCase{"a..b..c", "..", "", 2, 0, false, "a..bc"}, ReplaceCase{"a.b.c.d", ".", "", 0, 0, false, "abcd"},
        ReplaceCase{"abab", "ab", "ba", 0, 0, false, "baba"},
        ReplaceCase{"xaaa", "aa", "b", 0, 0, false, "xba"},  // non-overlapping, left to right
        ReplaceCase{"%1 %12", "%1", "%12", 0, 0, false, "%12 %122"},
        // Deletion: both sides join in the search copy and may match again.
        ReplaceCase{"aabb", "ab", "", 0, 0, false, ""}, ReplaceCase{"aabb", "ab", "", 1, 1, false, "ab"},
        ReplaceCase{"ab.ab", "ab", "", 2, 0, false, "ab."},
        // Nothing to do.
        ReplaceCase{"abc", "", "x", 0, 0, false, "abc"}, ReplaceCase{"abc", "d", "x", 0, 0, false, "abc"},
        ReplaceCase{"", "a", "x", 0, 0, false, ""},
        // Case-insensitive: unchanged parts keep their case.
        ReplaceCase{"Hello HELLO", "hello", "Bye", 2, 0, true, "Hello Bye"},
        ReplaceCase{"aXbxc", "x", "-", 0, 0, true, "a-b-c"},
        ReplaceCase{"C:\\Prog\\<InstallDir>\\x", "<installdir>", "D:\\App", 0, 0, true, "C:\\Prog\\D:\\App\\x"},
        ReplaceCase{"\xe9\xc9", "\xe9", "e", 0, 0, true, "e\xc9"},  // only ASCII letters fold
        // NUL bytes are ordinary characters.
        ReplaceCase{"a\0b\0c"s, "\0"s, "-", 0, 0, false, "a-b-c"},
        ReplaceCase{"a-b"s, "-", "\0"s, 0, 0, false, "a\0b"s},
        ReplaceCase{"\0\0\0"s, "\0\0"s, "x", 0, 0, false, "x\0"s}));

// One text, the searched and the new text, and the expected result.
struct RepeatCase {
    std::string text;
    std::string oldText;
    std::string newText;
    std::string expected;
};

class UtilsReplaceRepeat : public ::testing::TestWithParam<RepeatCase> {};
// ReplaceRepeat replaces again until no match is left: "||||" becomes "||" and then "|", and "bba"
// becomes "bab" and then "abb". When the new text contains the old one, as "ba" contains "a", the
// text comes back unchanged, since repeating would never end.
TEST_P(UtilsReplaceRepeat, Repeats) {
    const RepeatCase& c = GetParam();
    EXPECT_EQ(Utils::ReplaceRepeat(c.text, c.oldText, c.newText), c.expected)
        << "text='" << c.text << "' old='" << c.oldText << "' new='" << c.newText << "'";
}
INSTANTIATE_TEST_SUITE_P(Table, UtilsReplaceRepeat,
                         ::testing::Values(RepeatCase{"aaa", "a", "ba", "aaa"},  // new contains old
                                           RepeatCase{"a   =", " =", "=", "a="},
                                           RepeatCase{"a = b  =c", " =", "=", "a= b=c"},
                                           RepeatCase{"||||", "||", "|", "|"}, RepeatCase{"aabb", "ab", "", ""},
                                           RepeatCase{"bba", "ba", "ab", "abb"}, RepeatCase{"x", "y", "z", "x"},
                                           RepeatCase{"abc", "", "x", "abc"}, RepeatCase{"", "a", "b", ""},
                                           RepeatCase{"abc", "abc", "", ""}));

// ReplaceChar changes every match, NUL included, and Reverse works byte by byte over the full
// length, so NUL bytes move like any other.
TEST(UtilsChange, ReplaceCharAndReverse) {
    EXPECT_EQ(Utils::ReplaceChar("a/b/c", '/', '\\'), "a\\b\\c");
    EXPECT_EQ(Utils::ReplaceChar("abc", 'x', 'y'), "abc");
    EXPECT_EQ(Utils::ReplaceChar("a\0b"s, '\0', '|'), "a|b");
    EXPECT_EQ(Utils::ReplaceChar("", 'a', 'b'), "");
    EXPECT_EQ(Utils::Reverse("abc"), "cba");
    EXPECT_EQ(Utils::Reverse(""), "");
    EXPECT_EQ(Utils::Reverse("a\0b"s), "b\0a"s);
}

// ---------------------------------------------------------------------------
// Quoting
// ---------------------------------------------------------------------------

struct StripCase {
    // The text, the character to strip and the two flags, with the expected result.
    std::string text;
    char c;
    bool any;
    bool once;
    std::string expected;
};

class UtilsStripChar : public ::testing::TestWithParam<StripCase> {};
// any lets the character be stripped at one end alone, otherwise it must be at both ends, and a
// lone character counts as both. once removes a single pair, while without it stripping repeats:
// two pairs of quotes around abc leave one pair with once and none without. Characters inside
// stay.
TEST_P(UtilsStripChar, Strips) {
    const StripCase& c = GetParam();
    EXPECT_EQ(Utils::StripChar(c.text, c.c, c.any, c.once), c.expected)
        << "text='" << c.text << "' any=" << c.any << " once=" << c.once;
}
INSTANTIATE_TEST_SUITE_P(
    Table, UtilsStripChar,
    ::testing::Values(StripCase{"\"", '"', false, false, ""}, StripCase{"\"", '"', true, true, ""},
                      StripCase{"\"\"", '"', false, false, ""}, StripCase{"\"\"", '"', false, true, ""},
                      StripCase{"\"abc\"", '"', false, false, "abc"},
                      StripCase{"\"abc", '"', false, false, "\"abc"},  // not both ends
                      StripCase{"\"abc", '"', true, false, "abc"}, StripCase{"abc\"", '"', true, false, "abc"},
                      StripCase{"\"\"abc\"\"", '"', false, false, "abc"},
                      StripCase{"\"\"abc\"\"", '"', false, true, "\"abc\""},
                      StripCase{"\"\"\"", '"', false, true, "\""}, StripCase{"\"\"\"", '"', false, false, ""},
                      StripCase{"a", '"', true, false, "a"}, StripCase{"", '"', true, false, ""},
                      StripCase{"abc", '"', true, false, "abc"}, StripCase{"'x'", '\'', false, false, "x"},
                      StripCase{"\"a\"b\"", '"', false, false, "a\"b"}));

TEST(UtilsQuote, UnquoteQuoteQuoteWith) {
    // Unquote trims blanks first; its flag lets a quote at one end alone be removed.
    EXPECT_EQ(Utils::Unquote("  \"abc\"  ", false), "abc");
    EXPECT_EQ(Utils::Unquote("\"abc", false), "\"abc");
    EXPECT_EQ(Utils::Unquote("\"abc", true), "abc");
    EXPECT_EQ(Utils::Unquote("\"", false), "");
    EXPECT_EQ(Utils::Unquote("abc", false), "abc");

    EXPECT_EQ(Utils::Quote("abc"), "\"abc\"");
    // Quote trims and removes existing quotes before wrapping, so quoted or half-quoted text is
    // not quoted twice, and empty text becomes a pair of quotes.
    EXPECT_EQ(Utils::Quote("\"abc\""), "\"abc\"");
    EXPECT_EQ(Utils::Quote(" \"abc "), "\"abc\"");
    EXPECT_EQ(Utils::Quote("C:\\Program Files\\x.exe"), "\"C:\\Program Files\\x.exe\"");
    EXPECT_EQ(Utils::Quote(""), "\"\"");

    // QuoteWith's flag decides whether existing quote characters are stripped first; with false
    // the text is wrapped as it is, so the quotes end up doubled.
    EXPECT_EQ(Utils::QuoteWith("abc", '\'', false), "'abc'");
    EXPECT_EQ(Utils::QuoteWith("'abc'", '\'', false), "''abc''");
    EXPECT_EQ(Utils::QuoteWith("'abc'", '\'', true), "'abc'");
    EXPECT_EQ(Utils::QuoteWith("abc'", '\'', true), "'abc'");
    EXPECT_EQ(Utils::QuoteWith("", '|', true), "||");
}

// ---------------------------------------------------------------------------
// Numbers
// ---------------------------------------------------------------------------

struct PadCase {
    // The text, the width and the fill character, with the expected result.
    std::string text;
    int width;
    char c;
    std::string expected;
};

class UtilsPadLeft : public ::testing::TestWithParam<PadCase> {};
// A positive width pads on the left with the fill character up to that width and never cuts. A
// negative width pads the same way to its absolute value but cuts longer text to one byte less and
// adds ".": "123456" at -4 gives "123.". Widths -1 and 0 leave the text as it is.
TEST_P(UtilsPadLeft, Pads) {
    const PadCase& c = GetParam();
    EXPECT_EQ(Utils::PadLeft(c.text, c.width, c.c), c.expected) << "text='" << c.text << "' width=" << c.width;
}
INSTANTIATE_TEST_SUITE_P(Table, UtilsPadLeft,
                         ::testing::Values(PadCase{"9876", 5, ' ', " 9876"}, PadCase{"9876", 4, ' ', "9876"},
                                           PadCase{"9876", 3, ' ', "9876"},  // longer: unchanged
                                           PadCase{"9876", -3, ' ', "98."},  // cut to width-1 + "."
                                           PadCase{"123456", -4, ' ', "123."}, PadCase{"9876", -4, ' ', "9876"},
                                           PadCase{"9876", -6, '*', "**9876"}, PadCase{"12", -1, ' ', "12"},
                                           PadCase{"12", -2, ' ', "12"}, PadCase{"", 3, '*', "***"},
                                           PadCase{"12", 0, ' ', "12"}, PadCase{"1234", 5, ' ', " 1234"}));

TEST(UtilsNumbers, ZeroPad) {
    // A width at or below the length leaves the text unchanged, and a negative width pads nothing.
    EXPECT_EQ(Utils::ZeroPad("7", 3), "007");
    EXPECT_EQ(Utils::ZeroPad("1234", 3), "1234");
    EXPECT_EQ(Utils::ZeroPad("", 2), "00");
    EXPECT_EQ(Utils::ZeroPad("5", -2), "5");
    EXPECT_EQ(Utils::ZeroPadInt(7, 2), "07");
    EXPECT_EQ(Utils::ZeroPadInt(456, 2), "456");
    EXPECT_EQ(Utils::ZeroPadInt(2, 3), "002");  // part file numbering
    EXPECT_EQ(Utils::ZeroPadInt(0, 0), "0");
    // ZeroPadInt pads the decimal text including its sign, so -5 at width 3 becomes "0-5".
    EXPECT_EQ(Utils::ZeroPadInt(-5, 3), "0-5");
    EXPECT_EQ(Utils::ZeroPadInt(kMax64, 2), "9223372036854775807");
}

TEST(UtilsNumbers, BoolsAndIfThen) {
    // BoolText gives upper-case words and BoolDigit a single digit; IfThen returns one of its two
    // values, shown for texts, 32-bit and 64-bit numbers.
    EXPECT_EQ(Utils::BoolText(true), "TRUE");
    EXPECT_EQ(Utils::BoolText(false), "FALSE");
    EXPECT_EQ(Utils::BoolDigit(true), "1");
    EXPECT_EQ(Utils::BoolDigit(false), "0");
    EXPECT_EQ("X_ExeIsRunning=" + Utils::BoolText(false), "X_ExeIsRunning=FALSE");
    EXPECT_EQ(Utils::IfThen(true, std::string("a"), std::string("b")), "a");
    EXPECT_EQ(Utils::IfThen(false, "a", "b"), "b");
    EXPECT_EQ(Utils::IfThen(true, int32_t(1), int32_t(2)), 1);
    EXPECT_EQ(Utils::IfThen(false, int32_t(1), int32_t(2)), 2);
    EXPECT_EQ(Utils::IfThen(true, kMax64, int64_t(0)), kMax64);
    EXPECT_EQ(Utils::IfThen(false, kMax64, kMin64), kMin64);
}

// The value, the lower and the upper bound, and the expected result.
struct RangeCase {
    int64_t value;
    int64_t low;
    int64_t high;
    int64_t expected;
};

class UtilsEnsureRange : public ::testing::TestWithParam<RangeCase> {};
// The rows include the 64-bit limits as value and bounds, so the check covers the extreme ends of
// the range as well.
TEST_P(UtilsEnsureRange, Clamps) {
    const RangeCase& c = GetParam();
    EXPECT_EQ(Utils::EnsureRange(c.value, c.low, c.high), c.expected);
}
INSTANTIATE_TEST_SUITE_P(Table, UtilsEnsureRange,
                         ::testing::Values(RangeCase{5, 1, 10, 5}, RangeCase{-5, 1, 10, 1}, RangeCase{50, 1, 10, 10},
                                           RangeCase{1, 1, 10, 1}, RangeCase{10, 1, 10, 10},
                                           RangeCase{3, 5, 1, 1},  // low > high: high wins
                                           RangeCase{kMin64, kMin64, kMax64, kMin64}, RangeCase{kMax64, 0, 100, 100}));

TEST(UtilsNumbers, MinMax) {
    EXPECT_EQ(Utils::Min(1, 2), 1);
    EXPECT_EQ(Utils::Min(-1, -2), -2);
    EXPECT_EQ(Utils::Max(1, 2), 2);
    EXPECT_EQ(Utils::Max(kMin64, kMax64), kMax64);
    // Min takes an int64_t and an int together and returns the int's value.
    EXPECT_EQ(Utils::Min(int64_t(5000000000), 3), 3);
}

// The value, the number of decimals and the separator character, with the expected text.
struct FloatCase {
    double value;
    int digits;
    char separator;
    std::string expected;
};

class UtilsFloatFixed : public ::testing::TestWithParam<FloatCase> {};
// FloatFixed writes fixed-point text with digits decimals after the separator, with no exponent
// and no thousands separators; digits below 0 act as 0 and above 18 as 18. A result that rounds to
// zero has no minus sign, and NaN and the infinities give "NAN", "INF" and "-INF".
TEST_P(UtilsFloatFixed, Formats) {
    const FloatCase& c = GetParam();
    EXPECT_EQ(Utils::FloatFixed(c.value, c.digits, c.separator), c.expected)
        << "value=" << c.value << " digits=" << c.digits;
}
// 0.0625 and 0.125 are exact binary halves at the cut digit and round up to 0.063 and 0.13, while
// 1.005 is stored just below and rounds down; 9.9996 and 999.5 carry into an extra digit.
INSTANTIATE_TEST_SUITE_P(
    Table, UtilsFloatFixed,
    ::testing::Values(FloatCase{1.5, 2, '.', "1.50"}, FloatCase{1234.5678, 2, ',', "1234,57"},
                      FloatCase{1234567.891, 1, '.', "1234567.9"},                         // no thousands separators
                      FloatCase{0.0, 3, '.', "0.000"}, FloatCase{-0.001, 2, '.', "0.00"},  // no "-0.00"
                      FloatCase{-0.0, 1, '.', "0.0"}, FloatCase{-1.26, 1, '.', "-1.3"}, FloatCase{10.5, 1, '.', "10.5"},
                      FloatCase{0.123456, 3, '.', "0.123"}, FloatCase{2.0 / 3.0, 2, '.', "0.67"},
                      FloatCase{1e6, 0, ',', "1000000"}, FloatCase{123.456, -1, '.', "123"},  // negative digits: 0
                      FloatCase{1.0, 25, '.', "1.000000000000000000"},                        // clamped to 18
                      FloatCase{1e20, 0, '.', "100000000000000000000"},
                      // Rounding: half away from zero on the exact binary value.
                      FloatCase{2.5, 0, '.', "3"}, FloatCase{-2.5, 0, '.', "-3"}, FloatCase{0.5, 0, '.', "1"},
                      FloatCase{0.4, 0, '.', "0"}, FloatCase{-0.4, 0, '.', "0"},
                      FloatCase{0.0625, 3, '.', "0.063"},  // 65536 bytes in megabytes
                      FloatCase{0.125, 2, '.', "0.13"},
                      FloatCase{1.005, 2, '.', "1.00"},      // the double is 1.00499999999999989...
                      FloatCase{-0.0005, 3, '.', "-0.001"},  // the double is just above 0.0005
                      FloatCase{9.9996, 3, '.', "10.000"},   // carry into a new digit
                      FloatCase{-99.96, 1, ',', "-100,0"}, FloatCase{999.5, 0, '.', "1000"},
                      FloatCase{5e-324, 18, '.', "0.000000000000000000"}, FloatCase{std::nan(""), 2, '.', "NAN"},
                      FloatCase{std::numeric_limits<double>::infinity(), 2, '.', "INF"},
                      FloatCase{-std::numeric_limits<double>::infinity(), 2, '.', "-INF"}));

// The largest double is about 1.797e308, so its integer part has 309 digits; with "." and 18
// decimals that is 328 bytes, and the negative one with no decimals is 1 + 309 = 310.
TEST(UtilsFloatFixed, LargestDouble) {
    const std::string s = Utils::FloatFixed(std::numeric_limits<double>::max(), 18, '.');
    EXPECT_EQ(s.size(), 309u + 1u + 18u);
    EXPECT_EQ(s.substr(0, 5), "17976");
    const std::string n = Utils::FloatFixed(-std::numeric_limits<double>::max(), 0, '.');
    EXPECT_EQ(n.size(), 310u);
    EXPECT_EQ(n[0], '-');
}

// The same seed gives the same text; both bounds are inclusive, equal bounds give that value, and
// swapped bounds still give a value between them.
TEST(UtilsRandom, SeededIsDeterministicAndInRange) {
    EXPECT_EQ(Utils::RandomTextSeeded(0, 99998, 42), Utils::RandomTextSeeded(0, 99998, 42));
    for (uint64_t seed = 0; seed < 500; ++seed) {
        const int64_t v = std::stoll(Utils::RandomTextSeeded(10000, 100000, seed));
        EXPECT_GE(v, 10000);
        EXPECT_LE(v, 100000);
    }
    EXPECT_EQ(Utils::RandomTextSeeded(5, 5, 1), "5");
    EXPECT_EQ(Utils::RandomTextSeeded(-3, -3, 1), "-3");
    const int64_t swapped = std::stoll(Utils::RandomTextSeeded(10, 1, 7));
    EXPECT_GE(swapped, 1);
    EXPECT_LE(swapped, 10);
    // The whole 64-bit range is allowed.
    EXPECT_FALSE(Utils::RandomTextSeeded(kMin64, kMax64, 3).empty());
}

// 400 draws over the four values 1 to 4 are expected to reach each of them, and 50 draws over
// 99999 values are expected to give more than 40 different results.
TEST(UtilsRandom, ClockSeededCoversTheRange) {
    std::set<std::string> seen;
    for (int i = 0; i < 400; ++i) {
        const std::string s = Utils::RandomText(1, 4);
        const int64_t v = std::stoll(s);
        EXPECT_GE(v, 1);
        EXPECT_LE(v, 4);
        seen.insert(s);
    }
    EXPECT_EQ(seen.size(), 4u);  // both bounds are reachable (inclusive)
    std::set<std::string> many;
    for (int i = 0; i < 50; ++i) many.insert(Utils::RandomText(0, 99998));
    EXPECT_GT(many.size(), 40u);  // reseeding per call still gives varied values
}

// The text, the base and the expected value.
struct ParseBaseCase {
    std::string text;
    int base;
    int64_t expected;
};

class UtilsParseIntBase : public ::testing::TestWithParam<ParseBaseCase> {};
// ParseIntBase trims, then reads the digits 0 to 9 and letters in either case; unreadable text,
// base 1 or base 17 give -1, and so does "-1" itself, so -1 cannot tell an error from a value.
// Empty or all-blank text gives 0. The value wraps in 64 bits: 16 "F" give -1, and "1" followed by
// 16 zeros shifts out to 0.
TEST_P(UtilsParseIntBase, Parses) {
    const ParseBaseCase& c = GetParam();
    EXPECT_EQ(Utils::ParseIntBase(c.text, c.base), c.expected) << "text='" << c.text << "' base=" << c.base;
}
INSTANTIATE_TEST_SUITE_P(
    Table, UtilsParseIntBase,
    ::testing::Values(ParseBaseCase{"1f", 16, 31}, ParseBaseCase{"1G", 16, -1}, ParseBaseCase{"101", 2, 5},
                      ParseBaseCase{"  ff\t", 16, 255}, ParseBaseCase{"", 16, 0}, ParseBaseCase{"   ", 16, 0},
                      ParseBaseCase{"777", 8, 511}, ParseBaseCase{"9", 8, 9},  // digit not checked against base
                      ParseBaseCase{"12", 10, 12}, ParseBaseCase{"-1", 10, -1}, ParseBaseCase{"1 2", 10, -1},
                      ParseBaseCase{"0x1f", 16, -1},  // prefix only in ParseHex
                      ParseBaseCase{"12", 1, -1}, ParseBaseCase{"12", 17, -1},
                      ParseBaseCase{"7FFFFFFFFFFFFFFF", 16, kMax64},
                      ParseBaseCase{"FFFFFFFFFFFFFFFF", 16, -1},  // wraps
                      ParseBaseCase{"10000000000000000", 16, 0}));

struct ParseHexCase {
    std::string text;
    int64_t expected;
};

class UtilsParseHex : public ::testing::TestWithParam<ParseHexCase> {};
// ParseHex trims and drops one leading "0x" or "0X" before reading hex: "0x" alone gives 0, and
// "x1" and "0x0x1" give -1.
TEST_P(UtilsParseHex, Parses) {
    EXPECT_EQ(Utils::ParseHex(GetParam().text), GetParam().expected) << "text='" << GetParam().text << "'";
}
INSTANTIATE_TEST_SUITE_P(Table, UtilsParseHex,
                         ::testing::Values(ParseHexCase{"0x1f", 31}, ParseHexCase{"0X1F", 31}, ParseHexCase{"1f", 31},
                                           ParseHexCase{"0x", 0}, ParseHexCase{" 0x10 ", 16},
                                           ParseHexCase{"0x0x1", -1},  // only one prefix removed
                                           ParseHexCase{"x1", -1}, ParseHexCase{"0", 0}, ParseHexCase{"00ff", 255},
                                           ParseHexCase{"0xDEADBEEF", 3735928559LL}));

// ---------------------------------------------------------------------------
// Dates
// ---------------------------------------------------------------------------

Utils::DateTimeFields Fields(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    // Time parts default to 0, so Fields(y, mo, d) means midnight of that day.
    Utils::DateTimeFields t;
    t.year = y;
    t.month = mo;
    t.day = d;
    t.hour = h;
    t.minute = mi;
    t.second = s;
    t.millisecond = ms;
    return t;
}

// The fields, their seconds count and the two formatted texts expected for both.
struct DateCase {
    Utils::DateTimeFields fields;
    int64_t seconds;
    std::string dateMon;
    std::string dateMonTime;
};

class UtilsDates : public ::testing::TestWithParam<DateCase> {};
// Seconds count from 30-DEC-1899 00:00:00, which is 0; the back conversion always yields
// millisecond 0, and both Format overloads, from fields and from seconds, must give the same text.
TEST_P(UtilsDates, ConvertAndFormat) {
    const DateCase& c = GetParam();
    EXPECT_EQ(Utils::FieldsToAgentSeconds(c.fields), c.seconds);
    const Utils::DateTimeFields back = Utils::AgentSecondsToFields(c.seconds);
    EXPECT_EQ(back.year, c.fields.year);
    EXPECT_EQ(back.month, c.fields.month);
    EXPECT_EQ(back.day, c.fields.day);
    EXPECT_EQ(back.hour, c.fields.hour);
    EXPECT_EQ(back.minute, c.fields.minute);
    EXPECT_EQ(back.second, c.fields.second);
    EXPECT_EQ(back.millisecond, 0);
    EXPECT_EQ(Utils::FormatDateMon(c.fields), c.dateMon);
    EXPECT_EQ(Utils::FormatDateMon(c.seconds), c.dateMon);
    EXPECT_EQ(Utils::FormatDateMonTime(c.fields), c.dateMonTime);
    EXPECT_EQ(Utils::FormatDateMonTime(c.seconds), c.dateMonTime);
}
// Worked day numbers: 01-MAR-1900 is 2 days of December 1899 plus 31 + 28 = 61; 2024-03-05
// 14:03:07 is day 45356 plus 14*3600 + 3*60 + 7 = 50587 seconds. Instants before the start are
// negative, so one second earlier is -1 on 29-DEC-1899. The rows span 0001 to 9999.
INSTANTIATE_TEST_SUITE_P(
    Table, UtilsDates,
    ::testing::Values(
        DateCase{Fields(2024, 3, 5, 14, 3, 7), 3918808987LL, "05-MAR-2024", "05-MAR-2024 14:03:07"},
        DateCase{Fields(1899, 12, 30), 0, "30-DEC-1899", "30-DEC-1899 00:00:00"},
        DateCase{Fields(1899, 12, 31), 86400, "31-DEC-1899", "31-DEC-1899 00:00:00"},
        DateCase{Fields(1899, 12, 29, 23, 59, 59), -1, "29-DEC-1899", "29-DEC-1899 23:59:59"},
        DateCase{Fields(1970, 1, 1), 25569LL * 86400, "01-JAN-1970", "01-JAN-1970 00:00:00"},
        DateCase{Fields(1900, 3, 1), 61LL * 86400, "01-MAR-1900", "01-MAR-1900 00:00:00"},  // 1900: no Feb 29
        DateCase{Fields(2000, 2, 29, 23, 59, 59), 36585LL * 86400 + 86399, "29-FEB-2000", "29-FEB-2000 23:59:59"},
        DateCase{Fields(1, 1, 1), -693593LL * 86400, "01-JAN-0001", "01-JAN-0001 00:00:00"},
        DateCase{Fields(9999, 12, 31, 23, 59, 59), 2958465LL * 86400 + 86399, "31-DEC-9999", "31-DEC-9999 23:59:59"},
        DateCase{Fields(2024, 11, 9, 9, 8, 0), 45605LL * 86400 + 9 * 3600 + 8 * 60, "09-NOV-2024",
                 "09-NOV-2024 09:08:00"}));

// Milliseconds round to the nearest second with 500 going up, and the carry can reach the next
// day: 23:59:59.500 becomes 86400.
TEST(UtilsDatesExtra, MillisecondsRoundHalfUp) {
    EXPECT_EQ(Utils::FieldsToAgentSeconds(Fields(1899, 12, 30, 0, 0, 10, 499)), 10);
    EXPECT_EQ(Utils::FieldsToAgentSeconds(Fields(1899, 12, 30, 0, 0, 10, 500)), 11);
    EXPECT_EQ(Utils::FieldsToAgentSeconds(Fields(1899, 12, 30, 0, 0, 10, 999)), 11);
    EXPECT_EQ(Utils::FieldsToAgentSeconds(Fields(1899, 12, 30, 23, 59, 59, 500)), 86400);
}

// Fields out of range carry into the next larger one: month 13 is January of the next year, month
// 0 December of the year before, day 0 the last day of the previous month (the 29th in leap year
// 2024), and hour 24 the next day.
TEST(UtilsDatesExtra, OutOfRangeFieldsCarry) {
    EXPECT_EQ(Utils::FieldsToAgentSeconds(Fields(2023, 13, 1)), Utils::FieldsToAgentSeconds(Fields(2024, 1, 1)));
    EXPECT_EQ(Utils::FieldsToAgentSeconds(Fields(2024, 0, 1)), Utils::FieldsToAgentSeconds(Fields(2023, 12, 1)));
    EXPECT_EQ(Utils::FieldsToAgentSeconds(Fields(2024, 3, 0)), Utils::FieldsToAgentSeconds(Fields(2024, 2, 29)));
    EXPECT_EQ(Utils::FieldsToAgentSeconds(Fields(2024, 3, 5, 24)), Utils::FieldsToAgentSeconds(Fields(2024, 3, 6)));
}

// A year below 1000 is padded to four digits, and a five-digit year is written in full.
TEST(UtilsDatesExtra, FormatOddFields) {
    EXPECT_EQ(Utils::FormatDateMon(Fields(2024, 13, 5)), "05--2024");  // no such month: empty abbreviation
    EXPECT_EQ(Utils::FormatDateMon(Fields(999, 1, 2)), "02-JAN-0999");
    EXPECT_EQ(Utils::FormatDateMon(Fields(12345, 6, 7)), "07-JUN-12345");
}

TEST(UtilsDatesExtra, RoundTripManyInstants) {
    // From -5000000000 to 5000000000 in steps of 987654321 covers 11 instants on both sides of the
    // start day.
    for (int64_t s = -5000000000LL; s <= 5000000000LL; s += 987654321LL) {
        EXPECT_EQ(Utils::FieldsToAgentSeconds(Utils::AgentSecondsToFields(s)), s) << s;
    }
    // Every day of a leap year.
    const int64_t start = Utils::FieldsToAgentSeconds(Fields(2024, 1, 1));
    for (int d = 0; d < 366; ++d) {
        // 12345 seconds is 03:25:45, so each day is tested away from midnight.
        const int64_t s = start + d * 86400LL + 12345;
        EXPECT_EQ(Utils::FieldsToAgentSeconds(Utils::AgentSecondsToFields(s)), s);
    }
    // 2024 has 366 days, so 365 days after 1 January is 31 December.
    EXPECT_EQ(Utils::FormatDateMon(start + 365 * 86400LL), "31-DEC-2024");
}

}  // namespace
