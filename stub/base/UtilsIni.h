// UtilsIni.h - module Utils, Win32 part: INI files through the system's
// private-profile functions, so every call reads or writes the file anew
// (other processes' changes are seen at once). Give full paths: the system
// looks for a bare file name in the Windows folder.
#pragma once

#include <cstdint>
#include <string>

namespace Utils {

// The value of `key` in `section` (values longer than 10240 characters are
// cut there); `def` when file, section or key is empty, when the file,
// section or key is missing, or when the value is empty ("Key=" gives
// `def`). Never throws: should the read fail with an exception, one line
// "EXCEPTION --- Utils.ReadIniString()  " + GetLastErrorText goes to the
// trace stream and `def` is returned.
std::string ReadIniString(const std::string& file, const std::string& section, const std::string& key,
                          const std::string& def);

// ReadIniString as a decimal 64-bit integer (blanks around it ignored);
// `def` when missing, empty or not such a number.
int64_t ReadIniInt(const std::string& file, const std::string& section, const std::string& key, int64_t def);

// Writes key=value into the section (creating file and section when
// needed; an empty value is written as "Key=", not deleted). False when
// file, section or key is empty or the system could not write.
bool WriteIniString(const std::string& file, const std::string& section, const std::string& key,
                    const std::string& value);

// WriteIniString with the decimal text of value.
bool WriteIniInt(const std::string& file, const std::string& section, const std::string& key, int64_t value);

}  // namespace Utils
