#include "support/SelfDeleteSlot.h"

#include "base/Utils.h"
#include "support/Waits.h"

namespace testsupport {

SelfDeleteSlot::SelfDeleteSlot() : slot_("TiskelStartupTests.SelfDelete") {}

SelfDeleteSlot::~SelfDeleteSlot() {
    if (slot_.Held()) WaitUntilGone(BatchPath(), 10000);
}

std::string SelfDeleteSlot::BatchPath() { return Utils::GetTempFolder(true) + "_DEL_ME_.BAT"; }

}  // namespace testsupport
