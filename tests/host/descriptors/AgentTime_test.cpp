// Agent time and the readable companion of a stored second count.
#include "descriptors/AgentTime.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

Utils::DateTimeFields Fields(int y, int mo, int d, int h, int mi, int s, int ms = 0) {
    Utils::DateTimeFields f;
    f.year = y;
    f.month = mo;
    f.day = d;
    f.hour = h;
    f.minute = mi;
    f.second = s;
    f.millisecond = ms;
    return f;
}

TEST(AgentTime, SecondsSince30December1899) {
    EXPECT_EQ(AUFiles::AgentSecondsOf(Fields(1899, 12, 30, 0, 0, 0)), 0);
    EXPECT_EQ(AUFiles::AgentSecondsOf(Fields(2024, 3, 5, 14, 3, 7)), 3918808987LL);
    EXPECT_EQ(AUFiles::AgentSecondsOf(Fields(2024, 3, 5, 14, 3, 7, 500)), 3918808988LL);
}

TEST(AgentTime, SecondCountWithReadableCompanion) {
    using Entries = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(AUFiles::SecondCountEntries("ProbeSecondsLast", 3918808987LL),
              (Entries{{"ProbeSecondsLast", "3918808987"}, {"__ProbeSecondsLast", "05-MAR-2024 14:03:07"}}));
    EXPECT_EQ(AUFiles::SecondCountEntries("ReAskSecondsLast", 0),
              (Entries{{"ReAskSecondsLast", "0"}, {"__ReAskSecondsLast", "30-DEC-1899 00:00:00"}}));
    EXPECT_EQ(AUFiles::ReadableAgentTime(3918808987LL + 86400 * 300), "30-DEC-2024 14:03:07");
}

}  // namespace
