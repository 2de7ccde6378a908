// Class SUB on arbitrary lists: every operation on every input, with the
// invariants of the delimited list. Parts are cut at LF (a list may hold NUL
// and any delimiter): list, value, item / key, index, second list.
#include <algorithm>

#include "FuzzSupport.h"
#include "base/VSUB.h"

namespace {

// The list as SUB reads it: fields each ended by the first character.
bool WellFormed(const std::string& list) { return list.size() >= 2 && list.back() == list.front(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Fuzz::Parts parts(data, size, '\n');
    const std::string& list = parts[0];
    const std::string& value = parts[1];
    const std::string& item = parts[2];
    // Indexes from -2 to 300: enough to add fields, never a huge list.
    const int index = static_cast<int>(static_cast<uint32_t>(Fuzz::Number32(parts[3])) % 303u) - 2;
    const std::string& other = parts[4];

    const int count = SUB::Count(list);
    FUZZ_CHECK(count >= 0 && static_cast<size_t>(count) < std::max<size_t>(list.size(), 1));
    if (!WellFormed(list)) FUZZ_CHECK(count == 0);
    const std::string def = "\x01missing";
    FUZZ_CHECK(SUB::Get(list, -1, def) == def);
    // Text after the last delimiter is no field but Get still reads it.
    if (WellFormed(list)) FUZZ_CHECK(SUB::Get(list, count, def) == def);
    for (int i = 0; i < count && i < 64; ++i) {
        const std::string field = SUB::Get(list, i, def);
        if (field != def) FUZZ_CHECK(field.find(list[0]) == std::string::npos);
    }
    (void)SUB::GetInt(list, index, -5);
    const int found = SUB::IndexOf(list, item, index % 2 == 0, -7);
    FUZZ_CHECK(found == -7 || found >= 0);
    (void)SUB::Exists(list, item, true);
    (void)SUB::Exists(list, item, false);
    (void)SUB::GetValue(list, item, "nf", "em");
    (void)SUB::GetValue(list, value, "nf", "em");

    // Keys and values: one per field, or the empty text.
    const std::string keys = SUB::Keys(list);
    const std::string values = SUB::Values(list);
    if (!keys.empty()) {
        FUZZ_CHECK(SUB::Count(keys) == count);
        for (int i = 0; i < count && i < 64; ++i) {
            const std::string field = SUB::Get(list, i, "");
            const size_t eq = field.find('=');
            FUZZ_CHECK(SUB::Get(keys, i, "") == (eq == std::string::npos ? "" : field.substr(0, eq)));
        }
    }
    if (!values.empty()) FUZZ_CHECK(SUB::Count(values) == count);
    std::string k2, v2;
    SUB::SplitPairs(list, k2, v2);
    FUZZ_CHECK(k2 == keys && v2 == values);
    for (bool trim : {false, true}) {
        const std::string joined = SUB::JoinPairs(list, other, trim);
        if (!joined.empty() && !trim) {
            FUZZ_CHECK(SUB::Count(joined) == std::max(SUB::Count(list), SUB::Count(other)));
        }
    }

    // Delete drops exactly one field of a list that has it.
    const std::string deleted = SUB::Delete(list, index);
    if (index >= 0 && index < count) FUZZ_CHECK(SUB::Count(deleted) == count - 1);
    if (index >= count) FUZZ_CHECK(deleted == list);

    // Put: the field holds the value afterwards and the others keep theirs,
    // or the list comes back unchanged (no free delimiter).
    const std::string put = SUB::Put(list, index, value);
    if (index >= 0 && (list.empty() || list.size() == 1 || WellFormed(list)) && put != list) {
        FUZZ_CHECK(SUB::Get(put, index, "") == value);
        FUZZ_CHECK(SUB::Count(put) == std::max(count, index + 1));
        for (int i = 0; i < count && i < 64; ++i) {
            if (i != index) FUZZ_CHECK(SUB::Get(put, i, "") == SUB::Get(list, i, ""));
        }
    }

    // Reverse twice gives a well-formed list back.
    const std::string reversed = SUB::Reverse(list);
    if (count > 0) {
        FUZZ_CHECK(SUB::Count(reversed) == count);
        if (list[0] != '\0') FUZZ_CHECK(SUB::Reverse(reversed) == list);
    }
    for (int mode = 1; mode < 4; ++mode) {
        const std::string trimmed = SUB::TrimEmpty(list, (mode & 1) != 0, (mode & 2) != 0);
        FUZZ_CHECK(SUB::Count(trimmed) <= count);
        FUZZ_CHECK(trimmed.size() != 1);
    }
    const std::string redelimited = SUB::Redelimit(list);
    FUZZ_CHECK(redelimited.size() == list.size() || (list.size() == 1 && redelimited.empty()));
    return 0;
}
