/*
 * Splits a registry key path into a root and a sub-key, and turns raw value bytes into text
 * according to the value's type. The root is found by matching the upper-cased text before the
 * first backslash against a table that holds both the long and the short spelling of each root.
 * Both functions depend only on their input and keep no state.
 */
#include "base/UtilsRegistry.h"

#include "base/UtilsText.h"

namespace Utils {

namespace {

struct RootName {
    const char* longName;
    const char* shortName;
    RegistryRoot root;
};

// The rows are compared with an upper-cased name, so each entry must be written in upper case to
// match.
const RootName kRoots[] = {
    {"HKEY_CLASSES_ROOT", "HKCR", RegistryRoot::ClassesRoot},
    {"HKEY_CURRENT_USER", "HKCU", RegistryRoot::CurrentUser},
    {"HKEY_LOCAL_MACHINE", "HKLM", RegistryRoot::LocalMachine},
    {"HKEY_USERS", "HKU", RegistryRoot::Users},
    {"HKEY_CURRENT_CONFIG", "HKCC", RegistryRoot::CurrentConfig},
    {"HKEY_DYN_DATA", "HKDD", RegistryRoot::DynData},
};

}  // namespace

RegistryKeyPath ParseRegistryKeyPath(const std::string& keyPath) {
    const std::string path = Trim(keyPath);
    RegistryKeyPath result;
    // Only a path that opens with "HK" is split; any other text stays whole as the sub-key under
    // the default CurrentUser root.
    if (!StartsWith("HK", path, true)) {
        result.subKey = path;
        return result;
    }
    const size_t slash = path.find('\\');
    const std::string rootName = UpperCase(path.substr(0, slash));
    // Without a backslash, substr(0, npos) takes the whole path as the root name and the sub-key
    // is empty, so "hklm" gives LocalMachine with "".
    result.subKey = slash == std::string::npos ? std::string() : path.substr(slash + 1);
    for (const RootName& r : kRoots) {
        // When no row matches, root keeps its default, CurrentUser.
        if (rootName == r.longName || rootName == r.shortName) result.root = r.root;
    }
    return result;
}

std::string RegistryValueText(uint32_t type, const std::string& data) {
    if (type == kRegDword) {
        uint32_t value = 0;
        for (size_t i = 0; i < 4 && i < data.size(); ++i) {
            // Byte i is shifted left by 8 * i, so the bytes 01 02 00 00 give 0x0201, which is 513.
            value |= static_cast<uint32_t>(static_cast<unsigned char>(data[i])) << (8 * i);
        }
        return std::to_string(value);
    }
    // A list of two bytes or fewer falls through to the plain-string case below.
    if (type == kRegMultiSz && data.size() > 2) {
        size_t end = data.size();
        while (end > 0 && data[end - 1] == '\0') --end;
        std::string text;
        for (size_t i = 0; i < end; ++i) {
            if (data[i] == '\0') {
                text += "<0>";
            } else {
                text += data[i];
            }
        }
        return text;
    }
    // Every other type stops at the first zero byte, and a text with no zero byte is returned
    // whole.
    const size_t zero = data.find('\0');
    return zero == std::string::npos ? data : data.substr(0, zero);
}

}  // namespace Utils
