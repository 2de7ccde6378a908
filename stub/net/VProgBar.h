// VProgBar.h - module VProgBar, pure part: what one progress
// notification does to the main window's two bars.
#pragma once

#include <cstdint>

namespace VProgBar {

// The activity bar runs over this range, one place on per step.
constexpr int kActivityMaximum = 5;

// One notification translated into bar settings.
struct BarUpdate {
    enum class Kind { kNone, kSetRange, kStep };
    Kind kind = Kind::kNone;
    // kSetRange: the main bar's range 0..mainMaximum (the progress control's
    // classic range message carries 16 bits), its position and its step;
    // the activity bar goes back to 0..5 at 0 with step 1.
    uint16_t mainMaximum = 0;
    int32_t mainPosition = 0;
    int32_t mainStep = 0;
    // kStep: the main bar steps once; the activity bar moves to this place.
    int activityPosition = 0;
};

// The activity counter after one more step: counter + 1, and 0 once that
// passes 5 - so from 0 the steps give 1, 2, 3, 4, 5, 0, 1, ...
int NextActivityCount(int counter);

// Mode 0 gives kSetRange (maximum cut to its low 16 bits), mode 1 gives kStep
// and advances `activityCounter`, any other mode kNone with the counter
// unchanged.
BarUpdate PlanBarUpdate(int32_t mode, int32_t maximum, int32_t position, int32_t step, int& activityCounter);

}  // namespace VProgBar
