// ExtractDialogs.h - module StubSetup: the extraction engine's questions and
// error boxes shown as the launcher's message boxes, with the package's
// reading direction and button texts.
#pragma once

#include <cstdint>
#include <string>

#include "package/UnPackDialogs.h"

namespace StubSetup {

class ExtractDialogs final : public UnPack::Dialogs {
public:
    // charset: 177 and 178 read right to left; buttonTexts: the package's
    // "|"-delimited button list.
    ExtractDialogs(uint8_t charset, std::string buttonTexts);

    // A VMsgBox error box with the caption repeated as a heading.
    void ShowError(const std::string& text, const std::string& caption) override;

    // A VMsgBox OK/Cancel question with the caption repeated as a heading.
    bool AskOkCancel(const std::string& text, const std::string& caption) override;

    // Turns VMsgBox's AutoPlay answer on.
    void CancelAutoPlay() override;

private:
    uint8_t charset_;
    std::string buttonTexts_;
};

}  // namespace StubSetup
