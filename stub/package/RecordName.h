// RecordName.h - the one rule that decides whether the file name of a
// package record may be written below the target folder. The extraction
// engine applies it before it touches the file system; the packaging tool
// refuses to pack a name the engine would refuse. Pure, so that a fuzzer can
// hold the engine to it.
#pragma once

#include <string>

namespace UnPack {

// Why a record name is refused (or that it is not).
enum class RecordNameVerdict {
    kAccepted,
    kEmpty,           // ""
    kAbsolute,        // begins with "\" or "/": the root, UNC ("\\server"), "\\?\", "\\.\"
    kColon,           // a drive ("C:x", "C:\x") or an alternate data stream ("a.txt:s")
    kForbiddenChar,   // a control character or one of < > " | ? * (wildcards to Windows)
    kEmptyComponent,  // "a\\b", "a\", "a/": a component with nothing in it
    kDotsOnly,        // a component of dots and blanks only: "..", "...", ". ." climb or vanish
    kDeviceName,      // a component that Windows opens as a device (IsDeviceName)
};

// The whole decision for a record's file name, relative to the target
// folder, "\" and "/" both separating components. kAccepted means: the
// target folder + "\" + name is a file below the target folder, whatever the
// target folder is; anything else names the reason (the first rule broken,
// in the order of RecordNameVerdict).
RecordNameVerdict CheckRecordName(const std::string& name);

// CheckRecordName(name) == kAccepted.
bool IsSafeRecordName(const std::string& name);

// True when Windows opens a file of this name (one path component) as a
// device: its part before the first dot, without trailing blanks, is CON,
// PRN, AUX, NUL, CONIN$, CONOUT$, or COM or LPT followed by one digit 0..9
// or a superscript 1, 2, 3 (0xB9, 0xB2, 0xB3 in the Western code page) - in
// any letter case. "NUL", "nul.txt", "Com1 .log", "LPT1." are devices;
// "COM10", "NULL", "CONSOLE.txt" are not.
bool IsDeviceName(const std::string& component);

// A short English text for a verdict ("a device name (CON, NUL, COM1...)").
const char* RecordNameVerdictText(RecordNameVerdict verdict);

}  // namespace UnPack
