// MsgBoxModel.h - module VMsgBox, pure part: flags, result codes, owner
// modes, button sets and the keyboard choices of the message box.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace VMsgBox {

// Result codes, the same numbers as the system message box's.
enum MsgBoxResult : int {
    kResultNone = 0,  // closed without a button (title bar, Alt+F4, time-out without buttons)
    kResultOk = 1,
    kResultCancel = 2,
    kResultAbort = 3,
    kResultRetry = 4,
    kResultIgnore = 5,
    kResultYes = 6,
    kResultNo = 7,
};

// MsgBoxFlags, laid out like the system message box's style bits.
constexpr uint32_t kButtonSetMask = 0x0000000F;  // 0 OK .. 5 Retry/Cancel, others: no buttons
constexpr uint32_t kIconMask = 0x000000F0;       // 0x10 hand, 0x20 question, 0x30 exclamation, 0x40 asterisk
constexpr uint32_t kIconError = 0x10;
constexpr uint32_t kIconQuestion = 0x20;
constexpr uint32_t kIconExclamation = 0x30;
constexpr uint32_t kIconInformation = 0x40;
constexpr uint32_t kDefaultButtonMask = 0x00000F00;  // number of the first focused button
constexpr int kDefaultButtonShift = 8;
constexpr uint32_t kFlagRightAligned = 0x00080000;
constexpr uint32_t kFlagRtlReading = 0x00100000;
constexpr uint32_t kFlagCloseDisabled = 0x10000000;

// Owner mode, the first argument of every entry point: 0, 1, 2 or a window
// handle (any other value).
using OwnerMode = std::uintptr_t;
constexpr OwnerMode kOwnerHeading = 0;  // caption repeated as bold heading; owner: active window
constexpr OwnerMode kOwnerPlain = 1;    // no heading; owner: active window
constexpr OwnerMode kOwnerNoClose = 2;  // as 1, Close command disabled

// Default texts: the seven button texts (OK, Cancel, Yes, No, Abort, Retry,
// Ignore) and the captions of error, attention and question boxes.
extern const char kDefaultButtonTexts[];  // "|&OK|&Cancel|&Yes|&No|&Abort|&Retry|&Ignore|"
extern const char kDefaultCaptions[];     // "|Error|Attention|Confirm|"

// One push button of a set: its text (from the button list) and its result.
struct BoxButton {
    std::string text;
    int result = kResultNone;
};

// The buttons of button set `set` (flags & kButtonSetMask), left to right,
// their texts taken from the seven-field list (a missing or empty field
// gives an empty text). A set above 5 gives no buttons.
std::vector<BoxButton> ButtonsForSet(int set, const std::string& buttonTexts);

// What ShowRichMsgBox makes of its arguments before it builds the box.
struct BoxRequest {
    std::string text;                 // with the bold heading in owner mode 0
    uint32_t flags = 0;               // with the right-to-left and close flags added
    bool ownerIsActiveWindow = true;  // false: the owner mode is a window handle
};

// Adds kFlagRightAligned | kFlagRtlReading for the right-to-left charsets
// (Utils::IsRightToLeftCharset: 177 and 178) and
// kFlagCloseDisabled for owner mode 2. In owner mode 0 the text becomes
// "<<b>" + heading + "</b><P><P>" + text + "<P>", where the heading is the
// caption, upper-cased (ASCII) when it occurs, case-sensitively, anywhere in
// "|Error|Attention|Confirm|" (an empty caption never occurs).
BoxRequest ComposeRequest(OwnerMode owner, const std::string& text, const std::string& caption, uint32_t flags,
                          int charset);

// The slot that focusing button number n reaches with `count` buttons
// (count 1..3): a negative n gets count added once, then n mod count.
// A count below 1 is taken as 1.
int FocusSlot(int n, int count);

// Slot chosen by Alt + character ch: the first slot whose text's second
// character equals ch or its ASCII upper-case form (texts shorter than two
// characters never match). -1 when none matches.
int AltMnemonicSlot(char ch, const std::vector<std::string>& texts);

// Slot chosen by the letter key `letter` ('A'..'Z', a virtual-key code): the
// last slot whose text has that letter, compared case-insensitively (ASCII),
// right after its first "&", or as its first character when it has no "&".
// -1 when none matches or letter is not 'A'..'Z'.
int LetterKeySlot(int letter, const std::vector<std::string>& texts);

}  // namespace VMsgBox
