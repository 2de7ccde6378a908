#include "net/VProgBar.h"

namespace VProgBar {

int NextActivityCount(int counter) {
    ++counter;
    return counter > kActivityMaximum ? 0 : counter;
}

BarUpdate PlanBarUpdate(int32_t mode, int32_t maximum, int32_t position, int32_t step, int& activityCounter) {
    BarUpdate update;
    if (mode == 0) {
        update.kind = BarUpdate::Kind::kSetRange;
        update.mainMaximum = static_cast<uint16_t>(static_cast<uint32_t>(maximum) & 0xFFFFu);
        update.mainPosition = position;
        update.mainStep = step;
    } else if (mode == 1) {
        update.kind = BarUpdate::Kind::kStep;
        activityCounter = NextActivityCount(activityCounter);
        update.activityPosition = activityCounter;
    }
    return update;
}

}  // namespace VProgBar
