/*
 * Pure helpers for the system code: the step of each Delay round, the Windows 8 version test, and
 * the building and normalising of version texts and exception trace lines. None of them keeps
 * state.
 */
#include "base/UtilsSystem.h"

#include "base/UtilsText.h"
#include "base/VSUB.h"

namespace Utils {

int DelayStep(int step, int milliseconds) {
    if (step != 0) return step;
    const int tenth = milliseconds / 10;
    // For example, 100 ms gives 10, 5 ms gives 1, and 1000 ms gives 25.
    return tenth < 1 ? 1 : (tenth > 25 ? 25 : tenth);
}

bool IsWindows8OrLaterVersion(bool winNT, uint32_t major, uint32_t minor) {
    return winNT && (major > 6 || (major == 6 && minor >= 2));
}

std::string FileVersionText(uint32_t versionMS, uint32_t versionLS) {
    return std::to_string(versionMS >> 16) + "." + std::to_string(versionMS & 0xFFFF) + "." +
           std::to_string(versionLS >> 16) + "." + std::to_string(versionLS & 0xFFFF);
}

std::string NormaliseVersionText(const std::string& version, int width, int count) {
    // A text that is asked for at full length and without padding is passed through untouched,
    // even when it contains other characters.
    if (width <= 1 && count >= 4) return version;
    std::string digits;
    for (char c : version) {
        if (c == ',') c = '.';
        if (c == '.' || (c >= '0' && c <= '9')) digits += c;
    }
    // The digit list is wrapped in dots before SUB::GetInt reads field i from it.
    const std::string list = "." + digits + ".";
    std::string result;
    for (int i = 0; i < count; ++i) {
        if (i > 0) result += '.';
        result += ZeroPadInt(SUB::GetInt(list, i, 0), width);
    }
    // Strips leading and trailing dots; count <= 0 leaves result empty, and the empty text is
    // returned.
    size_t start = result.find_first_not_of('.');
    if (start == std::string::npos) return std::string();
    size_t end = result.find_last_not_of('.');
    return result.substr(start, end - start + 1);
}

std::string TraceExceptionLine(const std::string& routine, const std::string& extra, const std::string& message) {
    // With routine "Run" and an empty extra this gives " --- Run() --- " + message.
    return " --- " + routine + "()" + (extra.empty() ? std::string() : " --- " + extra) + " --- " + message;
}

}  // namespace Utils
