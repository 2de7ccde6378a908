// Programs that delete themselves write a batch file and start it as they
// end; the batch deletes itself last. Each batch has a name of its own, in a
// folder of its own, so two at once cannot spoil each other's; tests that
// end with such a program still hold this slot while they run, so that "no
// batch under way" tells them their program's batch has finished, even
// under a parallel CTest run.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "support/NamedSlot.h"

namespace testsupport {

class SelfDeleteSlot {
public:
    // Waits up to two minutes for the slot.
    SelfDeleteSlot();
    // Gives the slot back once no batch is under way (at most 10 seconds):
    // the next holder's program may start its batch then.
    ~SelfDeleteSlot();
    SelfDeleteSlot(const SelfDeleteSlot&) = delete;
    SelfDeleteSlot& operator=(const SelfDeleteSlot&) = delete;

    // True when the slot was obtained.
    bool Held() const { return slot_.Held(); }

    // The self-delete batches under way in the temporary folder now: the
    // batch files in their folders (Files::SelfDeleteFolderName and
    // SelfDeleteBatchName; Windows NT and later, where the tests run). A
    // program writes and starts its batch before it ends, and the batch
    // deletes itself last: once the program has ended, while the slot is
    // held, none means no deletion is under way.
    static std::vector<std::string> Batches();

    // True once Batches() is empty; false after timeoutMs.
    static bool WaitUntilNoBatch(DWORD timeoutMs);

private:
    NamedSlot slot_;
};

}  // namespace testsupport
