/*
 * Reads and writes single keys of the descriptor files through the system's private-profile
 * functions. Each call looks up the key's file, section, name, default and slot in the key table.
 * Text, Integer and YesNo reads share one raw read, and YesNo then passes through the flag
 * override of the key's slot. Writers store decimal text, and the second-count writers store
 * several entries per key.
 */
#include "descriptors/DescriptorKeysWin.h"

#include "base/Utils.h"
#include "descriptors/AgentTime.h"
#include "descriptors/DescriptorNamesWin.h"
#include "descriptors/FlagOverrides.h"

namespace AUFiles {

namespace {

std::string ReadRaw(Key key, const std::string& def) {
    const KeySpec& ks = KeySpecOf(key);
    return Utils::ReadIniString(FileOf(key), ks.section, ks.name, def);
}

bool WriteInteger(Key key, int64_t value) {
    const KeySpec& ks = KeySpecOf(key);
    return Utils::WriteIniString(FileOf(key), ks.section, ks.name, std::to_string(value));
}

bool WriteSecondCount(Key key, int64_t agentSeconds) {
    const KeySpec& ks = KeySpecOf(key);
    const std::string file = FileOf(key);
    bool stored = true;
    for (const auto& entry : SecondCountEntries(ks.name, agentSeconds)) {
        // The write is evaluated before the && so that a failed entry does not skip the later
        // ones; stored stays false once any write fails.
        stored = Utils::WriteIniString(file, ks.section, entry.first, entry.second) && stored;
    }
    return stored;
}

}  // namespace

std::string FileOf(Key key) {
    return KeySpecOf(key).file == DescriptorFile::Original ? GetOriginalFileName() : GetInfoFileName();
}

std::string ReadText(Key key) { return ReadRaw(key, KeySpecOf(key).def); }

int64_t ReadInteger(Key key) {
    const std::string def = KeySpecOf(key).def;
    // The default text is passed to the file read, so a missing key yields that text and it is
    // parsed too. Text that is no number falls back to the default's own value: def "360" with
    // file text "abc" gives 360.
    return IntegerValue(ReadRaw(key, def), IntegerValue(def, 0));
}

bool ReadYesNo(Key key) {
    const bool fileValue = YesNoValue(ReadRaw(key, KeySpecOf(key).def));
    const int slot = KeySpecOf(key).slot;
    return slot == kNoSlot ? fileValue : EffectiveFlag(GetFlagOverride(slot), fileValue);
}

std::string ReadAutoUpdateText(const std::string& key, const std::string& def) {
    return Utils::ReadIniString(GetOriginalFileName(), kAutoUpdateSection, key, def);
}

std::string ReadAutoUpdateText(const std::string& key) { return ReadAutoUpdateText(key, AutoUpdateTextDefault(key)); }

bool WriteProbeSecondsInterval(int64_t seconds) { return WriteInteger(Key::ProbeSecondsInterval, seconds); }
bool WriteReAskSecondsInterval(int64_t seconds) { return WriteInteger(Key::ReAskSecondsInterval, seconds); }
bool WriteVersionOriginal(int64_t version) { return WriteInteger(Key::VersionOriginal, version); }
bool WriteVersionAnnounced(int64_t version) { return WriteInteger(Key::VersionAnnounced, version); }
bool WriteOriginalStamp(int64_t stamp) { return WriteInteger(Key::OriginalStamp, stamp); }
bool WriteProbeSecondsLast(int64_t agentSeconds) { return WriteSecondCount(Key::ProbeSecondsLast, agentSeconds); }
bool WriteReAskSecondsLast(int64_t agentSeconds) { return WriteSecondCount(Key::ReAskSecondsLast, agentSeconds); }

}  // namespace AUFiles
