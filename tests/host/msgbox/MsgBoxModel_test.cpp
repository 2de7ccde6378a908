// Button sets, owner modes and keyboard choices of the message box.
#include "msgbox/MsgBoxModel.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace VMsgBox;

// Joins each button as "text=result " (a trailing space follows every pair) so a whole set can be
// compared as one string; an empty set gives "".
std::string Describe(const std::vector<BoxButton>& buttons) {
    std::string s;
    for (const BoxButton& b : buttons) s += b.text + "=" + std::to_string(b.result) + " ";
    return s;
}

// The results stay fixed per button (OK 1, Cancel 2, Abort 3, Retry 4, Ignore 5, Yes 6, No 7) and
// their texts come from kDefaultButtonTexts; set numbers 6 and above, checked here with 6 and 15,
// give no buttons at all.
TEST(MsgBoxButtons, EverySetHasItsTextsAndResults) {
    const std::string texts = kDefaultButtonTexts;
    EXPECT_EQ(Describe(ButtonsForSet(0, texts)), "&OK=1 ");
    EXPECT_EQ(Describe(ButtonsForSet(1, texts)), "&OK=1 &Cancel=2 ");
    EXPECT_EQ(Describe(ButtonsForSet(2, texts)), "&Abort=3 &Retry=4 &Ignore=5 ");
    EXPECT_EQ(Describe(ButtonsForSet(3, texts)), "&Yes=6 &No=7 &Cancel=2 ");
    EXPECT_EQ(Describe(ButtonsForSet(4, texts)), "&Yes=6 &No=7 ");
    EXPECT_EQ(Describe(ButtonsForSet(5, texts)), "&Retry=4 &Cancel=2 ");
    EXPECT_TRUE(ButtonsForSet(6, texts).empty());
    EXPECT_TRUE(ButtonsForSet(15, texts).empty());
}

// A text list too short for a button gives it an empty text while its result is kept: No (7) comes
// out as "=7" here, and with an empty list the OK button still returns 1.
TEST(MsgBoxButtons, ShortListGivesEmptyTexts) {
    EXPECT_EQ(Describe(ButtonsForSet(3, "|&Ja|&Abbrechen|&Ja|")), "&Ja=6 =7 &Abbrechen=2 ");
    EXPECT_EQ(Describe(ButtonsForSet(0, "")), "=1 ");
}

// The first five fields go into ComposeRequest; text, outFlags and activeOwner are what the
// returned BoxRequest must hold.
struct ComposeCase {
    OwnerMode owner;
    std::string caption;
    uint32_t flags;
    int charset;
    std::string text;
    uint32_t outFlags;
    bool activeOwner;
};

// GoogleTest prints this for a failing row; only owner, caption and charset are shown, so two rows
// that differ in flags alone print alike.
void PrintTo(const ComposeCase& c, std::ostream* os) {
    *os << "owner " << c.owner << ", caption '" << c.caption << "', charset " << c.charset;
}

class Compose : public ::testing::TestWithParam<ComposeCase> {};

// The message is always "Hello", so any change in r.text comes from the owner mode and caption.
TEST_P(Compose, AppliesOwnerModeAndCharset) {
    const ComposeCase& c = GetParam();
    const BoxRequest r = ComposeRequest(c.owner, "Hello", c.caption, c.flags, c.charset);
    EXPECT_EQ(r.text, c.text);
    EXPECT_EQ(r.flags, c.outFlags);
    EXPECT_EQ(r.ownerIsActiveWindow, c.activeOwner);
}

// Owner mode 0 wraps the message as "<<b>CAPTION</b><P><P>Hello<P>", upper-casing the caption only
// when it occurs, case-sensitively, inside a default caption ("Error", "tent"), and "" gives an
// empty heading. Modes 1 and 2 keep the text unchanged, and mode 2 sets 0x10000000 on top of 0x24.
// With flags 0, charsets 177 and 178 give 0x180000 but 179 gives 0. Only the 0x10A2C owner yields
// ownerIsActiveWindow false.
INSTANTIATE_TEST_SUITE_P(Table, Compose,
                         ::testing::Values(ComposeCase{0, "Error", 0x10, 1, "<<b>ERROR</b><P><P>Hello<P>", 0x10, true},
                                           // A part of a default caption is upper-cased too (substring test).
                                           ComposeCase{0, "tent", 0, 1, "<<b>TENT</b><P><P>Hello<P>", 0, true},
                                           ComposeCase{0, "Setup", 0, 1, "<<b>Setup</b><P><P>Hello<P>", 0, true},
                                           ComposeCase{0, "error", 0, 1, "<<b>error</b><P><P>Hello<P>", 0,
                                                       true},  // case-sensitive test
                                           ComposeCase{0, "", 0, 1, "<<b></b><P><P>Hello<P>", 0, true},
                                           ComposeCase{1, "Error", 0x24, 1, "Hello", 0x24, true},
                                           ComposeCase{2, "Error", 0x24, 1, "Hello", 0x10000024, true},
                                           ComposeCase{1, "Error", 0, 177, "Hello", 0x180000, true},
                                           ComposeCase{1, "Error", 0, 178, "Hello", 0x180000, true},
                                           ComposeCase{1, "Error", 0, 179, "Hello", 0, true},
                                           ComposeCase{0x10A2C, "Error", 0x21, 1, "Hello", 0x21, false}));

// The slot wraps over the filled count in both directions: 3 of 3 gives 0, -1 of 3 gives 2, 5 of 2
// gives 1 and 7 of 1 gives 0. A count of 0 returns 0 rather than failing.
TEST(MsgBoxFocus, NumbersWrapOverTheFilledSlots) {
    EXPECT_EQ(FocusSlot(0, 3), 0);
    EXPECT_EQ(FocusSlot(3, 3), 0);   // Tab on the last goes to the first
    EXPECT_EQ(FocusSlot(-1, 3), 2);  // Left on the first goes to the last
    EXPECT_EQ(FocusSlot(-1, 2), 1);
    EXPECT_EQ(FocusSlot(5, 2), 1);  // default-button field beyond the set
    EXPECT_EQ(FocusSlot(7, 1), 0);
    EXPECT_EQ(FocusSlot(0, 0), 0);
}

// The key is matched without regard to case against character 1 of each text, the earliest match
// wins and -1 means none. For "O&K" that character is '&', so 'k' misses and '&' hits.
TEST(MsgBoxKeys, AltComparesTheSecondCharacter) {
    const std::vector<std::string> texts = {"&Yes", "&No", "&Cancel"};
    EXPECT_EQ(AltMnemonicSlot('n', texts), 1);
    EXPECT_EQ(AltMnemonicSlot('C', texts), 2);
    EXPECT_EQ(AltMnemonicSlot('x', texts), -1);
    EXPECT_EQ(AltMnemonicSlot('o', {"&OK", "&Other"}), 0);  // earliest slot wins
    EXPECT_EQ(AltMnemonicSlot('k', {"O&K"}), -1);           // the second character, not the mnemonic
    EXPECT_EQ(AltMnemonicSlot('&', {"O&K"}), 0);
    EXPECT_EQ(AltMnemonicSlot('o', {"o", ""}), -1);  // texts shorter than two characters
}

// The letter after "&" is compared without case, or the first character when there is no "&"; here
// the last matching slot wins. A trailing "&" or a non-letter key such as '0' finds nothing.
TEST(MsgBoxKeys, LetterComparesTheMnemonicLetter) {
    const std::vector<std::string> texts = {"&Yes", "&No", "&Cancel"};
    EXPECT_EQ(LetterKeySlot('N', texts), 1);
    EXPECT_EQ(LetterKeySlot('Y', texts), 0);
    EXPECT_EQ(LetterKeySlot('E', texts), -1);
    EXPECT_EQ(LetterKeySlot('K', {"O&k"}), 0);          // case-insensitive, after the "&"
    EXPECT_EQ(LetterKeySlot('O', {"Ok", "other"}), 1);  // no "&": the first character; last slot wins
    EXPECT_EQ(LetterKeySlot('A', {"A&"}), -1);          // nothing after the "&"
    EXPECT_EQ(LetterKeySlot('0', {"0k"}), -1);          // not a letter key
}

}  // namespace
