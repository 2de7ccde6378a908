/*
 * Maps a CycleBox onto the message box library. The kind chooses an error, attention or yes/no
 * box, and only the yes/no box returns the user's answer. For None it returns before any key is
 * read.
 */
#include "agent/core/CycleMessagesWin.h"

#include "descriptors/DescriptorKeysWin.h"
#include "msgbox/VMsgBox.h"

namespace StubAU {

bool ShowAgentBox(const CycleBox& box) { return ShowAgentBox(box.Kind, box.OwnerMode, box.Text); }

bool ShowAgentBox(BoxKind kind, int ownerMode, const std::string& text) {
    using AUFiles::Key;
    if (kind == BoxKind::None) return false;
    // The integer is cast without a range check; the builders in CycleMessages pass only 0, 1 or
    // 2.
    const VMsgBox::OwnerMode owner = static_cast<VMsgBox::OwnerMode>(ownerMode);
    const std::string buttons = AUFiles::ReadText(Key::BtnText);
    // Only the low byte of the CharSet integer is kept.
    const uint8_t charset = static_cast<uint8_t>(AUFiles::ReadInteger(Key::CharSet));
    switch (kind) {
        case BoxKind::Error:
            VMsgBox::ShowErrorBox(owner, text, AUFiles::ReadText(Key::Error), charset, buttons);
            return false;
        case BoxKind::Notice:
            VMsgBox::ShowAttentionBox(owner, text, AUFiles::ReadText(Key::Attention), 0, charset, buttons);
            return false;
        case BoxKind::Question:
            return VMsgBox::AskYesNo(owner, text, AUFiles::ReadText(Key::Confirm), 0, charset, buttons);
        case BoxKind::None:
            break;
    }
    return false;
}

}  // namespace StubAU
