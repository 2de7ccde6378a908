#include "support/NamedSlot.h"

namespace testsupport {

NamedSlot::NamedSlot(const char* name, DWORD timeoutMs) : mutex_(CreateMutexA(nullptr, FALSE, name)) {
    if (mutex_ == nullptr) return;
    // A holder that died gave it up: the slot is free.
    const DWORD waited = WaitForSingleObject(mutex_, timeoutMs);
    held_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
}

NamedSlot::~NamedSlot() {
    if (held_) ReleaseMutex(mutex_);
    if (mutex_ != nullptr) CloseHandle(mutex_);
}

}  // namespace testsupport
