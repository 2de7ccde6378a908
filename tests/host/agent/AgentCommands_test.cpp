// The control messages of a running agent: the wm_AgentMsg command table
// over the agent state and a recording descriptor store, wm_ShutDown,
// wm_LocalMsg and the override list handed to a transient copy.
#include "agent/control/AgentCommands.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using AUFiles::Key;
using Entries = std::vector<std::pair<std::string, std::string>>;

// Integer values by key; every write recorded with its key.
class FakeStore : public StubAU::DescriptorStore {
public:
    std::map<Key, int64_t> values;
    std::vector<std::pair<Key, Entries>> writes;
    int reads = 0;

    int64_t ReadInteger(Key key) override {
        ++reads;
        auto it = values.find(key);
        return it == values.end() ? 0 : it->second;
    }
    void WriteEntries(Key key, const Entries& entries) override { writes.emplace_back(key, entries); }
};

bool SameState(const StubAU::AgentState& a, const StubAU::AgentState& b) {
    return a.AutoUpdateTimerCount == b.AutoUpdateTimerCount && a.ForcedCycleState == b.ForcedCycleState &&
           a.AgentLifeTicks == b.AgentLifeTicks && a.UpdateNowRequested == b.UpdateNowRequested &&
           a.JustDownloadInfoRequested == b.JustDownloadInfoRequested && a.ProbeArmed == b.ProbeArmed &&
           a.AgentActivity == b.AgentActivity && a.Busy == b.Busy && a.FlagOverrides == b.FlagOverrides &&
           a.ListenerWindow == b.ListenerWindow && a.ListenerMessage == b.ListenerMessage;
}

TEST(AgentCommands, ReadsReturnTheLow32BitsOfTheirKey) {
    struct Case {
        uint64_t code;
        Key key;
    };
    const Case cases[] = {
        {4, Key::VersionOriginal},      {5, Key::VersionNew},        {8, Key::ProbeSecondsInterval},
        {9, Key::ReAskSecondsInterval}, {10, Key::ProbeSecondsLast}, {11, Key::ReAskSecondsLast},
    };
    for (const Case& c : cases) {
        FakeStore store;
        store.values[c.key] = 0x100000000LL + 77;  // a second count above 2^32 comes back cut
        StubAU::AgentState state;
        const StubAU::AgentState before = state;
        EXPECT_EQ(StubAU::AgentMsgCommand(state, store, c.code, 0), 77) << c.code;
        store.values[c.key] = -5;
        EXPECT_EQ(StubAU::AgentMsgCommand(state, store, c.code, 0), -5) << c.code;
        EXPECT_TRUE(store.writes.empty());
        EXPECT_TRUE(SameState(state, before)) << c.code;
    }
}

TEST(AgentCommands, ActivityIsReturned) {
    FakeStore store;
    StubAU::AgentState state;
    state.AgentActivity = StubAU::kActivityRunningSetup;
    EXPECT_EQ(StubAU::AgentMsgCommand(state, store, 7, 99), 3);
    EXPECT_EQ(store.reads, 0);
}

TEST(AgentCommands, WritesStoreTheSignExtendedArgumentWithCompanions) {
    struct Case {
        uint64_t code;
        int64_t lParam;
        Key key;
        Entries entries;
    };
    // -1 as a 64-bit lParam and as its low 32 bits alone write the same -1.
    const Case cases[] = {
        {12, 3600, Key::ProbeSecondsInterval, {{"ProbeSecondsInterval", "3600"}}},
        {12, 0xFFFFFFFFLL, Key::ProbeSecondsInterval, {{"ProbeSecondsInterval", "-1"}}},
        {13, -1, Key::ReAskSecondsInterval, {{"ReAskSecondsInterval", "-1"}}},
        {14, 0, Key::ProbeSecondsLast, {{"ProbeSecondsLast", "0"}, {"__ProbeSecondsLast", "30-DEC-1899 00:00:00"}}},
        {15,
         86400 + 3661,
         Key::ReAskSecondsLast,
         {{"ReAskSecondsLast", "90061"}, {"__ReAskSecondsLast", "31-DEC-1899 01:01:01"}}},
        {14,
         0x100000000LL + 5,
         Key::ProbeSecondsLast,
         {{"ProbeSecondsLast", "5"}, {"__ProbeSecondsLast", "30-DEC-1899 00:00:05"}}},
    };
    for (const Case& c : cases) {
        FakeStore store;
        StubAU::AgentState state;
        const StubAU::AgentState before = state;
        EXPECT_EQ(StubAU::AgentMsgCommand(state, store, c.code, c.lParam), 0);
        ASSERT_EQ(store.writes.size(), 1u) << c.code;
        EXPECT_EQ(store.writes[0].first, c.key);
        EXPECT_EQ(store.writes[0].second, c.entries) << c.code;
        EXPECT_TRUE(SameState(state, before));
    }
}

TEST(AgentCommands, OverridesTakeTheLowByteOfTheirSlot) {
    for (int slot = 0; slot <= 5; ++slot) {
        FakeStore store;
        StubAU::AgentState state;
        EXPECT_EQ(StubAU::AgentMsgCommand(state, store, 20 + static_cast<uint64_t>(slot), 300), 0);
        AUFiles::FlagOverrideSet expected = AUFiles::NoFlagOverrides();
        expected[static_cast<size_t>(slot)] = 44;
        EXPECT_EQ(state.FlagOverrides, expected) << slot;
        StubAU::AgentMsgCommand(state, store, 20 + static_cast<uint64_t>(slot), -1);
        EXPECT_EQ(state.FlagOverrides, AUFiles::NoFlagOverrides()) << slot;
        EXPECT_TRUE(store.writes.empty());
    }
}

TEST(AgentCommands, LifeTicksUpdateNowAndJustDownloadInfo) {
    FakeStore store;
    StubAU::AgentState state;
    EXPECT_EQ(StubAU::AgentMsgCommand(state, store, 30, 2), 0);
    EXPECT_EQ(state.AgentLifeTicks, 2);
    StubAU::AgentMsgCommand(state, store, 30, -1);
    EXPECT_EQ(state.AgentLifeTicks, -1);

    // Update now raises the counter to 1 and keeps a higher one.
    state.AutoUpdateTimerCount = -3;
    StubAU::AgentMsgCommand(state, store, 31, 0);
    EXPECT_TRUE(state.UpdateNowRequested);
    EXPECT_EQ(state.AutoUpdateTimerCount, 1);
    EXPECT_EQ(state.ForcedCycleState, StubAU::kCycleScheduled);
    state.AutoUpdateTimerCount = 40;
    StubAU::AgentMsgCommand(state, store, 31, 2);
    EXPECT_EQ(state.AutoUpdateTimerCount, 40);
    EXPECT_EQ(state.ForcedCycleState, StubAU::kCycleOnDemandRequested);

    EXPECT_FALSE(state.JustDownloadInfoRequested);
    EXPECT_EQ(StubAU::AgentMsgCommand(state, store, 32, 0), 0);
    EXPECT_TRUE(state.JustDownloadInfoRequested);
    EXPECT_TRUE(store.writes.empty());
    EXPECT_EQ(store.reads, 0);
}

TEST(AgentCommands, UnknownCodesReturnZeroAndChangeNothing) {
    const uint64_t codes[] = {
        0, 1, 2, 3, 6, 16, 19, 26, 27, 29, 33, 1125, 0xFFFFFFFFu, 0x100000004ULL, 0x100000014ULL, UINT64_MAX};
    for (uint64_t code : codes) {
        FakeStore store;
        store.values[Key::VersionOriginal] = 9;
        StubAU::AgentState state;
        state.AgentActivity = 2;
        const StubAU::AgentState before = state;
        EXPECT_EQ(StubAU::AgentMsgCommand(state, store, code, 2), 0) << code;
        EXPECT_TRUE(SameState(state, before)) << code;
        EXPECT_TRUE(store.writes.empty()) << code;
        EXPECT_EQ(store.reads, 0) << code;
    }
}

TEST(AgentMessages, ShutDownAndListenerRegistration) {
    StubAU::AgentState state;
    StubAU::ShutDownMsg(state, 0);
    EXPECT_EQ(state.AgentLifeTicks, 0);
    StubAU::ShutDownMsg(state, -1);
    EXPECT_EQ(state.AgentLifeTicks, -1);

    EXPECT_FALSE(StubAU::ListenerRegistered(state));
    StubAU::LocalMsg(state, 0x1234, 0, true);
    EXPECT_FALSE(StubAU::ListenerRegistered(state));
    StubAU::LocalMsg(state, 0, 0x8001, true);
    EXPECT_FALSE(StubAU::ListenerRegistered(state));
    EXPECT_TRUE(StubAU::LocalMsg(state, 0x1234, 0x8001, true));
    EXPECT_TRUE(StubAU::ListenerRegistered(state));
    EXPECT_EQ(state.ListenerWindow, 0x1234u);
    EXPECT_EQ(state.ListenerMessage, 0x8001u);
}

// A listener is a window of the application with a message of its own: the
// broadcast handle, a handle that is no window and system messages (16 is
// WM_CLOSE) are refused and leave no listener, also in place of an earlier
// one.
TEST(AgentMessages, ListenerThatIsNoOwnWindowAndMessageIsRefused) {
    const struct {
        uint64_t window;
        uint32_t message;
        bool isWindow;
        bool accepted;
    } rows[] = {
        {0xFFFF, 16, true, false},    {0xFFFF, 0x8001, true, false}, {0x1234, 16, true, false},
        {0x1234, 0x3FF, true, false}, {0x1234, 0x400, true, true},   {0x1234, 0x8001, false, false},
        {0x1234, 0xC123, true, true}, {0, 0x8001, false, false},
    };
    for (const auto& row : rows) {
        StubAU::AgentState state;
        ASSERT_TRUE(StubAU::LocalMsg(state, 0x5678, 0x8002, true));
        EXPECT_EQ(StubAU::ListenerAcceptable(row.window, row.message, row.isWindow), row.accepted) << row.window;
        EXPECT_EQ(StubAU::LocalMsg(state, row.window, row.message, row.isWindow), row.accepted) << row.window;
        EXPECT_EQ(StubAU::ListenerRegistered(state), row.accepted) << row.window << " " << row.message;
        EXPECT_EQ(state.ListenerWindow, row.accepted ? row.window : 0u);
        EXPECT_EQ(state.ListenerMessage, row.accepted ? row.message : 0u);
    }
}

TEST(AgentMessages, TransientOverrideListIsApplied) {
    StubAU::AgentState state;
    StubAU::ApplyOverrideList(state, "|1|0|7|255|44|2|0|1|");
    const AUFiles::FlagOverrideSet all = {1, 0, 7, 255, 44, 2, 0, 1};
    EXPECT_EQ(state.FlagOverrides, all);
    // A damaged list keeps what it cannot read.
    StubAU::ApplyOverrideList(state, "|x||3|");
    const AUFiles::FlagOverrideSet third = {1, 0, 3, 255, 44, 2, 0, 1};
    EXPECT_EQ(state.FlagOverrides, third);
    StubAU::ApplyOverrideList(state, "");
    EXPECT_EQ(state.FlagOverrides, third);
}

}  // namespace
