// The agent's timer tick: the busy guard, the forced-cycle states, the life
// ticks, the request to fetch only the INFO file, and the schedule decision
// driving AskBeforeProbe and PerformShot, with recording actions.
#include "agent/schedule/AgentTick.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A fixed clock value, a whole number of days in seconds, that every Now call returns so the
// schedule tests never depend on the real time.
const int64_t kNow = 45356LL * 86400;

// Records each action by name in calls and each trace in traces, in the order the tick makes them,
// and answers the schedule, test-mode and clock queries from its public fields, so a test sets
// fields before a tick and inspects the lists after it.
class FakeActions : public StubAU::TickActions {
public:
    std::vector<std::string> calls;
    std::vector<std::string> traces;
    StubAU::ShotSchedule schedule{3600, kNow};  // nothing due by the clock
    bool testMode = false;
    bool declineAsk = false;
    // Run inside PerformShot, so a test can re-enter the tick or throw while the outer tick is
    // still in progress.
    std::function<void()> duringShot;

    void Trace(const std::string& text) override { traces.push_back(text); }
    // The raw: prefix keeps raw traces apart from ordinary ones when a test compares the whole
    // trace list.
    void TraceRaw(const std::string& text) override { traces.push_back("raw:" + text); }
    void JustDownloadInfoFile() override { calls.push_back("JustDownloadInfoFile"); }
    void SetMsgBoxFont() override { calls.push_back("SetMsgBoxFont"); }
    void PostQuit() override { calls.push_back("PostQuit"); }
    bool CheckTestMode() override {
        calls.push_back("CheckTestMode");
        return testMode;
    }
    StubAU::ShotSchedule ReadShotSchedule() override { return schedule; }
    int64_t Now() override { return kNow; }
    // Setting status to 0 stands for a declined question; DeclinedQuestionAndSlotZero shows that
    // PerformShot is then skipped.
    void AskBeforeProbe(int32_t& status) override {
        calls.push_back("AskBeforeProbe");
        if (declineAsk) status = 0;
    }
    void PerformShot() override {
        calls.push_back("PerformShot");
        if (duringShot) duringShot();
    }

    // Counts exact name matches, for tests that care how often an action ran rather than the whole
    // call order.
    int Count(const std::string& call) const {
        int n = 0;
        for (const std::string& c : calls) n += c == call ? 1 : 0;
        return n;
    }
};

// The counter starts at -3 and each tick adds one before tracing it, so the first trace reads -2.
// The fourth tick reaches 1 and is the first to consult CheckTestMode, and ten ticks leave 7.
TEST(AgentTick, TheFourthTickIsTheFirstThatMayCheck) {
    StubAU::AgentState state;
    FakeActions actions;
    actions.schedule = {0, 0};  // one check per run
    for (int tick = 1; tick <= 3; ++tick) {
        ASSERT_TRUE(StubAU::AutoUpdateTimerTick(state, actions));
        EXPECT_EQ(actions.Count("CheckTestMode"), 0) << tick;
    }
    StubAU::AutoUpdateTimerTick(state, actions);
    EXPECT_EQ(actions.Count("PerformShot"), 1);
    // The shot disarms the probe, which is why ticks 5 to 10 below add no second PerformShot under
    // the one-per-run schedule.
    EXPECT_FALSE(state.ProbeArmed);
    EXPECT_EQ(actions.traces.back(), " ShotTimeStatus=2");
    for (int tick = 5; tick <= 10; ++tick) StubAU::AutoUpdateTimerTick(state, actions);
    EXPECT_EQ(actions.Count("PerformShot"), 1);
    EXPECT_EQ(state.AutoUpdateTimerCount, 7);
    EXPECT_EQ(actions.traces[0], " AutoUpdateTimerCount=-2");
}

// A tick entered from inside PerformShot sees Busy set and returns false at once. It changes
// neither the counter (0 became 1 on the outer tick) nor the life ticks (5 became 4 before the
// shot).
TEST(AgentTick, BusyTicksReturnAtOnceAndAreNotCounted) {
    StubAU::AgentState state;
    state.AutoUpdateTimerCount = 0;
    state.UpdateNowRequested = true;
    state.AgentLifeTicks = 5;
    FakeActions actions;
    bool nested = true;
    actions.duringShot = [&]() {
        // Set inside the shot to show that the outer tick, not the nested one, puts the activity
        // back to idle when it ends.
        state.AgentActivity = StubAU::kActivityFileFetch;
        nested = StubAU::AutoUpdateTimerTick(state, actions);
        EXPECT_TRUE(state.Busy);
        EXPECT_EQ(state.AutoUpdateTimerCount, 1);
        EXPECT_EQ(state.AgentLifeTicks, 4);
    };
    EXPECT_TRUE(StubAU::AutoUpdateTimerTick(state, actions));
    EXPECT_FALSE(nested);
    EXPECT_EQ(actions.Count("PerformShot"), 1);
    EXPECT_EQ(actions.Count("SetMsgBoxFont"), 1);
    EXPECT_FALSE(state.Busy);
    EXPECT_EQ(state.AgentActivity, StubAU::kActivityIdle);
}

// UpdateNowRequested with a counter past the start-up ticks makes the tick reach PerformShot even
// though the default schedule has nothing due. The exception still leaves the tick, but Busy is
// cleared on the way out.
TEST(AgentTick, BusyIsClearedWhenAnActionThrows) {
    StubAU::AgentState state;
    state.UpdateNowRequested = true;
    state.AutoUpdateTimerCount = 5;
    FakeActions actions;
    actions.duringShot = []() { throw std::runtime_error("shot"); };
    EXPECT_THROW(StubAU::AutoUpdateTimerTick(state, actions), std::runtime_error);
    EXPECT_FALSE(state.Busy);
}

// Each tick takes one from AgentLifeTicks, and quit is posted once, on the tick that finds it at
// 0. 2 becomes 1, then 0, then -1 with PostQuit, and a fourth tick posts nothing more.
TEST(AgentTick, LifeTicksEndTheAgentAtTheThirdTickAfterTwo) {
    StubAU::AgentState state;
    state.AgentLifeTicks = 2;
    FakeActions actions;
    StubAU::AutoUpdateTimerTick(state, actions);
    StubAU::AutoUpdateTimerTick(state, actions);
    EXPECT_EQ(actions.Count("PostQuit"), 0);
    StubAU::AutoUpdateTimerTick(state, actions);
    EXPECT_EQ(actions.Count("PostQuit"), 1);
    EXPECT_EQ(state.AgentLifeTicks, -1);
    StubAU::AutoUpdateTimerTick(state, actions);
    EXPECT_EQ(actions.Count("PostQuit"), 1);
}

TEST(AgentTick, TheQuittingTickDoesNotCheck) {
    // A due on-demand check and the last life tick in the same tick.
    StubAU::AgentState state;
    state.AgentLifeTicks = 0;
    state.ForcedCycleState = StubAU::kCycleOnDemandRequested;
    state.UpdateNowRequested = true;
    FakeActions actions;
    // The quit takes precedence over the due on-demand check, so none of the check's three actions
    // runs.
    StubAU::AutoUpdateTimerTick(state, actions);
    EXPECT_EQ(actions.Count("PostQuit"), 1);
    EXPECT_EQ(actions.Count("CheckTestMode"), 0);
    EXPECT_EQ(actions.Count("PerformShot"), 0);
    EXPECT_EQ(actions.Count("AskBeforeProbe"), 0);
}

TEST(AgentTick, OnDemandCheckAsksFirstAndEndsScheduled) {
    StubAU::AgentState state;  // the counter still at -3: on demand resets it
    state.ForcedCycleState = StubAU::kCycleOnDemandRequested;
    state.UpdateNowRequested = true;
    FakeActions actions;
    int32_t forcedDuringShot = -1;
    // Captures the forced state inside the shot. The request value has become kCycleOnDemand by
    // then, and it drops to kCycleScheduled only after the shot.
    actions.duringShot = [&]() { forcedDuringShot = state.ForcedCycleState; };
    StubAU::AutoUpdateTimerTick(state, actions);
    // With the default overrides the on-demand path still asks before the shot, after setting the
    // message box font and reading test mode.
    EXPECT_EQ(actions.calls,
              (std::vector<std::string>{"SetMsgBoxFont", "CheckTestMode", "AskBeforeProbe", "PerformShot"}));
    EXPECT_EQ(forcedDuringShot, StubAU::kCycleOnDemand);
    EXPECT_EQ(state.ForcedCycleState, StubAU::kCycleScheduled);
    // Without the reset the counter would read -2 here, not 1.
    EXPECT_EQ(state.AutoUpdateTimerCount, 1);
}

// Slot 0 of FlagOverrides at 1 asks before each due shot, and a declined answer skips that shot.
// At 2 the question is not asked and the shot runs.
TEST(AgentTick, DeclinedQuestionAndSlotZero) {
    StubAU::AgentState state;
    state.AutoUpdateTimerCount = 10;
    state.FlagOverrides[0] = 1;
    FakeActions actions;
    actions.schedule = {-2, 0};  // due at every tick
    actions.declineAsk = true;
    StubAU::AutoUpdateTimerTick(state, actions);
    EXPECT_EQ(actions.Count("AskBeforeProbe"), 1);
    EXPECT_EQ(actions.Count("PerformShot"), 0);
    // Slot 0 at 255 or any value but 1: no question.
    state.FlagOverrides[0] = 2;
    // Counts accumulate across both ticks, so AskBeforeProbe staying at 1 means this second tick
    // did not ask.
    StubAU::AutoUpdateTimerTick(state, actions);
    EXPECT_EQ(actions.Count("AskBeforeProbe"), 1);
    EXPECT_EQ(actions.Count("PerformShot"), 1);
}

// The tick only fetches the INFO file, with one raw trace. It clears the request, resets the
// activity, and leaves the life ticks at 0 and the counter at -3, so no quit is posted until the
// next tick.
TEST(AgentTick, JustDownloadInfoSkipsTheRestOfTheTick) {
    StubAU::AgentState state;
    state.JustDownloadInfoRequested = true;
    state.AgentLifeTicks = 0;
    // A non-idle activity, to show that even the info-only tick ends with the activity idle.
    state.AgentActivity = 1;
    FakeActions actions;
    StubAU::AutoUpdateTimerTick(state, actions);
    EXPECT_EQ(actions.calls, std::vector<std::string>{"JustDownloadInfoFile"});
    EXPECT_EQ(actions.traces, std::vector<std::string>{"raw:-------------- JustDownloadInfoFile ---------------"});
    EXPECT_FALSE(state.JustDownloadInfoRequested);
    EXPECT_EQ(state.AgentLifeTicks, 0);
    EXPECT_EQ(state.AutoUpdateTimerCount, -3);
    EXPECT_EQ(state.AgentActivity, StubAU::kActivityIdle);
    // The next tick does the ordinary work.
    StubAU::AutoUpdateTimerTick(state, actions);
    EXPECT_EQ(actions.Count("PostQuit"), 1);
}

TEST(AgentTick, TestModeShortensTheInterval) {
    StubAU::AgentState state;
    // A counter of 10 is well past the start-up ticks, so only the schedule decides.
    state.AutoUpdateTimerCount = 10;
    FakeActions actions;
    // With 86400 and a time five seconds before kNow the schedule is not due by default. It
    // becomes due once CheckTestMode answers true, so in test mode the interval is no longer than
    // five seconds.
    actions.schedule = {86400, kNow - 5};
    StubAU::AutoUpdateTimerTick(state, actions);
    EXPECT_EQ(actions.Count("PerformShot"), 0);
    actions.testMode = true;
    StubAU::AutoUpdateTimerTick(state, actions);
    EXPECT_EQ(actions.Count("PerformShot"), 1);
}

}  // namespace
