/*
 * Holds the system-independent rules of the message box. It maps a button-set number to button
 * texts and results, rewrites the text and flags from the owner mode and charset, and maps focus
 * moves, Alt mnemonics and letter keys to button slots. The window and key code use these results
 * without touching the texts' layout again.
 */
#include "msgbox/MsgBoxModel.h"

#include "base/Charsets.h"
#include "base/UtilsText.h"
#include "base/VSUB.h"

namespace VMsgBox {

// Field order matches ButtonField: OK 0, Cancel 1, Yes 2, No 3, Abort 4, Retry 5, Ignore 6.
const char kDefaultButtonTexts[] = "|&OK|&Cancel|&Yes|&No|&Abort|&Retry|&Ignore|";
const char kDefaultCaptions[] = "|Error|Attention|Confirm|";

namespace {

// Field numbers of the button list.
enum ButtonField { kFieldOk = 0, kFieldCancel, kFieldYes, kFieldNo, kFieldAbort, kFieldRetry, kFieldIgnore };

struct SetEntry {
    int field;
    int result;
};

}  // namespace

std::vector<BoxButton> ButtonsForSet(int set, const std::string& buttonTexts) {
    // Indexed by set number 0 to 5; each row lists its buttons left to right as a button-list
    // field and its result code.
    static const std::vector<SetEntry> kSets[] = {
        {{kFieldOk, kResultOk}},
        {{kFieldOk, kResultOk}, {kFieldCancel, kResultCancel}},
        {{kFieldAbort, kResultAbort}, {kFieldRetry, kResultRetry}, {kFieldIgnore, kResultIgnore}},
        {{kFieldYes, kResultYes}, {kFieldNo, kResultNo}, {kFieldCancel, kResultCancel}},
        {{kFieldYes, kResultYes}, {kFieldNo, kResultNo}},
        {{kFieldRetry, kResultRetry}, {kFieldCancel, kResultCancel}},
    };
    std::vector<BoxButton> buttons;
    // A negative set, or one above 5, gives an empty vector.
    if (set < 0 || set >= static_cast<int>(sizeof(kSets) / sizeof(kSets[0]))) return buttons;
    for (const SetEntry& e : kSets[set]) buttons.push_back(BoxButton{SUB::Get(buttonTexts, e.field, ""), e.result});
    return buttons;
}

BoxRequest ComposeRequest(OwnerMode owner, const std::string& text, const std::string& caption, uint32_t flags,
                          int charset) {
    BoxRequest r;
    r.text = text;
    r.flags = flags;
    if (Utils::IsRightToLeftCharset(charset)) r.flags |= kFlagRightAligned | kFlagRtlReading;
    if (owner == kOwnerHeading) {
        const std::string captions = kDefaultCaptions;
        // The test is a substring search, so "Error" gives the heading "ERROR", and any other
        // piece of the list, such as "Err", also matches.
        const bool isDefault = !caption.empty() && captions.find(caption) != std::string::npos;
        const std::string heading = isDefault ? Utils::UpperCase(caption) : caption;
        r.text = "<<b>" + heading + "</b><P><P>" + text + "<P>";
    }
    if (owner == kOwnerNoClose) r.flags |= kFlagCloseDisabled;
    // Modes 0, 1 and 2 use the active window as owner; any larger value is a window handle.
    r.ownerIsActiveWindow = owner <= kOwnerNoClose;
    return r;
}

int FocusSlot(int n, int count) {
    if (count < 1) count = 1;
    // Examples with count 3: n = -1 becomes 2; n = 3 gives 3 % 3 = 0.
    if (n < 0) n += count;
    const int slot = n % count;
    return slot < 0 ? slot + count : slot;  // only for n < -count, which no caller passes
}

int AltMnemonicSlot(char ch, const std::vector<std::string>& texts) {
    const char upper = Utils::UpperChar(ch);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string& t = texts[i];
        // The check at index 1 fits texts such as "&OK", where the mnemonic letter follows a
        // leading "&".
        if (t.size() < 2) continue;
        if (t[1] == ch || t[1] == upper) return static_cast<int>(i);
    }
    return -1;
}

int LetterKeySlot(int letter, const std::vector<std::string>& texts) {
    if (letter < 'A' || letter > 'Z') return -1;
    int found = -1;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string& t = texts[i];
        const std::size_t amp = t.find('&');
        const std::size_t at = amp == std::string::npos ? 0 : amp + 1;
        // Later matches overwrite `found`, so the last slot wins; with "&Yes" and "&No", 'N' gives
        // 1.
        if (at < t.size() && Utils::UpperChar(t[at]) == static_cast<char>(letter)) found = static_cast<int>(i);
    }
    return found;
}

}  // namespace VMsgBox
