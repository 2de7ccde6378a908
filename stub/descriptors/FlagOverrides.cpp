/*
 * Holds the process-wide array of eight override bytes and converts it to and from the
 * '|'-delimited override list. The rule functions work on any given set, and the wrappers apply
 * them to the single static set.
 */
#include "descriptors/FlagOverrides.h"

#include <cstddef>

#include "base/UtilsText.h"
#include "base/VSUB.h"

namespace AUFiles {

namespace {

FlagOverrideSet& CurrentSet() {
    // A function-local static is built on first use, so the set starts as all kNoOverride whenever
    // it is first touched.
    static FlagOverrideSet set = NoFlagOverrides();
    return set;
}

bool ValidSlot(int slot) { return slot >= 0 && slot < kFlagOverrideSlots; }

}  // namespace

FlagOverrideSet NoFlagOverrides() {
    FlagOverrideSet set;
    set.fill(kNoOverride);
    return set;
}

bool EffectiveFlag(uint8_t overrideValue, bool fileValue) {
    return overrideValue != kNoOverride ? overrideValue == 1 : fileValue;
}

std::string FormatOverrideList(const FlagOverrideSet& set) {
    std::string list = "|";
    for (uint8_t value : set) list += std::to_string(value) + "|";
    return list;
}

FlagOverrideSet ParseOverrideList(const std::string& text, const FlagOverrideSet& current) {
    FlagOverrideSet set = current;
    for (int i = 0; i < kFlagOverrideSlots; ++i) {
        int32_t value = 0;
        if (Utils::TryParseInt32(SUB::Get(text, i, ""), value)) {
            // Converting through uint32_t first keeps the narrowing modular: -1 becomes 4294967295
            // and then 255.
            set[static_cast<size_t>(i)] = static_cast<uint8_t>(static_cast<uint32_t>(value));
        }
    }
    return set;
}

const FlagOverrideSet& FlagOverrides() { return CurrentSet(); }

bool SetFlagOverride(int slot, int64_t value) {
    if (!ValidSlot(slot)) return false;
    CurrentSet()[static_cast<size_t>(slot)] = static_cast<uint8_t>(static_cast<uint64_t>(value));
    return true;
}

uint8_t GetFlagOverride(int slot) { return ValidSlot(slot) ? CurrentSet()[static_cast<size_t>(slot)] : kNoOverride; }

// Slot 0 shadows no descriptor key, so it is read only here.
bool AskBeforeEveryCheck() { return GetFlagOverride(0) == 1; }

void ResetFlagOverrides() { CurrentSet() = NoFlagOverrides(); }

std::string FormatOverrideList() { return FormatOverrideList(CurrentSet()); }

void ParseOverrideList(const std::string& text) { CurrentSet() = ParseOverrideList(text, CurrentSet()); }

}  // namespace AUFiles
