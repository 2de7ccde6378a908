// ExtractDialogs.h - module StubSetup: the extraction engine's questions and
// error boxes shown as the launcher's message boxes, with the package's
// reading direction and button texts - or, in a silent run, written to the
// trace instead.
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

// The engine's dialogs in a silent run, which must never wait for a user:
// nothing is shown, every box becomes a trace line.
class SilentExtractDialogs final : public UnPack::Dialogs {
public:
    // Writes the error as a trace line. Returns at once.
    void ShowError(const std::string& text, const std::string& caption) override;

    // Writes the question as a trace line and returns false (Cancel): a
    // further disk cannot be asked for, so the extraction ends there.
    bool AskOkCancel(const std::string& text, const std::string& caption) override;

    // Nothing: no box is up while a medium is inserted.
    void CancelAutoPlay() override {}
};

}  // namespace StubSetup
