/*
 * Reads one registry value as text. ParseRegistryKeyPath splits the path, its root is mapped to a
 * predefined HKEY, and the key is opened with read access. The value is then queried into a fixed
 * buffer, and RegistryValueText formats the bytes according to the stored type. Any failure,
 * including a caught exception, returns def.
 */
#include "base/UtilsRegistryWin.h"

#include <windows.h>

#include <vector>

#include "base/WinHandles.h"

namespace Utils {

namespace {

// Buffer size in bytes; a larger value makes the query fail, and def is returned.
const DWORD kValueBuffer = 10241;

// CurrentUser breaks out of the switch to the shared return, which also serves any value outside
// the listed enumerators.
HKEY RootKey(RegistryRoot root) {
    switch (root) {
        case RegistryRoot::ClassesRoot:
            return HKEY_CLASSES_ROOT;
        case RegistryRoot::LocalMachine:
            return HKEY_LOCAL_MACHINE;
        case RegistryRoot::Users:
            return HKEY_USERS;
        case RegistryRoot::CurrentConfig:
            return HKEY_CURRENT_CONFIG;
        case RegistryRoot::DynData:
            return HKEY_DYN_DATA;
        case RegistryRoot::CurrentUser:
            break;
    }
    return HKEY_CURRENT_USER;
}

}  // namespace

std::string ReadRegistryText(const std::string& keyPath, const std::string& valueName, const std::string& def,
                             bool view64) {
    try {
        const RegistryKeyPath path = ParseRegistryKeyPath(keyPath);
        // KEY_WOW64_64KEY is added only when view64 is set; otherwise the process's default
        // registry view applies.
        const REGSAM access = KEY_READ | (view64 ? KEY_WOW64_64KEY : 0);
        WinHandles::UniqueKey key;
        if (RegOpenKeyExA(RootKey(path.root), path.subKey.c_str(), 0, access, key.Receive()) != ERROR_SUCCESS) {
            return def;
        }
        std::vector<char> buffer(kValueBuffer, '\0');
        DWORD type = REG_NONE;
        DWORD size = kValueBuffer;
        // An empty name is passed as null, which selects the key's default value.
        if (RegQueryValueExA(key.Get(), valueName.empty() ? nullptr : valueName.c_str(), nullptr, &type,
                             reinterpret_cast<BYTE*>(buffer.data()), &size) != ERROR_SUCCESS) {
            return def;
        }
        // Clamps the reported size so the string never reads past the buffer.
        if (size > kValueBuffer) size = kValueBuffer;
        return RegistryValueText(type, std::string(buffer.data(), size));
    } catch (...) {
        return def;
    }
}

}  // namespace Utils
