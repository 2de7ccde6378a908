// DescriptorKeysWin.h - module AUFiles, Win32 part: reading any key of the
// descriptor files by its rule, the agent's texts, and the few keys the agent
// writes into the ORIGINAL file.
//
// Every read opens the file anew through the system's private-profile
// functions; nothing is cached, so a freshly fetched INFO file is seen by the
// very next read. A missing or unreadable file reads as all defaults. Writes
// store decimal text and never delete a key or a section; callers may ignore
// their outcome.
#pragma once

#include <cstdint>
#include <string>

#include "descriptors/DescriptorKeys.h"

namespace AUFiles {

// GetOriginalFileName or GetInfoFileName, whichever file holds the key.
std::string FileOf(Key key);

// The key's value by the Text rule, with its default from the table.
std::string ReadText(Key key);

// The key's value by the Integer rule (all 64 bits), with its default from
// the table.
int64_t ReadInteger(Key key);

// The key's value by the YesNo rule; for a key with an override slot, its
// effective value under the process's flag overrides (FlagOverrides.h).
bool ReadYesNo(Key key);

// The text of `key` in section AutoUpdate of the ORIGINAL file, or def (also
// for an empty value). The second form uses AutoUpdateTextDefault(key).
std::string ReadAutoUpdateText(const std::string& key, const std::string& def);
std::string ReadAutoUpdateText(const std::string& key);

// Writes into section OriginalSetup of the ORIGINAL file (the file and the
// section are created when missing). True when the system stored every
// entry.
bool WriteProbeSecondsInterval(int64_t seconds);
bool WriteReAskSecondsInterval(int64_t seconds);
bool WriteVersionOriginal(int64_t version);
// VersionAnnounced (ORIGINAL): what a pinned agent's inform path announced.
bool WriteVersionAnnounced(int64_t version);
bool WriteOriginalStamp(int64_t stamp);
// The second count, then its readable form under "__" + the key name
// (AgentTime.h): ProbeSecondsLast / __ProbeSecondsLast and
// ReAskSecondsLast / __ReAskSecondsLast.
bool WriteProbeSecondsLast(int64_t agentSeconds);
bool WriteReAskSecondsLast(int64_t agentSeconds);

}  // namespace AUFiles
