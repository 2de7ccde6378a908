// PublishedFileName.h - module StubAU, pure part: the name under which an
// UPDATE or INFORM file is fetched (into a folder of the agent's own below
// the agent folder), launched, deleted and shown. The name comes from the
// downloaded INFO file (NameOfUpdateFile, NameOfInformFile), so it must not
// reach outside that folder, and names of the agent's own files stay
// refused as well.
#pragma once

#include <string>
#include <vector>

namespace StubAU {

// The names in the agent folder that a published file must never take.
struct AgentOwnNames {
    std::string AgentFile;     // field 2 of the PackageDescriptor ('Agent.exe')
    std::string RunningFile;   // the running executable's file name ('X_Agent.exe')
    std::string InfoFile;      // file name of the INFO file
    std::string OriginalFile;  // file name of the ORIGINAL file
};

// The file names that AgentOwnNames protects: the agent file and its "X_"
// copy, the running file, the INFO and ORIGINAL files, and the agent logs
// of the agent file and of the running file (VDebug::LogFileNameFor).
// Empty names are left out.
std::vector<std::string> ProtectedNames(const AgentOwnNames& own);

// True when name (a bare file name) is a device of the system: CON, PRN,
// AUX, NUL, COM0..COM9, LPT0..LPT9 (also with a superscript digit 1, 2 or 3
// of the Windows code pages), CONIN$, CONOUT$ or CLOCK$, in any letter case,
// also followed by an extension or by blanks ('nul.txt', 'COM1 .log').
bool IsDeviceName(const std::string& name);

// The stored name of a published file: the file-name part of value (after
// the last "\", "/" or ":", so no folder part and no stream survives),
// without the trailing dots and blanks that the system would drop.
// Refused, giving the empty text, when that part
//  - is empty, or consists only of dots and blanks ('.', '..', '. .');
//  - holds a character no file name may hold (< > " | ? * or a code
//    0..31), or a "~" followed by a digit (a short-name alias such as
//    'AGENT~1.EXE' could stand for a protected long name);
//  - IsDeviceName;
//  - equals one of ProtectedNames(own) case-insensitively, also after the
//    trailing dots and blanks that the system drops ('Agent.exe. ').
std::string PublishedFileName(const std::string& value, const AgentOwnNames& own);

}  // namespace StubAU
