/*
 * Implements the test-mode rules as pure functions: the day check, the 30-second re-read timer,
 * and CheckTestMode, which applies both to a TestModeState held by the caller.
 */
#include "agent/core/TestMode.h"

#include "base/UtilsText.h"

namespace StubAU {

bool TestModeHolds(const std::string& testMode, const std::string& testModeDate, int64_t now) {
    return testMode == "1" && testModeDate == Utils::FormatDateMon(now);
}

bool TestModeReReadDue(bool forced, uint32_t tick, uint32_t lastRead) {
    // The unsigned subtraction survives the wrap. For example, lastRead 4294963200 and tick 4096
    // give 8192 ms elapsed, so a re-read is not yet due.
    return forced || static_cast<uint32_t>(tick - lastRead) > kTestModeReReadMs;
}

bool CheckTestMode(TestModeState& state, bool forced, uint32_t tick, int64_t now,
                   const std::function<TestModeValues()>& readRegistry) {
    if (TestModeReReadDue(forced, tick, state.LastRead)) {
        // The registry values are read only inside this branch. Otherwise TestMode and TestModeURL
        // keep the values from the last read.
        const TestModeValues values = readRegistry ? readRegistry() : TestModeValues();
        state.TestMode = TestModeHolds(values.TestMode, values.TestModeDate, now);
        state.TestModeURL = values.TestModeURL;
    }
    state.LastRead = tick;
    return state.TestMode;
}

}  // namespace StubAU
