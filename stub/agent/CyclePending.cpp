// Stand-ins for the install and announcement steps of the update cycle
// until their modules arrive: the gate never passes, nothing is installed
// or announced.
#include "agent/UpdateCycle.h"

namespace StubAU {

bool GetOkToPerformAU(bool, int32_t& code, std::string& reason) {
    code = 0;
    reason.clear();
    return false;
}
bool PerformAutoUpdate() { return false; }
void ReStartAutoUpdateExe() {}

}  // namespace StubAU
