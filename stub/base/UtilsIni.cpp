/*
 * Reads and writes INI values through the system's private-profile functions, and rejects an empty
 * file, section or key before any system call. The integer forms are thin layers over the text
 * forms: ReadIniInt reads with an empty default and parses the trimmed text, and WriteIniInt
 * writes the decimal text of the number.
 */
#include "base/UtilsIni.h"

#include <windows.h>

#include <vector>

#include "base/Utils.h"

namespace Utils {

namespace {

// Buffer size in characters, one above the longest value kept, because the system stores at most
// size - 1 characters plus a terminating zero.
const DWORD kValueBuffer = 10241;

}  // namespace

std::string ReadIniString(const std::string& file, const std::string& section, const std::string& key,
                          const std::string& def) {
    if (file.empty() || section.empty() || key.empty()) return def;
    try {
        std::vector<char> buffer(kValueBuffer, '\0');
        DWORD n = GetPrivateProfileStringA(section.c_str(), key.c_str(), def.c_str(), buffer.data(), kValueBuffer,
                                           file.c_str());
        // Limits the copy length to the buffer, so a returned count at or above its size never
        // reads past the end.
        if (n >= kValueBuffer) n = kValueBuffer - 1;
        const std::string value(buffer.data(), n);
        // An empty value maps to def, so "Key=" yields def and not the empty text.
        return value.empty() ? def : value;
    } catch (...) {
        TraceLine("EXCEPTION --- Utils.ReadIniString()  " + GetLastErrorText());
        return def;
    }
}

int64_t ReadIniInt(const std::string& file, const std::string& section, const std::string& key, int64_t def) {
    return StrToInt64Def(Trim(ReadIniString(file, section, key, "")), def);
}

bool WriteIniString(const std::string& file, const std::string& section, const std::string& key,
                    const std::string& value) {
    if (file.empty() || section.empty() || key.empty()) return false;
    return WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), file.c_str()) != 0;
}

bool WriteIniInt(const std::string& file, const std::string& section, const std::string& key, int64_t value) {
    return WriteIniString(file, section, key, std::to_string(value));
}

}  // namespace Utils
