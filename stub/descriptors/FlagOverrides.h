// FlagOverrides.h - module AUFiles, pure part: the eight one-byte flag
// overrides of the agent and their override list. No <windows.h>.
//
// Slot 0 asks the user before every check; slots 1 to 7 shadow the yes/no
// keys RequestConfirmationBeforeDownload, RequestConfirmationBeforeInstall,
// BackgroundUpdate, InformFinish, RestartProcess,
// RequestConfirmationBeforeDownloadForce and
// RequestConfirmationBeforeInstallForce (the slot of each key is in
// DescriptorKeys.h). 255 means "not overridden", 1 "on", any other value
// "off".
//
// The process-wide set starts with every slot at 255. It lives only in
// memory; a restarted agent gets it through the override list
// '|s0|s1|s2|s3|s4|s5|s6|s7|' on its command line. The agent has one thread,
// so the set is not locked.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace AUFiles {

constexpr int kFlagOverrideSlots = 8;
constexpr uint8_t kNoOverride = 255;

using FlagOverrideSet = std::array<uint8_t, kFlagOverrideSlots>;

// ---- rules on a given set ----

// A set with every slot at kNoOverride.
FlagOverrideSet NoFlagOverrides();

// The effective value of a shadowed yes/no key: true exactly when the
// override is 1 if it is not kNoOverride; otherwise fileValue.
bool EffectiveFlag(uint8_t overrideValue, bool fileValue);

// "|" followed by each slot's value in decimal and a "|", slots 0 to 7:
// '|255|255|255|255|255|255|255|255|' for NoFlagOverrides().
std::string FormatOverrideList(const FlagOverrideSet& set);

// `current` with slot i (0 to 7) set from field i of the delimited list
// `text` (class SUB: the first character is the delimiter) taken as a
// signed 32-bit decimal number and stored by its low 8 bits ('|300|' gives
// 44, '|-1|' gives 255). A missing, empty or non-numeric field keeps that
// slot's value from `current`.
FlagOverrideSet ParseOverrideList(const std::string& text, const FlagOverrideSet& current);

// ---- the process-wide set ----

// The current set.
const FlagOverrideSet& FlagOverrides();

// Slot := the low 8 bits of value. Returns false, changing nothing, for a
// slot outside 0..7.
bool SetFlagOverride(int slot, int64_t value);

// The slot's value; kNoOverride for a slot outside 0..7.
uint8_t GetFlagOverride(int slot);

// True when slot 0 is 1: the user is asked before every check.
bool AskBeforeEveryCheck();

// Every slot back to kNoOverride (the state at agent start).
void ResetFlagOverrides();

// FormatOverrideList of the current set.
std::string FormatOverrideList();

// Applies ParseOverrideList(text, current set) to the current set.
void ParseOverrideList(const std::string& text);

}  // namespace AUFiles
