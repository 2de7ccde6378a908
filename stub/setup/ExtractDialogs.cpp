#include "setup/ExtractDialogs.h"

#include <utility>

#include "msgbox/VMsgBox.h"

namespace StubSetup {

ExtractDialogs::ExtractDialogs(uint8_t charset, std::string buttonTexts)
    : charset_(charset), buttonTexts_(std::move(buttonTexts)) {}

void ExtractDialogs::ShowError(const std::string& text, const std::string& caption) {
    VMsgBox::ShowErrorBox(VMsgBox::kOwnerHeading, text, caption, charset_, buttonTexts_);
}

bool ExtractDialogs::AskOkCancel(const std::string& text, const std::string& caption) {
    return VMsgBox::AskOkCancel(VMsgBox::kOwnerHeading, text, caption, charset_, buttonTexts_);
}

void ExtractDialogs::CancelAutoPlay() { VMsgBox::SetAutoPlayCancel(true); }

}  // namespace StubSetup
