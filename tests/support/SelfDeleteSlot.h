// Programs that delete themselves all write the same batch file into the
// temporary folder; two at once could spoil each other's. Tests that end
// with such a program hold this slot while they run, so they run one after
// the other even under a parallel CTest run.
#pragma once

#include <string>

#include "support/NamedSlot.h"

namespace testsupport {

class SelfDeleteSlot {
public:
    // Waits up to two minutes for the slot.
    SelfDeleteSlot();
    // Gives the slot back once the batch file has gone (at most 10 seconds):
    // the last batch deletes itself last, and the next one may be written then.
    ~SelfDeleteSlot();
    SelfDeleteSlot(const SelfDeleteSlot&) = delete;
    SelfDeleteSlot& operator=(const SelfDeleteSlot&) = delete;

    // True when the slot was obtained.
    bool Held() const { return slot_.Held(); }

    // The batch file. A program writes and starts it before it ends, and it
    // deletes itself last: once the program has ended, while the slot is
    // held, no such file means no deletion is under way.
    static std::string BatchPath();

private:
    NamedSlot slot_;
};

}  // namespace testsupport
