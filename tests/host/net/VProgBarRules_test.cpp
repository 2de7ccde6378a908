// What one progress notification does to the main window's two bars.
#include "net/VProgBar.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using VProgBar::BarUpdate;

TEST(VProgBarRules, ActivityBarRunsOneToFiveThenZeroAcrossCalls) {
    int counter = 0;
    VProgBar::PlanBarUpdate(0, 0, 10, 0, counter);  // a new range does not reset the counter
    std::vector<int> places;
    for (int i = 0; i < 7; ++i) places.push_back(VProgBar::PlanBarUpdate(1, 0, 0, 0, counter).activityPosition);
    EXPECT_EQ(places, (std::vector<int>{1, 2, 3, 4, 5, 0, 1}));
    VProgBar::PlanBarUpdate(0, 10, 0, 1, counter);
    EXPECT_EQ(VProgBar::PlanBarUpdate(1, 0, 0, 0, counter).activityPosition, 2);
}

TEST(VProgBarRules, RangeCarriesPositionStepAndA16BitMaximum) {
    int counter = 3;
    const BarUpdate range = VProgBar::PlanBarUpdate(0, 250, 1, 1, counter);
    EXPECT_EQ(range.kind, BarUpdate::Kind::kSetRange);
    EXPECT_EQ(range.mainMaximum, 250);
    EXPECT_EQ(range.mainPosition, 1);
    EXPECT_EQ(range.mainStep, 1);
    EXPECT_EQ(VProgBar::PlanBarUpdate(0, 70000, 0, 1, counter).mainMaximum, 70000 - 65536);
    EXPECT_EQ(VProgBar::PlanBarUpdate(7, 10, 0, 1, counter).kind, BarUpdate::Kind::kNone);
    EXPECT_EQ(counter, 3);
}

}  // namespace
