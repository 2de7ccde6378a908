// DescriptorKeys.h - module AUFiles, pure part: every key of the ORIGINAL
// and INFO descriptor files with its file, section, type, default and flag
// override slot, and the rules by which a key's text becomes its value.
// No <windows.h>; the reading itself is in DescriptorKeysWin.h.
//
// Value types:
//   Text    - the value as written (at most 10240 characters); a missing
//             key, a missing file or an empty value gives the default.
//   Integer - the text read with the default's decimal form as default,
//             then taken as a signed 64-bit decimal number; text that is no
//             such number gives the default. Versions, stamps, sizes and
//             window sizes are used by their low 32 bits.
//   YesNo   - true exactly for the text "1" ("01", "yes", "true" are false).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace AUFiles {

enum class DescriptorFile { Original, Info };
enum class ValueType { Text, Integer, YesNo };

// One enumerator per key. ProgramName and Stamp occur in both files and carry
// the file in their names; every other enumerator is the key's own name.
enum class Key {
    // ORIGINAL, section OriginalSetup
    ProbeSecondsInterval,
    ProbeSecondsLast,
    ReAskSecondsInterval,
    ReAskSecondsLast,
    VersionOriginal,
    // The version a pinned agent last announced (the inform path), kept
    // apart from VersionOriginal, which only a signed setup advances.
    VersionAnnounced,
    OriginalStamp,
    OriginalProgramName,
    // ORIGINAL, section Directories
    TargetDir,
    SharedDir,
    AuxiliaryDir,
    // ORIGINAL, section UnInstall
    StartUpLink,
    CheckforNewUpdateLink,
    // ORIGINAL, section MsgBox
    BtnText,
    Error,
    Confirm,
    Attention,
    CharSet,
    FontName,
    FontSize,
    // INFO, section NewSetup
    DownloadURL_UPDATE,
    NameOfUpdateFile,
    SizeOfUpdateFile,
    RequestConfirmationBeforeDownload,
    RequestConfirmationBeforeDownloadForce,
    RequestConfirmationBeforeInstall,
    RequestConfirmationBeforeInstallForce,
    BackgroundUpdate,
    ShutDownMethod,
    RestartProcess,
    InformFinish,
    RunningProcess,
    InfoProgramName,
    VersionNew,
    InfoStamp,
    ValidVersions,
    RemoveStartUpShortcut,
    RemoveCheckForNewUpdateShortcut,
    // INFO, section General
    AutoInform,
    // INFO, section AutoInform
    DownloadURL_INFORM,
    NameOfInformFile,
    SizeOfInformFile,
    AutoInformW,
    AutoInformH,
};

// Slot value for "no flag override shadows this key".
constexpr int kNoSlot = -1;

struct KeySpec {
    Key key;
    DescriptorFile file;
    const char* section;
    const char* name;  // the key as written in the file
    ValueType type;
    const char* def;  // the default as text ("0", "Tahoma", "360", ...)
    int slot;         // flag override slot 1..7, or kNoSlot
};

// The description of one key. Every Key has one.
const KeySpec& KeySpecOf(Key key);

// Every key, in the order of enum Key.
const std::vector<KeySpec>& AllKeys();

// The Integer rule: the text (trimmed of codes 0..32) as a signed 64-bit
// decimal number (optional sign, digits only); def when it is no such number.
int64_t IntegerValue(const std::string& text, int64_t def);

// The YesNo rule: true exactly when text is "1".
bool YesNoValue(const std::string& text);

// The low 32 bits of value as a signed number (4294967297 gives 1).
int32_t Low32(int64_t value);

// Section of the agent's localisable texts in the ORIGINAL file.
extern const char* const kAutoUpdateSection;

// The built-in text of key in section AutoUpdate: "File Download Aborted!"
// for "s3", "File not Found!" for "s4", "Unable to Download File!" for "s5",
// "Downloading INFO File..." / "Downloading UPDATE File..." /
// "Downloading INFORM File..." for "s31" to "s33", "New Version" for "s34",
// "Download" for "s35"; the empty text for every other key (compared
// exactly, case-sensitively).
std::string AutoUpdateTextDefault(const std::string& key);

}  // namespace AUFiles
