/*
 * Holds the setup launch's pure helpers, which need no system access. They build the launch's
 * names from the token, format megabytes, decide whether there is room and word the space
 * question, choose an alternative temporary drive and folder, pick the package file, and assemble
 * the setup program's command line. Free bytes and probe results arrive as arguments.
 * SetupCommandLine calls SplitRunCommand first and RemoveSwitch last, so switches meant only for
 * the launcher never reach the setup program.
 */
#include "setup/StubSetup.h"

#include "base/UtilsText.h"

namespace StubSetup {

std::string LaunchToken(uint32_t threadId) { return "_" + std::to_string(threadId); }

std::string LaunchAtomName(const std::string& token) { return kLaunchAtomBase + token; }

std::string DialogClassName(const std::string& token) { return kDialogClassBase + token; }

std::string MegabyteText(double bytes) {
    // A negative count becomes 0 MB. For example, 5242880 bytes gives 5.0 MB.
    const double megabytes = bytes < 0 ? 0.0 : bytes / 1048576.0;
    // Thresholds: 15.2 MB gets 1 decimal, exactly 10 MB gets 2 (the test is strictly above 10),
    // and 0.5 MB gets 3.
    const int digits = megabytes > 10 ? 1 : (megabytes >= 1 ? 2 : 3);
    return Utils::FloatFixed(megabytes, digits, '.');
}

bool EnoughRoom(double spaceRequired, double freeBytes, bool folderExists) {
    // A freeBytes of -1 (unknown) fails the strict test for any non-negative requirement, so an
    // unknown drive counts as short of room.
    return spaceRequired < freeBytes && folderExists;
}

SpaceTexts DefaultSpaceTexts() {
    SpaceTexts t;
    t.askAlways = "Tiskel will extract files to your Temp Drive (<DRIVE>)<P>";
    t.shortRoom = "Limited Free Space on your Temp Drive! (<DRIVE>)<P>";
    t.required = "<P>Estimated space required on your Temp drive is: <T>  <SPACE_REQ> MB<P>";
    t.available = "Free space available on your Temp drive is: <T>  <SPACE_AVAIL> MB<P>";
    t.question = "<P>Continue with Setup?<P>";
    return t;
}

std::string SpaceQuestionText(const std::string& folder, bool askBeforeTempDrive, double spaceRequired,
                              double freeBytes, const SpaceTexts& texts) {
    // An empty folder yields the drive text " :" rather than failing.
    const std::string drive = std::string(1, folder.empty() ? ' ' : Utils::UpperChar(folder[0])) + ":";
    std::string message;
    if (askBeforeTempDrive) message = texts.askAlways;
    // Short room replaces the askAlways text instead of joining it. Equal values count as short,
    // matching EnoughRoom's strict "<".
    if (spaceRequired >= freeBytes) message = texts.shortRoom;
    // No question is asked when neither case applies, or when the chosen package text is itself
    // empty.
    if (message.empty()) return "";
    message += texts.required + texts.available + texts.question;
    // Placeholders are replaced only after all five texts are joined, so a placeholder in any of
    // them is filled.
    message = Utils::Replace(message, "<DRIVE>", drive);
    message = Utils::Replace(message, "<SPACE_REQ>", MegabyteText(spaceRequired));
    return Utils::Replace(message, "<SPACE_AVAIL>", MegabyteText(freeBytes));
}

std::string ProbeFolder(char letter, bool tempExists, const std::string& random) {
    const std::string temp = std::string(1, letter) + ":\\TEMP";
    return tempExists ? temp + "\\TEMP" + random : temp;
}

char BestDrive(const std::vector<DriveProbe>& probes, char tempDrive) {
    char best = 0;
    double most = 0;
    for (const DriveProbe& probe : probes) {
        // The strict ">" keeps the earliest drive on a tie. Because most starts at 0, a drive with
        // 0 free bytes is never picked.
        if (probe.freeBytes > most) {
            most = probe.freeBytes;
            best = probe.letter;
        }
    }
    // A best of 0 means no probe had free bytes.
    return best != 0 ? best : tempDrive;
}

std::string AlternativeRoot(char best, char tempDrive, bool bestTempExists) {
    if (Utils::UpperChar(best) == Utils::UpperChar(tempDrive)) return "";
    const std::string root = std::string(1, best) + ":\\TEMP";
    return bestTempExists ? root + "\\TEMP" : root;
}

std::string AlternativeFolder(const std::string& root, const std::string& random) { return root + "_" + random; }

void SplitRunCommand(const std::string& runCommand, const std::string& launcherParameters, std::string& program,
                     std::string& parameters) {
    // Only the first "*" splits the command. Any later "*" stays in the parameters.
    const size_t star = runCommand.find('*');
    if (star == std::string::npos) {
        program = runCommand;
        parameters = launcherParameters;
        return;
    }
    program = Utils::Trim(runCommand.substr(0, star));
    // Example: run command "setup.exe * /x" with launcher parameters "/a" gives program
    // "setup.exe" and parameters "/a /x". With no launcher parameters, the leading blank is
    // trimmed away, leaving "/x".
    parameters = Utils::Trim(launcherParameters + " " + Utils::Trim(runCommand.substr(star + 1)));
}

std::string RemoveSwitch(const std::string& commandLine, const std::string& switchName) {
    const size_t at = commandLine.find(switchName);
    // The empty-switch check matters because find("") returns 0, which would otherwise cut the
    // line from its start.
    if (switchName.empty() || at == std::string::npos) return commandLine;
    // Searching from at + 1 skips the switch's own "/". Example: "a /SpanCdLvl=2 /x" becomes "a
    // /x".
    const size_t next = commandLine.find('/', at + 1);
    return commandLine.substr(0, at) + (next == std::string::npos ? std::string() : commandLine.substr(next));
}

PackageChoice ChoosePackageFile(const std::string& ownPath, const std::string& named, int64_t spanLevel,
                                bool listsParts) {
    PackageChoice choice;
    choice.file = ownPath;
    if (named.empty()) return choice;
    // Only spanLevel 2 may read another file, and only with provable parts. Every other case keeps
    // the own path and records why.
    if (spanLevel != 2) {
        choice.ignored = "/SpanDiskFName1= ignored: only a relaunch copy (/SpanCdLvl=2) reads another package";
    } else if (!listsParts) {
        choice.ignored = "/SpanDiskFName1= ignored: the launcher's package lists no parts it can prove";
    } else {
        choice.file = named;
        choice.proveParts = true;
    }
    return choice;
}

std::string SetupCommandLine(const SetupCommand& command) {
    std::string program;
    std::string parameters;
    SplitRunCommand(command.runCommand, command.launcherParameters, program, parameters);
    std::string folder = command.folder;
    // Adds a trailing backslash so the folder and program join into one path.
    if (!folder.empty() && folder.back() != '\\') folder += '\\';
    // An unquoted path with a blank ("C:\Documents and Settings\...") would
    // let the system try "C:\Documents.exe" first.
    std::string line = folder + program;
    if (line.find(' ') != std::string::npos && line.front() != '"') line = "\"" + line + "\"";
    if (!parameters.empty()) line += " " + parameters;
    line += " /TH_ID=" + command.token;
    // The check covers the whole line, so "/OriginExe=" supplied through the parameters is kept
    // instead of added twice.
    if (line.find("/OriginExe=") == std::string::npos) line += " /OriginExe=\"" + command.ownPath + "\"";
    if (command.autoUpdateProg) line += " /AutoUpdateProg";
    // These switches are stripped last, so they are removed whether they came from the launcher's
    // parameters or from the run command.
    line = RemoveSwitch(line, "/SpanCdLvl=");
    return RemoveSwitch(line, "/SpanDiskFName1=");
}

}  // namespace StubSetup
