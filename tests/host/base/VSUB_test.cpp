// Unit tests of class SUB (module VSUB).
#include "base/VSUB.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

// The doubled leading delimiter makes field 0 empty, so fields 1 to 12 hold JAN to DEC and Count
// gives 13.
const std::string kMonths = "||JAN|FEB|MAR|APR|MAY|JUN|JUL|AUG|SEP|OCT|NOV|DEC|";
// Every one of the ten candidate delimiters of Redelimit.
const std::string kAllCandidates = "|*^!~@#$&\xFF";

// ---------------------------------------------------------------------------
// Count
// ---------------------------------------------------------------------------

struct CountCase {
    std::string list;
    int expected;
};

class SubCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(SubCount, Counts) {
    const CountCase& c = GetParam();
    EXPECT_EQ(SUB::Count(c.list), c.expected) << "list='" << c.list << "'";
}

// A list counts only when it is at least two characters long and starts and ends with the same
// character, which serves as the delimiter; the count is that character's occurrences minus one,
// so "|a||c|" with four bars has three fields, while "|a|b" and "a|b|" count 0.
INSTANTIATE_TEST_SUITE_P(Table, SubCount,
                         ::testing::Values(CountCase{"", 0}, CountCase{"|", 0}, CountCase{"|a|b", 0},
                                           CountCase{"a|b|", 0}, CountCase{"||", 1}, CountCase{"|a||c|", 3},
                                           CountCase{"|a|b|c|", 3}, CountCase{"|||", 2},
                                           CountCase{",x,y,", 2},  // any delimiter
                                           CountCase{"aa", 1},     // a letter as delimiter
                                           CountCase{"\0"s, 0}, CountCase{"\0a\0"s, 1}, CountCase{kMonths, 13}));

// ---------------------------------------------------------------------------
// Get / GetInt
// ---------------------------------------------------------------------------

struct GetCase {
    std::string list;
    int index;
    std::string def;
    std::string expected;
};

class SubGet : public ::testing::TestWithParam<GetCase> {};

TEST_P(SubGet, Gets) {
    const GetCase& c = GetParam();
    EXPECT_EQ(SUB::Get(c.list, c.index, c.def), c.expected) << "list='" << c.list << "' index=" << c.index;
}

// Fields are zero-based and untrimmed; an empty or missing field and any negative index yield the
// default. Get still reads field 0 of "|a|b" though Count is 0, but text after the last delimiter
// is not a field. The s suffix keeps NUL bytes, so "\0a\0" is NUL-delimited and a NUL inside a
// bar-delimited field comes back as content.
INSTANTIATE_TEST_SUITE_P(
    Table, SubGet,
    ::testing::Values(GetCase{"|a||c|", 0, "x", "a"}, GetCase{"|a||c|", 1, "x", "x"},  // empty field -> default
                      GetCase{"|a||c|", 1, "", ""}, GetCase{"|a||c|", 2, "x", "c"},
                      GetCase{"|a||c|", 3, "x", "x"},   // past the end
                      GetCase{"|a||c|", -1, "x", "x"},  // negative index
                      GetCase{"|a|b", 0, "d", "a"},     // not well-formed: still read
                      GetCase{"|a|b", 1, "d", "d"},     // text after last delimiter
                      GetCase{"", 0, "d", "d"}, GetCase{"|", 0, "d", "d"}, GetCase{"||", 0, "d", "d"},
                      GetCase{"\0"s, 0, "d", "d"},            // single NUL = empty
                      GetCase{"\0a\0"s, 0, "d", "a"},         // NUL delimiter readable
                      GetCase{"|a\0b|c|"s, 0, "d", "a\0b"s},  // NUL inside a field
                      GetCase{kMonths, 2, "", "FEB"}, GetCase{kMonths, 0, "", ""}, GetCase{kMonths, 12, "", "DEC"},
                      GetCase{kMonths, 13, "?", "?"}, GetCase{"| a |", 0, "", " a "},  // fields are not trimmed
                      GetCase{",x,y,", 1, "", "y"}));

struct GetIntCase {
    std::string list;
    int index;
    int32_t def;
    int32_t expected;
};

class SubGetInt : public ::testing::TestWithParam<GetIntCase> {};

TEST_P(SubGetInt, Converts) {
    const GetIntCase& c = GetParam();
    EXPECT_EQ(SUB::GetInt(c.list, c.index, c.def), c.expected) << "list='" << c.list << "' index=" << c.index;
}

// Only plain decimal text with an optional sign and leading zeros converts; blanks, hex,
// fractions, a lone sign and values outside the 32-bit signed range, such as 2147483648 or
// -2147483649, give the default, while both ends of the range convert exactly.
INSTANTIATE_TEST_SUITE_P(
    Table, SubGetInt,
    ::testing::Values(GetIntCase{"|12|-7|+3|", 0, -1, 12}, GetIntCase{"|12|-7|+3|", 1, -1, -7},
                      GetIntCase{"|12|-7|+3|", 2, -1, 3}, GetIntCase{"|12|-7|+3|", 3, -1, -1},  // missing
                      GetIntCase{"|1||3|", 1, 99, 99},                                          // empty
                      GetIntCase{"|abc|", 0, 99, 99},                                           // not a number
                      GetIntCase{"| 5|", 0, 99, 99},  // blanks are not accepted
                      GetIntCase{"|5 |", 0, 99, 99}, GetIntCase{"|0x10|", 0, 99, 99}, GetIntCase{"|1.5|", 0, 99, 99},
                      GetIntCase{"|-|", 0, 99, 99}, GetIntCase{"|2147483647|", 0, 0, 2147483647},
                      GetIntCase{"|-2147483648|", 0, 0, INT32_MIN}, GetIntCase{"|2147483648|", 0, 7, 7},  // overflow
                      GetIntCase{"|-2147483649|", 0, 7, 7}, GetIntCase{"|007|", 0, 0, 7}));

// ---------------------------------------------------------------------------
// IndexOf / Exists
// ---------------------------------------------------------------------------

struct IndexOfCase {
    std::string list;
    std::string item;
    bool prefix;
    int def;
    int expected;
};

class SubIndexOf : public ::testing::TestWithParam<IndexOfCase> {};

TEST_P(SubIndexOf, Finds) {
    const IndexOfCase& c = GetParam();
    EXPECT_EQ(SUB::IndexOf(c.list, c.item, c.prefix, c.def), c.expected)
        << "list='" << c.list << "' item='" << c.item << "' prefix=" << c.prefix;
}

// Matching ignores case and trims the item and the list's outer blanks but not the fields, so "| a
// |" never matches "a". With prefix set, a field need only start with the item: kMonths with "D"
// gives 12, since empty field 0 does not match. The first matching index is returned; an empty or
// blank item or list returns the given default.
INSTANTIATE_TEST_SUITE_P(Table, SubIndexOf,
                         ::testing::Values(IndexOfCase{" |Red|green| ", "GREEN", false, -1, 1},
                                           IndexOfCase{" |Red|green| ", "gr", true, -1, 1},
                                           IndexOfCase{" |Red|green| ", "gr", false, -1, -1},
                                           IndexOfCase{"|Red|green|", "red", false, -1, 0},  // match at the very start
                                           IndexOfCase{"|Red|green|", " red ", false, -1, 0},  // item trimmed
                                           IndexOfCase{"| a |", "a", false, -1, -1},           // fields not trimmed
                                           IndexOfCase{"|a|b|a|", "a", false, -1, 0},          // first match
                                           IndexOfCase{"|x||y|", "y", false, -5, 2},
                                           IndexOfCase{"", "a", false, -7, -7}, IndexOfCase{"|a|", "", false, -7, -7},
                                           IndexOfCase{"   ", "a", false, -7, -7},
                                           IndexOfCase{"|a|", "  ", false, -7, -7},
                                           IndexOfCase{kMonths, "mar", false, -1, 3},
                                           IndexOfCase{kMonths, "D", true, -1, 12},
                                           IndexOfCase{"|&OK|&Cancel|&Yes|", "&yes", false, -1, 2}));

struct ExistsCase {
    std::string list;
    std::string item;
    bool ignoreCase;
    bool expected;
};

class SubExists : public ::testing::TestWithParam<ExistsCase> {};

TEST_P(SubExists, Tests) {
    const ExistsCase& c = GetParam();
    EXPECT_EQ(SUB::Exists(c.list, c.item, c.ignoreCase), c.expected)
        << "list='" << c.list << "' item='" << c.item << "' ci=" << c.ignoreCase;
}

// Exists matches whole fields only, so "Err" fails even when case is ignored; it trims the item
// and the list's outer blanks and honours ignoreCase, and "b" after the last delimiter of "|a|b"
// is not a field.
INSTANTIATE_TEST_SUITE_P(Table, SubExists,
                         ::testing::Values(ExistsCase{"|Error|Attention|", "error", true, true},
                                           ExistsCase{"|Error|Attention|", "error", false, false},
                                           ExistsCase{"|Error|Attention|", "Error", false, true},
                                           ExistsCase{"|Error|Attention|", " Attention ", false, true},
                                           ExistsCase{" |Error|Attention| ", "Attention", false, true},
                                           ExistsCase{"|Error|Attention|", "Err", true, false},
                                           ExistsCase{"|Error|Attention|", "", true, false},
                                           ExistsCase{"", "Error", true, false},
                                           ExistsCase{"|a|b", "b", false, false}));

// ---------------------------------------------------------------------------
// GetValue
// ---------------------------------------------------------------------------

struct GetValueCase {
    std::string list;
    std::string key;
    std::string notFound;
    std::string empty;
    std::string expected;
};

class SubGetValue : public ::testing::TestWithParam<GetValueCase> {};

TEST_P(SubGetValue, Looks) {
    const GetValueCase& c = GetParam();
    EXPECT_EQ(SUB::GetValue(c.list, c.key, c.notFound, c.empty), c.expected)
        << "list='" << c.list << "' key='" << c.key << "'";
}

// The key must start a field and matches ignoring case, so "Image" never matches "age"; a trailing
// '=' on the key is allowed. One blank after the delimiter and every blank before '=' are skipped,
// but the key is otherwise taken as given, so "  Age=4" needs key " age". The value is everything
// after the first '=', untrimmed, as in " John". A missing key or an ill-formed list yields
// notFound, and an empty value yields the empty argument.
INSTANTIATE_TEST_SUITE_P(
    Table, SubGetValue,
    ::testing::Values(GetValueCase{"|Name = John|Age=3|", "name", "?", "", " John"},
                      GetValueCase{"|Name = John|Age=3|", "Age=", "?", "", "3"},
                      GetValueCase{"|Name = John|Age=3|", "Age", "?", "", "3"},
                      GetValueCase{"|Name = John|Age=3|", "Zip", "?", "", "?"},
                      GetValueCase{"|Age=|", "Age", "?", "E", "E"},
                      GetValueCase{"| Age=4|", "age", "?", "", "4"},         // one blank after delimiter dropped
                      GetValueCase{"|  Age=4|", "age", "?", "", "?"},        // only one of two blanks dropped
                      GetValueCase{"|  Age=4|", " age", "?", "", "4"},       // key used as given
                      GetValueCase{"|Age   =4|", "age", "?", "", "4"},       // blanks before '=' all dropped
                      GetValueCase{"|Age=4|Age=5|", "age", "?", "", "4"},    // first match
                      GetValueCase{"|a=x=y|", "a", "?", "", "x=y"},          // value after the first '='
                      GetValueCase{"|Image=1|Age=2|", "age", "?", "", "2"},  // key must start a field
                      GetValueCase{"|Age=4", "Age", "?", "", "?"},           // not well-formed
                      GetValueCase{"||", "", "?", "", "?"},                  // too short
                      GetValueCase{",K=v,L=w,", "l", "?", "", "w"},
                      GetValueCase{"|=v|", "", "?", "", "v"}));  // empty key

// ---------------------------------------------------------------------------
// Keys / Values / SplitPairs / JoinPairs
// ---------------------------------------------------------------------------

struct PairsCase {
    std::string list;
    std::string keys;
    std::string values;
};

class SubPairs : public ::testing::TestWithParam<PairsCase> {};

TEST_P(SubPairs, Splits) {
    const PairsCase& c = GetParam();
    EXPECT_EQ(SUB::Keys(c.list), c.keys) << "list='" << c.list << "'";
    EXPECT_EQ(SUB::Values(c.list), c.values) << "list='" << c.list << "'";
    // Both outputs start as "old", so the checks show that SplitPairs overwrites them even when a
    // result is empty.
    std::string k = "old", v = "old";
    SUB::SplitPairs(c.list, k, v);
    EXPECT_EQ(k, c.keys);
    EXPECT_EQ(v, c.values);
}

// Each field splits at its first '='; a field without '=' gives its whole text as the key and an
// empty value. Keys and Values each pick their own delimiter: '|' unless that list's fields
// contain it, otherwise the next candidate in kAllCandidates order that they lack. Key "a|*"
// therefore moves the keys to '^' while the values stay on '|'.
INSTANTIATE_TEST_SUITE_P(Table, SubPairs,
                         ::testing::Values(PairsCase{"|a=1|b|c=3|", "|a||c|", "|1||3|"}, PairsCase{"", "", ""},
                                           PairsCase{"|", "", ""},
                                           PairsCase{",a=1,b=2,", "|a|b|", "|1|2|"},  // new lists get '|'
                                           PairsCase{"||", "||", "||"},               // one empty field
                                           PairsCase{"*k|1=v|1*", "*k|1*", "*v|1*"},  // '|' in keys -> '*'
                                           PairsCase{"#a|*=1#", "^a|*^", "|1|"},      // '|' and '*' -> '^'
                                           PairsCase{"%a|*^!~@=x%", "#a|*^!~@#", "|x|"},
                                           PairsCase{"%a=b=c%", "|a|", "|b=c|"}));

// "|a=1|b" is not well-formed: Count is 0, so both results are empty.
TEST(SubPairsExtra, NotWellFormedGivesEmpty) {
    EXPECT_EQ(SUB::Keys("|a=1|b"), "");
    EXPECT_EQ(SUB::Values("|a=1|b"), "");
}

TEST(SubPairsExtra, AllCandidatesInKeysRefused) {
    // The key holds all ten candidates; the list itself uses ','.
    const std::string list = "," + kAllCandidates + "=1,b=2,";
    EXPECT_EQ(SUB::Keys(list), "");
    EXPECT_EQ(SUB::Values(list), "|1|2|");  // the values alone are fine
    std::string k = "x", v = "x";
    SUB::SplitPairs(list, k, v);
    EXPECT_EQ(k, "");
    EXPECT_EQ(v, "|1|2|");
}

TEST(SubPairsExtra, NulInsideFieldStaysContent) {
    // NUL is not treated as a delimiter here, so it stays inside keys and values.
    EXPECT_EQ(SUB::Keys("|a\0b=1|c=2|"s), "|a\0b|c|"s);
    EXPECT_EQ(SUB::Values("|a=1\0|c=2|"s), "|1\0|2|"s);
}

struct JoinCase {
    std::string keys;
    std::string values;
    bool trim;
    std::string expected;
};

class SubJoinPairs : public ::testing::TestWithParam<JoinCase> {};

TEST_P(SubJoinPairs, Joins) {
    const JoinCase& c = GetParam();
    EXPECT_EQ(SUB::JoinPairs(c.keys, c.values, c.trim), c.expected)
        << "keys='" << c.keys << "' values='" << c.values << "' trim=" << c.trim;
}

// Pairs are matched by index up to the longer list, and a missing side gives an empty key or
// value. With trim set, trailing empty fields are dropped from each list before joining, while
// leading empties remain. The output uses '|' unless the keys or values hold it, and the result is
// "" when all ten candidates occur.
INSTANTIATE_TEST_SUITE_P(
    Table, SubJoinPairs,
    ::testing::Values(JoinCase{"|a|b|", "|1|", false, "|a=1|b=|"}, JoinCase{"|a|", "|1|2|", false, "|a=1|=2|"},
                      JoinCase{"|a|b||", "|1|||", false, "|a=1|b=|=|"},
                      JoinCase{"|a|b||", "|1|||", true, "|a=1|b=|"},  // trailing empties trimmed first
                      JoinCase{"||a|", "|1|", true, "|=1|a=|"},       // leading empties stay
                      JoinCase{"", "", false, ""}, JoinCase{"|||", "", true, ""},
                      JoinCase{",k,", "|v|", false, "|k=v|"},
                      JoinCase{"|k|", "*x|y*", false, "*k=x|y*"},                // '|' in a value -> '*'
                      JoinCase{"," + kAllCandidates + ",", "|v|", false, ""}));  // all candidates: refused

// ---------------------------------------------------------------------------
// Delete / Put / Reverse / TrimEmpty
// ---------------------------------------------------------------------------

struct DeleteCase {
    std::string list;
    int index;
    std::string expected;
};

class SubDelete : public ::testing::TestWithParam<DeleteCase> {};

TEST_P(SubDelete, Deletes) {
    const DeleteCase& c = GetParam();
    EXPECT_EQ(SUB::Delete(c.list, c.index), c.expected) << "list='" << c.list << "' index=" << c.index;
}

// An index in range removes that field and keeps the list's own delimiter; an index past the end
// leaves a well-formed list unchanged, and "|a|" shrinks to a lone "|". For "|a|b", which counts
// 0, index 0 returns it unchanged while -1 returns "|", and the empty list stays "".
INSTANTIATE_TEST_SUITE_P(Table, SubDelete,
                         ::testing::Values(DeleteCase{"|a|b|c|", 1, "|a|c|"}, DeleteCase{"|a|b|c|", 0, "|b|c|"},
                                           DeleteCase{"|a|b|c|", 2, "|a|b|"}, DeleteCase{"|a|b|c|", 3, "|a|b|c|"},
                                           DeleteCase{"|a|b|c|", -1, "|a|b|c|"}, DeleteCase{"", 0, ""},
                                           DeleteCase{"", -1, ""}, DeleteCase{"|a|", 0, "|"},
                                           DeleteCase{"|a|b", 0, "|a|b"},  // Count 0: unchanged
                                           DeleteCase{"|a|b", -1, "|"},    // negative: rebuilt
                                           DeleteCase{",x,y,", 0, ",y,"}));

struct PutCase {
    std::string list;
    int index;
    std::string value;
    std::string expected;
};

class SubPut : public ::testing::TestWithParam<PutCase> {};

TEST_P(SubPut, Puts) {
    const PutCase& c = GetParam();
    EXPECT_EQ(SUB::Put(c.list, c.index, c.value), c.expected)
        << "list='" << c.list << "' index=" << c.index << " value='" << c.value << "'";
}

// Put writes field index and pads with empty fields, so "|a|" at index 3 gives "|a|||d|"; an empty
// list gets '|'. The list keeps its delimiter unless the value holds it; it is then rewritten with
// the first candidate absent from every field, so ",a,b," with "c,d" becomes "|a|c,d|". A negative
// index only rebuilds the list: "|a|" stays, while "|a|tail" and "" become "|". A NUL-delimited
// list is rewritten with '|', and a value holding all ten candidates returns the list as given.
INSTANTIATE_TEST_SUITE_P(Table, SubPut,
                         ::testing::Values(PutCase{"", 0, "x", "|x|"}, PutCase{"|a|", 3, "d", "|a|||d|"},
                                           PutCase{"|a|b|", 0, "x|y", "*x|y*b*"},  // value holds the delimiter
                                           PutCase{"|a|b|", 1, "z", "|a|z|"}, PutCase{"|a|b|", 0, "", "||b|"},
                                           PutCase{",a,b,", 1, "c|d", ",a,c|d,"},  // keeps its own delimiter
                                           PutCase{",a,b,", 1, "c,d",
                                                   "|a|c,d|"},                // redelimited to the first free candidate
                                           PutCase{"|a|b", 1, "x", "|a|x|"},  // field 0 read by Get
                                           PutCase{"|a|", -1, "x", "|a|"},    // negative: rebuilt only
                                           PutCase{"|a|tail", -1, "x", "|"}, PutCase{"", -1, "x", "|"},
                                           PutCase{"\0"s, 0, "x", "|x|"},             // NUL-only list is empty
                                           PutCase{"\0a\0b\0"s, 1, "x", "|a|x|"},     // never NUL-delimited
                                           PutCase{"|a|", 0, "p\0q"s, "|p\0q|"s},     // NUL in a value stays content
                                           PutCase{"|a|", 0, kAllCandidates, "|a|"},  // refused: unchanged
                                           PutCase{"", 0, kAllCandidates, ""}));      // refused: the list as given

TEST(SubPutExtra, ChainOfCandidates) {
    // The value holds '|' and '*', so the third candidate '^' is chosen; with the first nine all
    // present, only the tenth, '\xFF', remains.
    EXPECT_EQ(SUB::Put("|a|", 0, "|*"), "^|*^");
    EXPECT_EQ(SUB::Put("|a|", 0, "|*^!~@#$&"), std::string("\xFF|*^!~@#$&\xFF"));
}

struct ReverseCase {
    std::string list;
    std::string expected;
};

class SubReverse : public ::testing::TestWithParam<ReverseCase> {};

TEST_P(SubReverse, Reverses) {
    const ReverseCase& c = GetParam();
    EXPECT_EQ(SUB::Reverse(c.list), c.expected) << "list='" << c.list << "'";
}

// Fields swap order and the delimiter is kept; lists with fewer than two fields come back as
// given, but "|a|b", which counts 0, becomes a lone "|".
INSTANTIATE_TEST_SUITE_P(Table, SubReverse,
                         ::testing::Values(ReverseCase{"|a|b|c|", "|c|b|a|"}, ReverseCase{"", ""},
                                           ReverseCase{"|", "|"}, ReverseCase{"||", "||"},
                                           ReverseCase{",a,,b,", ",b,,a,"}, ReverseCase{"|a|b", "|"}));

struct TrimEmptyCase {
    std::string list;
    bool trailing;
    bool leading;
    std::string expected;
};

class SubTrimEmpty : public ::testing::TestWithParam<TrimEmptyCase> {};

TEST_P(SubTrimEmpty, Trims) {
    const TrimEmptyCase& c = GetParam();
    EXPECT_EQ(SUB::TrimEmpty(c.list, c.trailing, c.leading), c.expected)
        << "list='" << c.list << "' trailing=" << c.trailing << " leading=" << c.leading;
}

// The flags remove runs of empty fields at each end: "||a||b|||" has fields "", a, "", b, "", "",
// so trailing leaves "||a||b|" and leading leaves "|a||b|||". A list left with no fields becomes
// "", and a bare "|" becomes "" even with both flags off; the ill-formed "|a|b" is returned
// unchanged.
INSTANTIATE_TEST_SUITE_P(Table, SubTrimEmpty,
                         ::testing::Values(TrimEmptyCase{"|||", true, false, ""}, TrimEmptyCase{"|||", false, true, ""},
                                           TrimEmptyCase{"|||", false, false, "|||"},
                                           TrimEmptyCase{"||a||b|||", true, false, "||a||b|"},
                                           TrimEmptyCase{"||a||b|||", false, true, "|a||b|||"},
                                           TrimEmptyCase{"||a||b|||", true, true, "|a||b|"},
                                           TrimEmptyCase{"|a|b|", true, true, "|a|b|"},
                                           TrimEmptyCase{"|", false, false, ""}, TrimEmptyCase{"", true, true, ""},
                                           TrimEmptyCase{"|a|b", true, true, "|a|b"}));

// ---------------------------------------------------------------------------
// Redelimit
// ---------------------------------------------------------------------------

struct RedelimitCase {
    std::string text;
    std::string expected;
};

class SubRedelimit : public ::testing::TestWithParam<RedelimitCase> {};

TEST_P(SubRedelimit, Redelimits) {
    const RedelimitCase& c = GetParam();
    EXPECT_EQ(SUB::Redelimit(c.text), c.expected);
}

// The text is split on its own first character and rejoined with the first candidate that occurs
// nowhere in it, old delimiters included, so "|a|b|" moves to '*' and ",a,b," to '|'. A text with
// no fields gives "", and when all ten candidates occur the text is returned unchanged.
INSTANTIATE_TEST_SUITE_P(Table, SubRedelimit,
                         ::testing::Values(RedelimitCase{"", ""}, RedelimitCase{"\0"s, ""}, RedelimitCase{"|", ""},
                                           RedelimitCase{"\0a\0b\0"s, "|a|b|"}, RedelimitCase{"\0a|\0"s, "*a|*"},
                                           RedelimitCase{"\0|*^!~@#$\0"s, "&|*^!~@#$&"},
                                           RedelimitCase{"\0|*^!~@#$&\0"s, "\xFF|*^!~@#$&\xFF"},
                                           RedelimitCase{"\0|*^!~@#$&\xFF\0"s,
                                                         "\0|*^!~@#$&\xFF\0"s},  // all occur: unchanged
                                           RedelimitCase{",a,b,", "|a|b|"}, RedelimitCase{"|a|b|", "*a*b*"}));

// Lists built by SUB read back with the same operations.
TEST(SubRoundTrip, PutThenGet) {
    std::string list;
    // Put pads an empty list, so index 2 gives "|||c|"; the value "a|1" then forces '*', giving
    // "*a|1**c*", and "b*2" forces '^'.
    list = SUB::Put(list, 2, "c");
    list = SUB::Put(list, 0, "a|1");
    list = SUB::Put(list, 1, "b*2");
    EXPECT_EQ(list, "^a|1^b*2^c^");
    EXPECT_EQ(SUB::Count(list), 3);
    EXPECT_EQ(SUB::Get(list, 0, ""), "a|1");
    EXPECT_EQ(SUB::Get(list, 1, ""), "b*2");
    EXPECT_EQ(SUB::Get(list, 2, ""), "c");
}

TEST(SubRoundTrip, SplitThenJoin) {
    const std::string list = "|a=1|b=2|c=|";
    std::string k, v;
    SUB::SplitPairs(list, k, v);
    // Splitting then joining without trim rebuilds the original list exactly.
    EXPECT_EQ(SUB::JoinPairs(k, v, false), list);
    // The values "|1|2||" end in an empty field, but trimming still keeps "c=" because the keys
    // hold three fields.
    EXPECT_EQ(SUB::JoinPairs(k, v, true), "|a=1|b=2|c=|");  // keys fix the count
}

}  // namespace
