#include "agent/CycleBoxes.h"

#include "descriptors/DescriptorValues.h"
#include "msgbox/VMsgBox.h"

namespace StubAU {

bool ShowCycleBox(const CycleBox& box) {
    if (box.Kind == BoxKind::None) return true;
    const VMsgBox::OwnerMode owner = static_cast<VMsgBox::OwnerMode>(box.OwnerMode);
    const uint8_t charset = static_cast<uint8_t>(AUFiles::Original::CharSet());
    const std::string buttons = AUFiles::Original::BtnText();
    switch (box.Kind) {
    case BoxKind::Question:
        return VMsgBox::AskYesNo(owner, box.Text, AUFiles::Original::Confirm(), 0, charset, buttons);
    case BoxKind::Error:
        VMsgBox::ShowErrorBox(owner, box.Text, AUFiles::Original::Error(), charset, buttons);
        return true;
    default:
        VMsgBox::ShowAttentionBox(owner, box.Text, AUFiles::Original::Attention(), 0, charset, buttons);
        return true;
    }
}

}  // namespace StubAU
