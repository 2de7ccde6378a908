// VDebug.cpp - text rules of the debug file and the agent log
// (see VDebug.h).
#include "base/VDebug.h"

namespace VDebug {

namespace {

// Pads only to two characters: 7 gives "07", while -5 stays "-5" and 123 stays "123".
std::string TwoDigits(int value) {
    std::string s = std::to_string(value);
    return s.size() < 2 ? "0" + s : s;
}

}  // namespace

bool DebugModeWritesFile(int mode) { return mode == 1 || mode == 2; }

bool DebugModeSendsToViewer(int mode) { return mode == 0 || mode == 2; }

std::string NormaliseLineEnds(const std::string& piece) {
    std::string out;
    out.reserve(piece.size() + piece.size() / 8 + 2);
    for (std::size_t i = 0; i < piece.size(); ++i) {
        const char c = piece[i];
        if (c == '\r') {
            // A CR directly followed by LF is taken as one pair, so "\r\n" gives a single CR LF
            // rather than two.
            if (i + 1 < piece.size() && piece[i + 1] == '\n') ++i;
            out += "\r\n";
        } else if (c == '\n' || c == '\0') {
            out += "\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

std::string LogFileNameFor(const std::string& exePath) {
    if (exePath.empty()) return std::string();
    // Counting ':' as a separator splits drive-relative paths: "C:setup.exe" gives folder "C:" and
    // name "setup.exe".
    const std::size_t slash = exePath.find_last_of("\\/:");
    const std::string folder = slash == std::string::npos ? std::string() : exePath.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? exePath : exePath.substr(slash + 1);
    if (name.compare(0, 2, "X_") != 0) name = "X_" + name;
    // The dot is searched only in the file name, after the folder was split off, so a dot in a
    // folder name is never taken as the extension.
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos) name.erase(dot);
    return folder + name + ".log";
}

std::string FormatLogLine(const Utils::DateTimeFields& now, std::uint32_t threadId, const std::string& dateSeparator,
                          const std::string& timeSeparator, const std::string& prefix, const std::string& message) {
    std::string id = std::to_string(threadId);
    // Right-aligns in 5 columns: 4056 becomes " 4056"; longer ids are left whole.
    if (id.size() < 5) id.insert(0, 5 - id.size(), ' ');
    // Maps negative years into 0..99 as well: -1 % 100 is -1, plus 100 gives 99.
    const int year = ((now.year % 100) + 100) % 100;
    return TwoDigits(now.day) + dateSeparator + TwoDigits(now.month) + dateSeparator + TwoDigits(year) + " " +
           TwoDigits(now.hour) + timeSeparator + TwoDigits(now.minute) + timeSeparator + TwoDigits(now.second) + " " +
           id + prefix + message + "\r\n";
}

}  // namespace VDebug
