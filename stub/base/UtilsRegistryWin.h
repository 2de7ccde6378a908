// UtilsRegistryWin.h - module Utils, Win32 part: reading registry values.
#pragma once

#include <string>

#include "base/UtilsRegistry.h"

namespace Utils {

// The value `valueName` (the key's default value when empty) of the key
// `keyPath` ("HKLM\Software\X", "HKEY_CURRENT_USER\...", or a path under
// HKEY_CURRENT_USER; see ParseRegistryKeyPath) as text (RegistryValueText),
// read through the 64-bit registry view when view64 is set. `def` when the
// key cannot be opened for reading or the value cannot be read (missing, or
// longer than 10241 bytes). The key is always closed again.
std::string ReadRegistryText(const std::string& keyPath, const std::string& valueName, const std::string& def,
                             bool view64);

}  // namespace Utils
