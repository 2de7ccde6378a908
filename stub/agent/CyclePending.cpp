// Stand-in for the announcement step of the update cycle until its module
// arrives: nothing is announced.
#include "agent/UpdateCycle.h"

namespace StubAU {

bool PerformAutoInform() { return false; }

}  // namespace StubAU
