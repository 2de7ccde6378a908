// StubSetup.h - module StubSetup, pure part: the decisions and texts of the
// setup launch that need no system - the megabyte text, the room decision
// and the space question, the choice of an alternative temporary root, and
// the command line handed to the packaged setup program. Free bytes and
// probe results come in as arguments, so every rule is checked on any host.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace StubSetup {

// The names that tie a launch to its setup program, each built from the
// launch token ("_" + the launcher's thread number in decimal).
constexpr const char* kLaunchAtomBase = "WyxeGiltpuGzbbYcscvVgLfutnh";
constexpr const char* kDialogClassBase = ".SDialog_Class_Name.";
constexpr const char* kSpanDiskKey = "HKEY_CURRENT_USER\\Software\\Corvalen\\Tiskel\\SpanDisk";

// "_" + threadId in decimal.
std::string LaunchToken(uint32_t threadId);
// kLaunchAtomBase + token / kDialogClassBase + token.
std::string LaunchAtomName(const std::string& token);
std::string DialogClassName(const std::string& token);

// The byte count in megabytes (count / 1048576; a negative count counts as
// 0) with "." as decimal separator: 1 decimal above 10, 2 decimals from 1,
// otherwise 3 ("0.000" for 0).
std::string MegabyteText(double bytes);

// Enough room to extract: spaceRequired is below freeBytes (-1 when the
// system cannot tell) and the folder exists.
bool EnoughRoom(double spaceRequired, double freeBytes, bool folderExists);

// The package's texts the space question is built from ("s2" to "s6").
struct SpaceTexts {
    std::string askAlways;  // s2
    std::string shortRoom;  // s3
    std::string required;   // s4
    std::string available;  // s5
    std::string question;   // s6
};

// The built-in English defaults of SpaceTexts.
SpaceTexts DefaultSpaceTexts();

// The text of the space question for extracting into `folder`, or "" when
// no question is to be asked. askBeforeTempDrive (header flag bit 0) asks
// always (askAlways); a spaceRequired of at least freeBytes asks with
// shortRoom instead. The question then gets required, available and
// question appended, with "<DRIVE>" replaced by the folder's upper-cased
// first character and ":", "<SPACE_REQ>" and "<SPACE_AVAIL>" by the
// megabyte texts of spaceRequired and freeBytes.
std::string SpaceQuestionText(const std::string& folder, bool askBeforeTempDrive, double spaceRequired,
                              double freeBytes, const SpaceTexts& texts);

// One fixed drive probed for an alternative temporary root.
struct DriveProbe {
    char letter = 'C';
    double freeBytes = 0;  // 0 when the probe could not write there
};

// The probe folder on a drive: "<L>:\TEMP", or "<L>:\TEMP\TEMP" + random
// when "<L>:\TEMP" already exists.
std::string ProbeFolder(char letter, bool tempExists, const std::string& random);

// The drive with the most free bytes (the earliest one on a tie; only
// drives with more than 0 bytes count), or tempDrive when none counts.
char BestDrive(const std::vector<DriveProbe>& probes, char tempDrive);

// The alternative temporary root: "" when best is the drive of the system's
// temporary folder (letters compared without regard to case); otherwise
// "<best>:\TEMP", with "\TEMP" appended once more when that folder exists.
std::string AlternativeRoot(char best, char tempDrive, bool bestTempExists);

// A folder below an alternative root: root + "_" + random.
std::string AlternativeFolder(const std::string& root, const std::string& random);

// The program and its parameters from the run command: without "*" the run
// command as it is and the launcher's parameters; with "*" the trimmed text
// before the first "*", and the launcher's parameters, a blank and the text
// after the "*", all trimmed.
void SplitRunCommand(const std::string& runCommand, const std::string& launcherParameters, std::string& program,
                     std::string& parameters);

// The package a setup launcher extracts.
struct PackageChoice {
    std::string file;         // the package file (its first part)
    bool proveParts = false;  // every part is checked against field 7 of the launcher's package
    std::string ignored;      // why "/SpanDiskFName1=" was not followed; empty when it was, or not given
};

// The own file, unless `named` (the value of "/SpanDiskFName1=") names the
// first part and the launcher is a relaunch copy (spanLevel 2) whose own
// package lists the SHA-256 of its parts (`listsParts`): then that file,
// with every part proven. Anyone can start the launcher with the switch, so
// a part it cannot prove is never read in place of its own package.
PackageChoice ChoosePackageFile(const std::string& ownPath, const std::string& named, int64_t spanLevel,
                                bool listsParts);

// What the setup program's command line is made of.
struct SetupCommand {
    std::string folder;              // where the package was extracted
    std::string runCommand;          // as ExtractPackage returned it
    std::string launcherParameters;  // the parameters given to the launch
    std::string token;               // LaunchToken
    std::string ownPath;             // the launcher's own path
    bool autoUpdateProg = false;     // the launcher is an agent
};

// The setup program's command line: folder (with a trailing backslash) and
// program, quoted when that path contains a blank; " " + parameters when
// there are any; " /TH_ID=" + token; " /OriginExe=\"own path\"" unless the
// line holds "/OriginExe=" already (case-sensitive); " /AutoUpdateProg" for
// an agent; finally without "/SpanCdLvl=" and "/SpanDiskFName1=".
std::string SetupCommandLine(const SetupCommand& command);

// The command line without the switch: from its first occurrence
// (case-sensitive) up to, not including, the next "/" or to the end. The
// line is returned unchanged when the switch does not occur.
std::string RemoveSwitch(const std::string& commandLine, const std::string& switchName);

}  // namespace StubSetup
