/*
 * Turns a file name taken from downloaded INFO data into the stored name of a published file, or
 * into the empty text when it is refused. PublishedFileName cuts the value to its file-name part
 * and trims it. It then rejects the name through HasForbiddenCharacter, IsDeviceName and a
 * comparison with ProtectedNames, which lists the agent's own names and the log names derived from
 * them.
 */
#include "agent/check/PublishedFileName.h"

#include "base/UtilsPath.h"
#include "base/UtilsText.h"
#include "base/VDebug.h"

namespace StubAU {

namespace {

// The system drops trailing dots and blanks from a file name.
std::string WithoutTrailingDotsAndBlanks(const std::string& name) {
    size_t end = name.size();
    while (end > 0 && (name[end - 1] == '.' || name[end - 1] == ' ')) --end;
    return name.substr(0, end);
}

bool HasForbiddenCharacter(const std::string& name) {
    for (size_t i = 0; i < name.size(); ++i) {
        // The unsigned cast keeps bytes of 128 and above, such as non-ASCII letters, out of the
        // below-32 test.
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (c < 32 || c == '<' || c == '>' || c == '"' || c == '|' || c == '?' || c == '*') return true;
        if (c == '~' && i + 1 < name.size() && name[i + 1] >= '0' && name[i + 1] <= '9') return true;
    }
    return false;
}

void AddName(std::vector<std::string>& names, const std::string& name) {
    if (!name.empty()) names.push_back(name);
}

}  // namespace

std::vector<std::string> ProtectedNames(const AgentOwnNames& own) {
    std::vector<std::string> names;
    AddName(names, own.AgentFile);
    if (!own.AgentFile.empty()) AddName(names, "X_" + own.AgentFile);
    AddName(names, own.RunningFile);
    AddName(names, own.InfoFile);
    AddName(names, own.OriginalFile);
    if (!own.AgentFile.empty()) AddName(names, Utils::ExtractFileName(VDebug::LogFileNameFor(own.AgentFile)));
    if (!own.RunningFile.empty()) AddName(names, Utils::ExtractFileName(VDebug::LogFileNameFor(own.RunningFile)));
    return names;
}

bool IsDeviceName(const std::string& name) {
    // The device is the part before the first dot, blanks at its end dropped.
    std::string base = name.substr(0, name.find('.'));
    while (!base.empty() && base.back() == ' ') base.pop_back();
    base = Utils::UpperCase(base);
    static const char* const plain[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$", "CLOCK$"};
    for (const char* device : plain) {
        if (base == device) return true;
    }
    // Exactly four characters, so 'COM10' is no device.
    if (base.size() == 4 && (base.compare(0, 3, "COM") == 0 || base.compare(0, 3, "LPT") == 0)) {
        const unsigned char digit = static_cast<unsigned char>(base[3]);
        // 0xB9, 0xB2, 0xB3: the superscript digits one, two and three.
        return (digit >= '0' && digit <= '9') || digit == 0xB9 || digit == 0xB2 || digit == 0xB3;
    }
    return false;
}

std::string PublishedFileName(const std::string& value, const AgentOwnNames& own) {
    const std::string name = Utils::ExtractFileName(value);
    const std::string effective = WithoutTrailingDotsAndBlanks(name);
    // These tests take the untrimmed name; a name of only dots and blanks trims to empty and is
    // refused before them.
    if (effective.empty() || HasForbiddenCharacter(name) || IsDeviceName(name)) return std::string();
    for (const std::string& protectedName : ProtectedNames(own)) {
        // Both sides are trimmed, so 'Agent.exe. ' and 'AGENT.EXE' both meet the protected
        // 'Agent.exe'.
        if (Utils::SameText(effective, WithoutTrailingDotsAndBlanks(protectedName))) return std::string();
    }
    return effective;
}

}  // namespace StubAU
