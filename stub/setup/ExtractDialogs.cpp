#include "setup/ExtractDialogs.h"

#include <utility>

#include "base/Utils.h"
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

void SilentExtractDialogs::ShowError(const std::string& text, const std::string& caption) {
    Utils::TraceLine("ExtractPackage: silent run, no box: " + caption + (caption.empty() ? "" : ": ") + text);
}

bool SilentExtractDialogs::AskOkCancel(const std::string& text, const std::string& caption) {
    Utils::TraceLine("ExtractPackage: silent run, no disk prompt (Cancel): " + caption + (caption.empty() ? "" : ": ") +
                     text);
    return false;
}

}  // namespace StubSetup
