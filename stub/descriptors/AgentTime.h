// AgentTime.h - module AUFiles, pure part: agent time, the local time as
// whole seconds since 30 December 1899 00:00 (the current local date-time in
// days times 86400, rounded), and the readable companion that the ORIGINAL
// file keeps beside each stored second count. No <windows.h>; the current
// value comes from Utils::GetNowSeconds.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/UtilsText.h"

namespace AUFiles {

// The agent time of a local date and time (milliseconds rounded half up).
int64_t AgentSecondsOf(const Utils::DateTimeFields& localTime);

// The readable form of an agent time: day with two digits, "-", "JAN" to
// "DEC", "-", the year with four digits, a blank and "HH:NN:SS" (24-hour):
// '05-MAR-2024 14:03:07'.
std::string ReadableAgentTime(int64_t seconds);

// The key under which the readable form of `key` is kept: "__" + key.
std::string CompanionKey(const std::string& key);

// The two entries that record a second count, in the order they are
// written: (key, the decimal count), then (CompanionKey(key),
// ReadableAgentTime(seconds)).
std::vector<std::pair<std::string, std::string>> SecondCountEntries(const std::string& key, int64_t seconds);

}  // namespace AUFiles
