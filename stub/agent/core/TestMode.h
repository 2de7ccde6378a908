// TestMode.h - module StubAU, pure part: the developer's test mode.
// Three registry values under
// "HKEY_CURRENT_USER\Software\Corvalen\Tiskel\AutoUpdate" switch it on for
// one day: TestMode "1", TestModeDate the day ('05-MAR-2024'), TestModeURL
// the folder that then replaces every published location. The registry
// read, the system tick count and the agent time are passed in.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace StubAU {

// The three registry values as read (missing values as their defaults:
// "0", "" and "").
struct TestModeValues {
    std::string TestMode = "0";
    std::string TestModeDate;
    std::string TestModeURL;
};

// Milliseconds after the last read before an unforced call reads again.
constexpr uint32_t kTestModeReReadMs = 30000;

// The test-mode state the agent keeps between calls.
struct TestModeState {
    bool TestMode = false;
    std::string TestModeURL;
    uint32_t LastRead = 0;  // system tick count of the last CheckTestMode
};

// The day rule: true exactly when testMode is "1" and testModeDate equals
// the day of `now` (agent seconds) in the form '05-MAR-2024', exactly and
// case-sensitively ('05-mar-2024', blanks or a time make it false).
bool TestModeHolds(const std::string& testMode, const std::string& testModeDate, int64_t now);

// The re-read rule: true when forced, or when more than kTestModeReReadMs
// have passed from lastRead to tick. Tick counts wrap after 49.7 days; the
// elapsed time is taken modulo 2^32, so the wrap neither stops nor
// hastens the re-reads.
bool TestModeReReadDue(bool forced, uint32_t tick, uint32_t lastRead);

// CheckTestMode: when TestModeReReadDue, calls readRegistry once and sets
// TestMode by TestModeHolds and TestModeURL to the value read; LastRead :=
// tick in every case (so unforced calls once a second keep the values).
// An empty readRegistry reads as the defaults (test mode off). Returns
// TestMode.
bool CheckTestMode(TestModeState& state, bool forced, uint32_t tick, int64_t now,
                   const std::function<TestModeValues()>& readRegistry);

}  // namespace StubAU
