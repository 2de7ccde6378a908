// A named mutex held for the life of the object. Tests that use something
// the whole Wine prefix shares (a file of the temporary folder, a registry
// setting, the desktop's one trace viewer) hold the same slot, so they run
// one after the other even under a parallel CTest run.
#pragma once

#include <windows.h>

namespace testsupport {

class NamedSlot {
public:
    // Waits up to timeoutMs for the mutex of that name.
    explicit NamedSlot(const char* name, DWORD timeoutMs = 120000);
    // Gives the mutex back (when held).
    ~NamedSlot();
    NamedSlot(const NamedSlot&) = delete;
    NamedSlot& operator=(const NamedSlot&) = delete;

    // True when the slot was obtained in time.
    bool Held() const { return held_; }

private:
    HANDLE mutex_ = nullptr;
    bool held_ = false;
};

}  // namespace testsupport
