// The descriptor value rules over arbitrary key texts: the integer and yes/no
// conversion, the flag override list, and agent times with their
// day-month-year form. Parts (cut at NUL): a key's text, an override list,
// a second count, then year, month, day, hour, minute, second, millisecond.
#include "FuzzSupport.h"
#include "descriptors/AgentTime.h"
#include "descriptors/DescriptorKeys.h"
#include "descriptors/FlagOverrides.h"
#include "base/UtilsText.h"

namespace {

bool IsDigits(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Fuzz::Parts parts(data, size);
    const std::string& text = parts[0];

    // Integer rule: a number reads back as itself, anything else as def.
    const int64_t a = AUFiles::IntegerValue(text, 17);
    const int64_t b = AUFiles::IntegerValue(text, -4);
    if (a != b) FUZZ_CHECK(a == 17 && b == -4);
    if (a == b) FUZZ_CHECK(AUFiles::IntegerValue(std::to_string(a), 0) == a);
    FUZZ_CHECK(AUFiles::Low32(a) == static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(a))));
    FUZZ_CHECK(AUFiles::YesNoValue(text) == (text == "1"));
    for (const AUFiles::KeySpec& key : AUFiles::AllKeys()) {
        if (key.type == AUFiles::ValueType::Integer) (void)AUFiles::IntegerValue(text, 0);
    }
    (void)AUFiles::AutoUpdateTextDefault(text);

    // Override list: each slot takes its field's low 8 bits or keeps its
    // value; formatting and parsing again gives the same set.
    const AUFiles::FlagOverrideSet none = AUFiles::NoFlagOverrides();
    const AUFiles::FlagOverrideSet set = AUFiles::ParseOverrideList(parts[1], none);
    const std::string formatted = AUFiles::FormatOverrideList(set);
    FUZZ_CHECK(AUFiles::ParseOverrideList(formatted, none) == set);
    FUZZ_CHECK(AUFiles::ParseOverrideList(formatted, AUFiles::FlagOverrideSet{}) == set);
    for (int slot = 0; slot < AUFiles::kFlagOverrideSlots; ++slot) {
        FUZZ_CHECK(AUFiles::EffectiveFlag(set[slot], true) == (set[slot] == 255 || set[slot] == 1));
    }

    // Agent time: a second count from a file (any 64-bit value) gets its
    // readable form; within the years a SYSTEMTIME can hold the fields
    // convert back to the same count.
    const int64_t seconds = Fuzz::Number(parts[2]);
    const std::string readable = AUFiles::ReadableAgentTime(seconds);
    FUZZ_CHECK(readable.size() >= 20);
    const int64_t kYear30827 = int64_t{10946} * 1000 * 86400;  // roughly, in agent seconds
    if (seconds > -kYear30827 && seconds < kYear30827) {
        const Utils::DateTimeFields f = Utils::AgentSecondsToFields(seconds);
        FUZZ_CHECK(f.month >= 1 && f.month <= 12 && f.day >= 1 && f.day <= 31);
        FUZZ_CHECK(f.hour >= 0 && f.hour < 24 && f.minute >= 0 && f.minute < 60 && f.second >= 0 && f.second < 60);
        FUZZ_CHECK(AUFiles::AgentSecondsOf(f) == seconds);
        FUZZ_CHECK(readable[2] == '-' && readable[6] == '-');
        const auto entries = AUFiles::SecondCountEntries("ProbeSecondsLast", seconds);
        FUZZ_CHECK(entries.size() == 2 && entries[0].second == std::to_string(seconds) &&
                   entries[1].first == "__ProbeSecondsLast" && entries[1].second == readable);
    }

    // Fields as the system hands them over (SYSTEMTIME ranges).
    Utils::DateTimeFields t;
    t.year = 1601 + static_cast<int>(static_cast<uint64_t>(Fuzz::Number(parts[3])) % 29227);
    t.month = 1 + static_cast<int>(static_cast<uint64_t>(Fuzz::Number(parts[4])) % 12);
    t.day = 1 + static_cast<int>(static_cast<uint64_t>(Fuzz::Number(parts[5])) % 31);
    t.hour = static_cast<int>(static_cast<uint64_t>(Fuzz::Number(parts[6])) % 24);
    t.minute = static_cast<int>(static_cast<uint64_t>(Fuzz::Number(parts[7])) % 60);
    t.second = static_cast<int>(static_cast<uint64_t>(Fuzz::Number(parts[8])) % 60);
    t.millisecond = static_cast<int>(static_cast<uint64_t>(Fuzz::Number(parts[9])) % 1000);
    const int64_t at = AUFiles::AgentSecondsOf(t);
    const Utils::DateTimeFields back = Utils::AgentSecondsToFields(at);
    if (t.day <= 28 && t.millisecond < 500) {
        FUZZ_CHECK(back.year == t.year && back.month == t.month && back.day == t.day && back.hour == t.hour &&
                   back.minute == t.minute && back.second == t.second);
    }
    FUZZ_CHECK(IsDigits(AUFiles::ReadableAgentTime(at).substr(7, 4)));
    return 0;
}
