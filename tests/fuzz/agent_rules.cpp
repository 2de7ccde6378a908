// The pure rules of the update agent on arbitrary values: the control
// message commands (against a fake descriptor store), the override list, the
// check schedule, the test mode, the gate (against fake facts), the size
// test (against a fake probe), the shut-down rules, the published file name,
// the inform window's geometry, fonts and page URL, the token tests and the
// transient copy's command lines. The input is decoded with
// FuzzedDataProvider; each rule is held to what its header states.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <map>

#include "FuzzSupport.h"
#include "agent/control/AgentCommands.h"
#include "agent/core/AgentState.h"
#include "agent/check/DownloadSize.h"
#include "agent/announce/InformWindow.h"
#include "agent/check/PublishedFileName.h"
#include "agent/schedule/ShotSchedule.h"
#include "agent/install/RunningProgram.h"
#include "agent/core/TestMode.h"
#include "agent/check/TokenMatch.h"
#include "agent/control/TransientCopy.h"
#include "agent/check/UpdateGate.h"
#include "base/UtilsText.h"
#include "descriptors/FlagOverrides.h"
#include "package/PackageToken.h"
#include "package/TGFileInfo.h"

namespace {

using Wide = __int128;

// Folds ASCII a–z only; every other byte, including those above 127, is kept, so the
// case-insensitive checks in this file ignore case for a–z alone.
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

std::string UpperText(std::string s) {
    for (char& c : s) c = Upper(c);
    return s;
}

bool StartsWithCI(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && UpperText(text.substr(0, prefix.size())) == UpperText(prefix);
}

// Strips any mix of trailing dots and blanks, for example "name. . " becomes "name"; an all-dots
// text becomes empty.
std::string DropTrailingDotsBlanks(std::string s) {
    while (!s.empty() && (s.back() == '.' || s.back() == ' ')) s.pop_back();
    return s;
}

// Only bytes 0–31 count as control bytes; 127 and bytes above it do not.
bool HasControl(const std::string& s) {
    for (char c : s) {
        if (static_cast<unsigned char>(c) < 32) return true;
    }
    return false;
}

// Field-by-field equality over the listed members only; members not listed here are not compared.
bool SameState(const StubAU::AgentState& a, const StubAU::AgentState& b) {
    return a.AutoUpdateTimerCount == b.AutoUpdateTimerCount && a.ForcedCycleState == b.ForcedCycleState &&
           a.AgentLifeTicks == b.AgentLifeTicks && a.UpdateNowRequested == b.UpdateNowRequested &&
           a.JustDownloadInfoRequested == b.JustDownloadInfoRequested && a.ProbeArmed == b.ProbeArmed &&
           a.AgentActivity == b.AgentActivity && a.Busy == b.Busy && a.FlagOverrides == b.FlagOverrides &&
           a.ListenerWindow == b.ListenerWindow && a.ListenerMessage == b.ListenerMessage;
}

// Returns the one value given at construction for every key, and records each key read and each
// write, so a test can count exactly what a command touched.
class FakeStore : public StubAU::DescriptorStore {
public:
    explicit FakeStore(int64_t value) : value_(value) {}
    int64_t ReadInteger(AUFiles::Key key) override {
        reads.push_back(key);
        return value_;
    }
    void WriteEntries(AUFiles::Key key, const std::vector<std::pair<std::string, std::string>>& entries) override {
        writes.push_back({key, entries});
    }
    std::vector<AUFiles::Key> reads;
    std::vector<std::pair<AUFiles::Key, std::vector<std::pair<std::string, std::string>>>> writes;

private:
    int64_t value_;
};

// Runs AgentMsgCommand on a random state and compares it with an independent model of each code.
// Reads for 4, 5 and 8–11; activity for 7; writes for 12–15; override slots for 20–25; life ticks
// for 30; update and info requests for 31 and 32. Any other code must return 0 and change nothing.
void CheckCommand(FuzzedDataProvider& in) {
    StubAU::AgentState state;
    state.AutoUpdateTimerCount = in.ConsumeIntegral<int64_t>();
    state.ForcedCycleState = in.ConsumeIntegralInRange<int32_t>(0, 2);
    state.AgentLifeTicks = in.ConsumeIntegral<int64_t>();
    state.UpdateNowRequested = in.ConsumeBool();
    state.JustDownloadInfoRequested = in.ConsumeBool();
    state.AgentActivity = in.ConsumeIntegralInRange<int32_t>(0, 3);
    for (uint8_t& slot : state.FlagOverrides) slot = in.ConsumeIntegral<uint8_t>();
    // Half the time the code is drawn from 0–40 so the handled codes come up often; otherwise it
    // is any 64-bit value.
    const uint64_t code =
        in.ConsumeBool() ? in.ConsumeIntegralInRange<uint64_t>(0, 40) : in.ConsumeIntegral<uint64_t>();
    const int64_t lParam = in.ConsumeIntegral<int64_t>();
    // The low 32 bits of lParam, read as signed. For example, lParam 0x100000005 gives 5 and
    // 0xFFFFFFFF gives -1.
    const int32_t argument = static_cast<int32_t>(static_cast<uint32_t>(lParam));
    FakeStore store(in.ConsumeIntegral<int64_t>());
    // Learns the value any read returns, then clears the record so that only reads made by the
    // command are counted.
    const int64_t stored = store.ReadInteger(AUFiles::Key::VersionOriginal);
    store.reads.clear();

    const StubAU::AgentState before = state;
    const int32_t result = StubAU::AgentMsgCommand(state, store, code, lParam);
    StubAU::AgentState expected = before;
    size_t reads = 0, writes = 0;
    int32_t expectedResult = 0;
    using AUFiles::Key;
    switch (code) {
        case 4:
        case 5:
        case 8:
        case 9:
        case 10:
        case 11:
            reads = 1;
            // Only the low 32 bits of the stored value come back. For example, a stored
            // 0x100000007 returns 7.
            expectedResult = static_cast<int32_t>(static_cast<uint32_t>(stored));
            break;
        case 7:
            expectedResult = before.AgentActivity;
            break;
        case 12:
        case 13:
        case 14:
        case 15:
            writes = 1;
            break;
        case 20:
        case 21:
        case 22:
        case 23:
        case 24:
        case 25:
            // Slot code-20 takes the argument's low byte. For example, code 22 with argument
            // 0x1234 sets slot 2 to 0x34.
            expected.FlagOverrides[code - 20] = static_cast<uint8_t>(argument & 0xFF);
            break;
        case 30:
            expected.AgentLifeTicks = argument;
            break;
        case 31:
            expected.UpdateNowRequested = true;
            // The timer count is raised to at least 1 and a larger count is kept: 0 and -5 become
            // 1, while 9 stays 9.
            expected.AutoUpdateTimerCount = std::max<int64_t>(before.AutoUpdateTimerCount, 1);
            // Only argument 2 forces the cycle state; any other argument leaves it as it was.
            if (argument == 2) expected.ForcedCycleState = 2;
            break;
        case 32:
            expected.JustDownloadInfoRequested = true;
            break;
        default:
            break;
    }
    FUZZ_CHECK(result == expectedResult);
    FUZZ_CHECK(SameState(state, expected));
    // The counts are exact, so any code outside 4, 5 and 8–15 must neither read nor write the
    // store.
    FUZZ_CHECK(store.reads.size() == reads && store.writes.size() == writes);
    // Codes 12 and 13 write a single entry, named after the key's spec, holding the argument in
    // decimal.
    if (code == 12 || code == 13) {
        const Key key = code == 12 ? Key::ProbeSecondsInterval : Key::ReAskSecondsInterval;
        FUZZ_CHECK(store.writes[0].first == key && store.writes[0].second.size() == 1);
        FUZZ_CHECK(store.writes[0].second[0].first == AUFiles::KeySpecOf(key).name);
        FUZZ_CHECK(store.writes[0].second[0].second == std::to_string(static_cast<int64_t>(argument)));
    }
    if (code == 14 || code == 15) {
        const Key key = code == 14 ? Key::ProbeSecondsLast : Key::ReAskSecondsLast;
        const std::string name = AUFiles::KeySpecOf(key).name;
        const auto& entries = store.writes[0].second;
        FUZZ_CHECK(store.writes[0].first == key && entries.size() == 2);
        FUZZ_CHECK(entries[0].first == name && entries[0].second == std::to_string(static_cast<int64_t>(argument)));
        // The second entry carries the same name with a "__" prefix; its value is not checked.
        FUZZ_CHECK(entries[1].first == "__" + name);
    }
}

// ApplyOverrideList must equal ParseOverrideList applied to the previous set, and an empty list
// must keep that set. Formatting a set and applying it to a default state must also give the same
// set back.
void CheckOverrides(FuzzedDataProvider& in) {
    StubAU::AgentState state;
    for (uint8_t& slot : state.FlagOverrides) slot = in.ConsumeIntegral<uint8_t>();
    const AUFiles::FlagOverrideSet before = state.FlagOverrides;
    const std::string list = in.ConsumeRandomLengthString(80);
    StubAU::ApplyOverrideList(state, list);
    FUZZ_CHECK(state.FlagOverrides == AUFiles::ParseOverrideList(list, before));
    if (list.empty()) FUZZ_CHECK(state.FlagOverrides == before);
    // A formatted set reads back as itself.
    StubAU::AgentState fresh;
    StubAU::ApplyOverrideList(fresh, AUFiles::FormatOverrideList(before));
    FUZZ_CHECK(fresh.FlagOverrides == before);
}

void CheckSchedule(FuzzedDataProvider& in) {
    const int64_t now = in.ConsumeIntegral<int64_t>();
    StubAU::ShotSchedule schedule;
    schedule.ProbeSecondsInterval =
        in.ConsumeBool() ? in.ConsumeIntegralInRange<int64_t>(-2, 2) : in.ConsumeIntegral<int64_t>();
    schedule.ProbeSecondsLast = in.ConsumeIntegral<int64_t>();
    const bool testMode = in.ConsumeBool();
    const bool reached = StubAU::ProbeTimeReached(now, schedule.ProbeSecondsLast, schedule.ProbeSecondsInterval);
    // The sum is formed in 128 bits so it cannot overflow. For example, with last 100 and interval
    // 50, now 149 is false and 150 is true; any last later than now counts as reached.
    FUZZ_CHECK(reached == (schedule.ProbeSecondsLast > now ||
                           Wide(now) >= Wide(schedule.ProbeSecondsLast) + Wide(schedule.ProbeSecondsInterval)));

    StubAU::AgentState state;
    state.ProbeArmed = in.ConsumeBool();
    state.UpdateNowRequested = in.ConsumeBool();
    const StubAU::AgentState before = state;
    const int32_t status = StubAU::ShotTimeStatus(state, schedule, testMode, now);
    StubAU::AgentState expected = before;
    // ShotTimeStatus must clear UpdateNowRequested and leave every other compared member
    // unchanged.
    expected.UpdateNowRequested = false;
    FUZZ_CHECK(SameState(state, expected));
    // Test mode replaces the interval only for the time test; the -1 and 0 checks below still read
    // the stored interval.
    const int64_t interval = testMode ? StubAU::kTestModeProbeSeconds : schedule.ProbeSecondsInterval;
    int32_t want = StubAU::kNoShot;
    // The model: with neither armed nor requested there is no shot; a request always shoots;
    // interval -1 never shoots; a reached time with interval 0 gives kOnlyShot.
    if (before.ProbeArmed || before.UpdateNowRequested) {
        if (before.UpdateNowRequested) {
            want = StubAU::kShot;
        } else if (schedule.ProbeSecondsInterval == -1) {
            want = StubAU::kNoShot;
        } else if (StubAU::ProbeTimeReached(now, schedule.ProbeSecondsLast, interval)) {
            want = schedule.ProbeSecondsInterval == 0 ? StubAU::kOnlyShot : StubAU::kShot;
        }
    }
    FUZZ_CHECK(status == want);
}

void CheckTestMode(FuzzedDataProvider& in) {
    StubAU::TestModeValues values;
    values.TestMode = in.ConsumeBool() ? "1" : in.ConsumeRandomLengthString(4);
    const int64_t now = in.ConsumeIntegralInRange<int64_t>(-100000000000LL, 100000000000LL);
    // Half the time the date is exactly today's FormatDateMon text, so the case where test mode
    // holds is reached.
    values.TestModeDate = in.ConsumeBool() ? Utils::FormatDateMon(now) : in.ConsumeRandomLengthString(16);
    values.TestModeURL = in.ConsumeRandomLengthString(40);
    const bool holds = StubAU::TestModeHolds(values.TestMode, values.TestModeDate, now);
    // Holds only for exactly "1" together with a date text equal to today's; "01" or a trailing
    // blank fails.
    FUZZ_CHECK(holds == (values.TestMode == "1" && values.TestModeDate == Utils::FormatDateMon(now)));

    const bool forced = in.ConsumeBool();
    const uint32_t tick = in.ConsumeIntegral<uint32_t>();
    StubAU::TestModeState state;
    state.TestMode = in.ConsumeBool();
    // A marker value, so that a URL left untouched can be told apart from one that was rewritten
    // or cleared.
    state.TestModeURL = "previous";
    state.LastRead = in.ConsumeIntegral<uint32_t>();
    const bool due = StubAU::TestModeReReadDue(forced, tick, state.LastRead);
    // The elapsed time is an unsigned 32-bit difference that wraps. For example, LastRead
    // 0xFFFFFFF0 and tick 0x10 give 0x20 elapsed.
    FUZZ_CHECK(due == (forced || static_cast<uint32_t>(tick - state.LastRead) > StubAU::kTestModeReReadMs));
    const StubAU::TestModeState before = state;
    int calls = 0;
    const bool emptyReader = in.ConsumeBool();
    // An empty std::function stands for no reader; a due re-read without one must switch test mode
    // off and clear the URL.
    std::function<StubAU::TestModeValues()> reader;
    if (!emptyReader) {
        reader = [&]() {
            ++calls;
            return values;
        };
    }
    const bool on = StubAU::CheckTestMode(state, forced, tick, now, reader);
    // LastRead takes the tick on every call, even when no re-read was due.
    FUZZ_CHECK(on == state.TestMode && state.LastRead == tick);
    if (!due) {
        FUZZ_CHECK(calls == 0 && state.TestMode == before.TestMode && state.TestModeURL == before.TestModeURL);
    } else if (emptyReader) {
        FUZZ_CHECK(!state.TestMode && state.TestModeURL.empty());
    } else {
        FUZZ_CHECK(calls == 1 && state.TestMode == holds && state.TestModeURL == values.TestModeURL);
    }
}

// Returns the configured fields as they are; askedSize records whether the gate went as far as the
// size test.
class FakeFacts : public StubAU::GateFacts {
public:
    int64_t versionOriginal = 0, versionNew = 0, infoStamp = 0, originalStamp = 0;
    bool reAsk = false, valid = false, sizeOk = false;
    bool askedSize = false;
    int64_t VersionOriginal() override { return versionOriginal; }
    int64_t VersionNew() override { return versionNew; }
    int64_t InfoStamp() override { return infoStamp; }
    int64_t OriginalStamp() override { return originalStamp; }
    bool ReAskTimeReached() override { return reAsk; }
    bool CheckValidVersions() override { return valid; }
    bool CheckDownloadSize() override {
        askedSize = true;
        return sizeOk;
    }
};

// Mixes small values near zero, any 32-bit value and any 64-bit value, so that both sides of the
// 32-bit fit and the positive test come up.
int64_t Version(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange<int>(0, 2)) {
        case 0:
            return in.ConsumeIntegralInRange<int64_t>(-3, 300);
        case 1:
            return in.ConsumeIntegral<int32_t>();
        default:
            return in.ConsumeIntegral<int64_t>();
    }
}

bool Fits32(int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; }

void CheckGate(FuzzedDataProvider& in) {
    FakeFacts facts;
    facts.versionOriginal = Version(in);
    facts.versionNew = Version(in);
    facts.infoStamp = in.ConsumeIntegral<int64_t>();
    // Adds 0, 2^32 or 2^33, so the two stamps can differ only above their low 32 bits. The gate
    // compares low words only, so infoStamp 5 and originalStamp 5+2^32 count as unchanged.
    const uint64_t high = static_cast<uint64_t>(in.ConsumeIntegralInRange<int>(0, 2)) << 32;
    facts.originalStamp = in.ConsumeBool() ? static_cast<int64_t>(static_cast<uint64_t>(facts.infoStamp) + high)
                                           : in.ConsumeIntegral<int64_t>();
    facts.reAsk = in.ConsumeBool();
    facts.valid = in.ConsumeBool();
    facts.sizeOk = in.ConsumeBool();
    const bool fetched = in.ConsumeBool();
    const int32_t forced = in.ConsumeIntegralInRange<int32_t>(0, 2);
    // Sentinels that PassesGate must overwrite; a code or reason left untouched would fail the
    // check below.
    int32_t code = -9;
    std::string reason = "\x01";
    const bool ok = StubAU::PassesGate(fetched, forced, facts, code, reason);
    // The first failing test sets the code: 0 not fetched, 1 bad original version, 2 unchanged
    // stamp without re-ask or forced 1, 3 new version not newer or not 32-bit, 4 invalid versions,
    // 5 size.
    int32_t want = StubAU::kGateOK;
    if (!fetched)
        want = 0;
    else if (!(facts.versionOriginal > 0 && Fits32(facts.versionOriginal)))
        want = 1;
    else if (!(static_cast<uint32_t>(facts.infoStamp) != static_cast<uint32_t>(facts.originalStamp) || facts.reAsk ||
               forced == 1))
        want = 2;
    else if (!(Fits32(facts.versionNew) && facts.versionNew > facts.versionOriginal))
        want = 3;
    else if (!facts.valid)
        want = 4;
    else if (!facts.sizeOk)
        want = 5;
    FUZZ_CHECK(code == want && ok == (want == StubAU::kGateOK) && reason == StubAU::GateReason(code));
    // The size probe must be called exactly when want is 5 or above, that is, only once every
    // earlier test has passed.
    FUZZ_CHECK(facts.askedSize == (want >= 5));

    const int32_t anyCode = in.ConsumeIntegralInRange<int32_t>(-2, 9);
    // A reason text exists for codes 0–6 and for no other code.
    FUZZ_CHECK(StubAU::GateReason(anyCode).empty() == (anyCode < 0 || anyCode > 6));
    const int64_t v = in.ConsumeIntegral<int64_t>();
    FUZZ_CHECK(StubAU::VersionFits(v) == Fits32(v));
    const int64_t interval =
        in.ConsumeBool() ? in.ConsumeIntegralInRange<int64_t>(-1, 2) : in.ConsumeIntegral<int64_t>();
    const int64_t last = in.ConsumeIntegral<int64_t>();
    const int64_t now = in.ConsumeIntegral<int64_t>();
    // Needs a positive interval and now strictly past last plus interval. With interval 10 and
    // last 100, now 110 is false and 111 is true.
    FUZZ_CHECK(StubAU::ReAskTimeReached(interval, last, now) ==
               (interval > 0 && Wide(now) > Wide(last) + Wide(interval)));
    const std::string validVersions = in.ConsumeRandomLengthString(40);
    const int64_t vo = Version(in);
    // Both sides are wrapped in commas so that only whole entries match. The list "12,5" with
    // version 1 gives ",12,5," without ",1,", so it fails; an empty list accepts any version.
    FUZZ_CHECK(StubAU::CheckValidVersions(validVersions, vo) ==
               (validVersions.empty() ||
                ("," + validVersions + ",").find("," + std::to_string(vo) + ",") != std::string::npos));
}

// Records every local path and URL asked for and every log line, and answers with the configured
// existence, connection and sizes.
class FakeProbe : public StubAU::DownloadSizeProbe {
public:
    bool exists = false, connected = false;
    int64_t localSize = 0, httpSize = 0;
    std::vector<std::string> localPaths, urls, log;
    bool LocalFileSize(const std::string& path, int64_t& size) override {
        localPaths.push_back(path);
        if (exists) size = localSize;
        return exists;
    }
    bool IsInternetConnected() override { return connected; }
    int64_t HTTP_GetFileSize(const std::string& url) override {
        urls.push_back(url);
        return httpSize;
    }
    void WriteLog(const std::string& line) override { log.push_back(line); }
};

void CheckDownloadSize(FuzzedDataProvider& in) {
    const int64_t expected = in.ConsumeIntegral<int64_t>();
    // The actual size lies within 101 of the expected one, with wrapping, so both sides of the 100
    // tolerance are reached.
    const int64_t near = static_cast<int64_t>(static_cast<uint64_t>(expected) +
                                              static_cast<uint64_t>(in.ConsumeIntegralInRange<int64_t>(-101, 101)));
    const int64_t actual = in.ConsumeBool() ? near : in.ConsumeIntegral<int64_t>();
    // A match needs a difference strictly below 100 either way. With expected 1000, 1099 matches
    // and 1100 does not.
    FUZZ_CHECK(StubAU::DownloadSizeMatches(expected, actual) ==
               (Wide(actual) - Wide(expected) < 100 && Wide(expected) - Wide(actual) < 100));

    StubAU::DownloadSizeInputs inputs;
    inputs.Location = in.ConsumeRandomLengthString(40);
    inputs.NameOfUpdateFile = in.ConsumeRandomLengthString(40);
    inputs.NameOfInformFile = in.ConsumeRandomLengthString(40);
    inputs.AutoInform = in.ConsumeIntegralInRange<int64_t>(-1, 2);
    inputs.SizeOfUpdateFile = in.ConsumeIntegral<int64_t>();
    inputs.SizeOfInformFile = in.ConsumeIntegral<int64_t>();
    inputs.TestMode = in.ConsumeBool();
    inputs.TestModeURL = in.ConsumeRandomLengthString(40);
    FakeProbe probe;
    probe.exists = in.ConsumeBool();
    probe.connected = in.ConsumeBool();
    probe.localSize = in.ConsumeIntegral<int64_t>();
    probe.httpSize = in.ConsumeBool() ? -1 : in.ConsumeIntegral<int64_t>();
    const bool ok = StubAU::CheckDownloadSize(inputs, probe);
    // AutoInform 1 selects the inform file's size; any other value selects the update file's size.
    const int64_t want = inputs.AutoInform == 1 ? inputs.SizeOfInformFile : inputs.SizeOfUpdateFile;
    const std::string location = inputs.TestMode ? inputs.TestModeURL : inputs.Location;
    // -1 stands for a size that was never obtained: no local file, and either test mode or no
    // connection.
    int64_t got = -1;
    if (probe.exists)
        got = probe.localSize;
    else if (!inputs.TestMode && probe.connected)
        got = probe.httpSize;
    FUZZ_CHECK(ok == StubAU::DownloadSizeMatches(want, got));
    // Exactly one local lookup is made, under the location followed by a backslash; in test mode
    // the location is the test URL.
    FUZZ_CHECK(probe.localPaths.size() == 1 &&
               probe.localPaths[0].compare(0, location.size() + 1, location + "\\") == 0);
    // HTTP is asked only when there is no local file, test mode is off and a connection exists;
    // its URL starts with the location and "/".
    FUZZ_CHECK(probe.urls.size() == ((!probe.exists && !inputs.TestMode && probe.connected) ? 1u : 0u));
    if (!probe.urls.empty()) FUZZ_CHECK(probe.urls[0].compare(0, location.size() + 1, location + "/") == 0);
    // A mismatch must leave a log line starting with "  InfoSize=".
    if (!ok) {
        bool logged = false;
        for (const std::string& line : probe.log) logged = logged || line.compare(0, 11, "  InfoSize=") == 0;
        FUZZ_CHECK(logged);
    }
}

void CheckShutDown(FuzzedDataProvider& in) {
    static const char* const kMethods[] = {"Issue a Message Box", "Using WM_CLOSE", "Using WM_QUIT",
                                           "Using Terminate Process", "Don't Shut Down"};
    const std::string text =
        in.ConsumeBool() ? kMethods[in.ConsumeIntegralInRange<int>(0, 4)] : in.ConsumeRandomLengthString(30);
    const StubAU::ShutDownMethod method = StubAU::ShutDownMethodOf(text);
    int index = -1;
    for (int i = 0; i < 5; ++i) {
        if (text == kMethods[i]) index = i;
    }
    // The five known texts map, in order, to methods 0–4; any other text, including a case
    // variant, maps to WaitOnly.
    FUZZ_CHECK(static_cast<int>(method) == (index < 0 ? static_cast<int>(StubAU::ShutDownMethod::WaitOnly) : index));
    FUZZ_CHECK(StubAU::WaitsForExit(method) == (method != StubAU::ShutDownMethod::DontShutDown));

    const std::string path = in.ConsumeRandomLengthString(80);
    // Only the one direction is checked: a usable path must be "X:\" or "X:/" plus more, or start
    // with "\\" plus more, and contain no quote or control byte.
    const bool usable = StubAU::IsUsableRunningPath(path);
    if (usable) {
        const bool drive = path.size() > 3 &&
                           ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')) &&
                           path[1] == ':' && (path[2] == '\\' || path[2] == '/');
        const bool network = path.size() > 2 && path[0] == '\\' && path[1] == '\\';
        FUZZ_CHECK(drive || network);
        FUZZ_CHECK(path.find('"') == std::string::npos && !HasControl(path));
    }
    FUZZ_CHECK(StubAU::RunningPathOf(path) == (usable ? path : std::string()));
    // A usable path is restarted as the path in double quotes; an unusable one gives an empty
    // command line.
    FUZZ_CHECK(StubAU::RestartCommandLine(path) == (usable ? "\"" + path + "\"" : std::string()));

    const bool wasRunning = in.ConsumeBool(), runningNow = in.ConsumeBool(), restart = in.ConsumeBool();
    const int32_t stop = StubAU::StopStateOf(wasRunning, runningNow);
    // Not running before gives kNotRunning; otherwise still running gives kStillRunning and
    // stopped gives kStopped.
    FUZZ_CHECK(stop == (!wasRunning ? StubAU::kNotRunning : runningNow ? StubAU::kStillRunning : StubAU::kStopped));
    const int32_t anyStop = in.ConsumeIntegralInRange<int32_t>(-1, 3);
    FUZZ_CHECK(StubAU::RestartWanted(restart, anyStop) == (restart && anyStop == StubAU::kStopped));
    const std::string s15 = in.ConsumeRandomLengthString(60);
    // A text without PROG_NAME must come back unchanged, whatever the path.
    if (s15.find("PROG_NAME") == std::string::npos) FUZZ_CHECK(StubAU::CloseRequestText(s15, path) == s15);
    const std::string trace = StubAU::FinishTraceLine(restart, wasRunning, path);
    const std::string tail = " >" + path + "<";
    // Whatever else the trace says, it must end with " >path<".
    FUZZ_CHECK(trace.size() >= tail.size() && trace.compare(trace.size() - tail.size(), tail.size(), tail) == 0);
}

// The device rule of published names, written independently.
bool PublishedDevice(const std::string& name) {
    // The stem runs up to the first dot, is upper-cased and loses its trailing blanks. For
    // example, "com1.txt" gives COM1 and "nul .x" gives NUL, both devices, while "conx" is not
    // one.
    std::string stem = UpperText(name.substr(0, name.find('.')));
    while (!stem.empty() && stem.back() == ' ') stem.pop_back();
    if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL" || stem == "CONIN$" || stem == "CONOUT$" ||
        stem == "CLOCK$") {
        return true;
    }
    if (stem.size() == 4 && (stem.compare(0, 3, "COM") == 0 || stem.compare(0, 3, "LPT") == 0)) {
        const unsigned char d = static_cast<unsigned char>(stem[3]);
        return (d >= '0' && d <= '9') || d == 0xB9 || d == 0xB2 || d == 0xB3;
    }
    return false;
}

void CheckPublishedName(FuzzedDataProvider& in) {
    StubAU::AgentOwnNames own;
    own.AgentFile = in.ConsumeRandomLengthString(20);
    own.RunningFile = in.ConsumeRandomLengthString(20);
    own.InfoFile = in.ConsumeRandomLengthString(20);
    own.OriginalFile = in.ConsumeRandomLengthString(20);
    const std::vector<std::string> protectedNames = StubAU::ProtectedNames(own);
    std::string value = in.ConsumeRandomLengthString(60);
    // Builds a folder, a backslash and a protected name, changes the case of random bytes and
    // appends up to 3 bytes, so that folders, case and trailing dots cannot slip a protected name
    // through.
    if (in.ConsumeBool() && !protectedNames.empty()) {
        // A protected name with another case, a folder or trailing dots.
        value = in.ConsumeRandomLengthString(10) + "\\" +
                protectedNames[in.ConsumeIntegralInRange<size_t>(0, protectedNames.size() - 1)];
        for (char& c : value) {
            if (in.ConsumeBool()) c = Upper(c);
        }
        value += in.ConsumeRandomLengthString(3);
    }
    for (const std::string& name : protectedNames) FUZZ_CHECK(!name.empty());
    FUZZ_CHECK(StubAU::IsDeviceName(value) == PublishedDevice(value));

    const std::string stored = StubAU::PublishedFileName(value, own);
    // An empty result means the name was refused; the checks below apply only to accepted names.
    if (stored.empty()) return;
    FUZZ_CHECK(stored.find_first_of("\\/:<>\"|?*") == std::string::npos && !HasControl(stored));
    FUZZ_CHECK(stored.back() != '.' && stored.back() != ' ');
    // No "~" followed by a digit may appear anywhere in the name.
    for (size_t i = 0; i + 1 < stored.size(); ++i) {
        FUZZ_CHECK(!(stored[i] == '~' && stored[i + 1] >= '0' && stored[i + 1] <= '9'));
    }
    FUZZ_CHECK(!PublishedDevice(stored));
    const size_t sep = value.find_last_of("\\/:");
    // The stored name is the last part after \, / or :, with trailing dots and blanks removed. For
    // example, "dir\file.exe. " gives "file.exe".
    FUZZ_CHECK(stored == DropTrailingDotsBlanks(sep == std::string::npos ? value : value.substr(sep + 1)));
    for (const std::string& name : protectedNames) {
        FUZZ_CHECK(UpperText(stored) != UpperText(name));
        FUZZ_CHECK(UpperText(stored) != UpperText(DropTrailingDotsBlanks(name)));
    }
}

void CheckInformWindow(FuzzedDataProvider& in) {
    auto size = [&]() {
        return in.ConsumeBool() ? in.ConsumeIntegralInRange<int32_t>(-10, 2000) : in.ConsumeIntegral<int32_t>();
    };
    const int32_t width = size(), height = size(), screenWidth = size(), screenHeight = size();
    StubInformDlg::WorkArea area;
    area.Left = size();
    area.Top = size();
    const auto offset = [&](int32_t from) {
        return static_cast<int32_t>(static_cast<uint32_t>(from) +
                                    static_cast<uint32_t>(in.ConsumeIntegralInRange<int32_t>(-5, 2000)));
    };
    area.Right = in.ConsumeBool() ? offset(area.Left) : size();
    area.Bottom = in.ConsumeBool() ? offset(area.Top) : size();
    const StubInformDlg::Rect rect = StubInformDlg::InformWindowRect(width, height, screenWidth, screenHeight, area);
    int64_t left = area.Left, top = area.Top, right = area.Right, bottom = area.Bottom;
    // A work area with no width or height falls back to the screen, and to 640×480 when the screen
    // size is not positive.
    if (right <= left || bottom <= top) {
        left = 0;
        top = 0;
        right = screenWidth;
        bottom = screenHeight;
        if (screenWidth <= 0 || screenHeight <= 0) {
            right = 640;
            bottom = 480;
        }
    }
    // Within the work area (a work area wider than 32 bits can count is
    // left to the rule's own reading).
    if (right - left <= INT32_MAX && bottom - top <= INT32_MAX) {
        FUZZ_CHECK(rect.Width > 0 && rect.Height > 0);
        FUZZ_CHECK(rect.Left >= left && rect.Top >= top);
        FUZZ_CHECK(int64_t(rect.Left) + rect.Width <= right && int64_t(rect.Top) + rect.Height <= bottom);
        if (right - left >= StubInformDlg::kMinInformWidth) FUZZ_CHECK(rect.Width >= StubInformDlg::kMinInformWidth);
        if (bottom - top >= StubInformDlg::kMinInformHeight) {
            FUZZ_CHECK(rect.Height >= StubInformDlg::kMinInformHeight);
        }
    }

    const int32_t clientWidth = size(), clientHeight = size();
    const bool hasUrl = in.ConsumeBool();
    const StubInformDlg::InformLayout layout = StubInformDlg::InformClientLayout(clientWidth, clientHeight, hasUrl);
    FUZZ_CHECK(layout.Text.Width >= 0 && layout.Text.Height >= 0 && layout.HasButton == hasUrl);

    const int32_t number = in.ConsumeIntegral<int32_t>(), numerator = in.ConsumeIntegral<int32_t>();
    const int32_t denominator =
        in.ConsumeBool() ? in.ConsumeIntegralInRange<int32_t>(-3, 3) : in.ConsumeIntegral<int32_t>();
    // The model gives -1 for a zero denominator and for a result outside the 32-bit range.
    int64_t want = -1;
    if (denominator != 0) {
        const int64_t product = int64_t(number) * numerator;
        const uint64_t a = product < 0 ? 0u - static_cast<uint64_t>(product) : static_cast<uint64_t>(product);
        const uint64_t b = denominator < 0 ? 0u - static_cast<uint64_t>(int64_t(denominator)) : uint64_t(denominator);
        // For example, 7·1/2 gives a=7 and b=2, so (7+1)/2 is 4; with a negative product the
        // result is -4.
        const uint64_t q = (a + b / 2) / b;  // halves away from zero (b odd: no half)
        const bool negative = (product < 0) != (denominator < 0);
        const Wide signedQ = negative ? -Wide(q) : Wide(q);
        if (signedQ >= INT32_MIN && signedQ <= INT32_MAX) want = static_cast<int64_t>(signedQ);
    }
    FUZZ_CHECK(StubInformDlg::MulDivRound(number, numerator, denominator) == want);

    const int32_t points = size(), ppi = size();
    // Points of 0 or less become 8 and are capped at 72; ppi of 0 or less becomes 96. For example,
    // 10 points at 96 ppi give -MulDivRound(10,96,72) = -13.
    const int32_t usedPoints = points <= 0 ? 8 : std::min(points, 72);
    FUZZ_CHECK(StubInformDlg::ButtonFontHeight(points, ppi) ==
               -StubInformDlg::MulDivRound(usedPoints, ppi <= 0 ? 96 : ppi, 72));
    const std::string face = in.ConsumeBool() ? std::string("Tahoma") : in.ConsumeRandomLengthString(40);
    const std::string textFace = StubInformDlg::TextFontFace(face);
    // An empty face or "Tahoma" gives "Verdana"; any other face keeps at most its first 31 bytes.
    FUZZ_CHECK(textFace == ((face.empty() || face == "Tahoma") ? std::string("Verdana") : face.substr(0, 31)));
    FUZZ_CHECK(StubInformDlg::ButtonFontFace(face).size() <= 31);

    const std::string url = in.ConsumeRandomLengthString(60);
    const bool allowed = StubInformDlg::InformUrlAllowed(url);
    FUZZ_CHECK(allowed == (StartsWithCI(url, "http://") || StartsWithCI(url, "https://")));
    const std::string page = StubInformDlg::InformPageUrl(url);
    // A non-empty page must itself be allowed and must occur within the URL.
    if (!page.empty()) {
        FUZZ_CHECK(StartsWithCI(page, "http://") || StartsWithCI(page, "https://"));
        FUZZ_CHECK(url.find(page) != std::string::npos);
    }
    // An allowed URL whose last byte is above 32 must be used as the page unchanged.
    if (allowed && static_cast<unsigned char>(url.back()) > 32) FUZZ_CHECK(page == url);
    const std::string text = in.ConsumeRandomLengthString(20);
    const StubInformDlg::InformAction action = StubInformDlg::InformActionOf(text, page);
    // Empty text opens the page when there is one and does nothing otherwise; any text that is not
    // blank shows the window.
    if (text.empty()) {
        FUZZ_CHECK(action ==
                   (page.empty() ? StubInformDlg::InformAction::Nothing : StubInformDlg::InformAction::OpenPage));
    }
    if (Utils::Trim(text) != "") FUZZ_CHECK(action == StubInformDlg::InformAction::ShowWindow);
}

void CheckTokens(FuzzedDataProvider& in) {
    const std::string own = in.ConsumeRandomLengthString(60);
    const std::string other = in.ConsumeBool() ? own : in.ConsumeRandomLengthString(60);
    std::string plainOwn, plainOther;
    const bool ownOk = PackageToken::TryUnscrambleText(own, plainOwn);
    const bool otherOk = PackageToken::TryUnscrambleText(other, plainOther);
    const bool same = StubAU::SameToken(own, other);
    // Tokens are the same only when both unscramble and give equal, non-empty plain texts, so two
    // tokens that fail to decode never match.
    FUZZ_CHECK(same == (ownOk && otherOk && !plainOwn.empty() && plainOwn == plainOther));
    // An empty package never matches any update token.
    FUZZ_CHECK(!StubAU::UpdateTokenMatches(own, TGFileInfo()));
    (void)StubAU::InformTokenMatches(own, in.ConsumeRandomLengthString(120));
}

void CheckTransient(FuzzedDataProvider& in) {
    const std::string folder = in.ConsumeRandomLengthString(30);
    const std::string name = in.ConsumeRandomLengthString(20);
    // Plain concatenation with no separator added. For example, folder "C:\a" and name "b.exe"
    // give "C:\aX_b.exe".
    FUZZ_CHECK(StubAU::TransientCopyPath(folder, name) == folder + "X_" + name);
    FUZZ_CHECK(StubAU::TransientCopyParameters("", "").empty());

    const int32_t w = in.ConsumeIntegral<int32_t>(), m = in.ConsumeIntegral<int32_t>();
    // The value is "window:message"; the rule reads it as the list ":" value ":".
    const std::string exact = std::to_string(w) + ":" + std::to_string(m);
    const std::string value = in.ConsumeBool() ? exact : in.ConsumeRandomLengthString(40);
    // Two calls with different starting values show whether a parse leaves an output untouched;
    // the check below requires the results to agree.
    int32_t window = 0x5EEDu, message = 0x5EEDu;
    StubAU::ListenerFromSwitch(value, window, message);
    // For example, w 12 and m -3 give "12:-3", which must yield exactly 12 and -3.
    if (value == exact) FUZZ_CHECK(window == w && message == m);
    // Both are always assigned: other starting values give the same result.
    int32_t window2 = -0x5EED, message2 = -0x5EED;
    StubAU::ListenerFromSwitch(value, window2, message2);
    FUZZ_CHECK(window2 == window && message2 == message);

    const bool wasRunning = in.ConsumeBool();
    const int64_t n = in.ConsumeIntegral<int64_t>();
    // The test ends the copy only when no copy was running before and n is positive.
    FUZZ_CHECK(StubAU::TestEndsTheCopy(wasRunning, n) == (!wasRunning && n > 0));
    StubAU::AgentState state;
    state.AgentLifeTicks = in.ConsumeIntegral<int64_t>();
    // The agent restarts after an update only when its life ticks are 0 or less.
    FUZZ_CHECK(StubAU::RestartsAfterUpdate(state) == (state.AgentLifeTicks <= 0));
    for (uint8_t& slot : state.FlagOverrides) slot = in.ConsumeIntegral<uint8_t>();
    const std::string line = StubAU::ReStartCommandLine(folder, name, state.FlagOverrides);
    // An empty name, or one with a quote or control byte, must give no command line; any other
    // non-empty line must have exactly this form.
    if (name.empty() || name.find('"') != std::string::npos || HasControl(name)) {
        FUZZ_CHECK(line.empty());
    } else if (!line.empty()) {
        FUZZ_CHECK(line == "\"" + folder + name +
                               "\" /_ZZ=99 /WAIT=10 /TRANSIENT=" + AUFiles::FormatOverrideList(state.FlagOverrides));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    // The first byte picks the first rule; the others follow in turn while
    // input lasts, so one input reaches several rules.
    const int start = in.ConsumeIntegralInRange<int>(0, 10);
    // The first rule always runs, even on empty input; each further rule runs only while bytes
    // remain. With at most 11 rounds, each rule runs at most once per input.
    for (int i = 0; i < 11 && (i == 0 || in.remaining_bytes() > 0); ++i) {
        // Wraps around modulo 11. For example, start 9 runs tokens, then the transient rule, then
        // commands, overrides and so on.
        switch ((start + i) % 11) {
            case 0:
                CheckCommand(in);
                break;
            case 1:
                CheckOverrides(in);
                break;
            case 2:
                CheckSchedule(in);
                break;
            case 3:
                CheckTestMode(in);
                break;
            case 4:
                CheckGate(in);
                break;
            case 5:
                CheckDownloadSize(in);
                break;
            case 6:
                CheckShutDown(in);
                break;
            case 7:
                CheckPublishedName(in);
                break;
            case 8:
                CheckInformWindow(in);
                break;
            case 9:
                CheckTokens(in);
                break;
            default:
                CheckTransient(in);
                break;
        }
    }
    return 0;
}
