// UnPackDialogs.h - module UnPack: how the extraction engine talks to the
// user. The engine shows nothing itself: its caller supplies the boxes (the
// setup launch supplies the launcher's message boxes in the package's
// language), so the engine needs no window module.
#pragma once

#include <string>

namespace UnPack {

class Dialogs {
public:
    // Shows an error box with `text` (message-box markup) and `caption`
    // (empty: the box's default error caption). Returns when it is closed.
    virtual void ShowError(const std::string& text, const std::string& caption) = 0;

    // Asks an OK/Cancel question with `text` and `caption`. Returns true
    // only for OK.
    virtual bool AskOkCancel(const std::string& text, const std::string& caption) = 0;

    // From now on, a medium inserted while a box is up must not start its
    // AutoPlay.
    virtual void CancelAutoPlay() = 0;

protected:
    ~Dialogs() = default;
};

}  // namespace UnPack
