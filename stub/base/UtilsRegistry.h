// UtilsRegistry.h - module Utils, pure part: how a registry key path is
// read and how a registry value becomes text. The Win32 side is
// ReadRegistryText (UtilsRegistryWin.h).
#pragma once

#include <cstdint>
#include <string>

namespace Utils {

enum class RegistryRoot { ClassesRoot, CurrentUser, LocalMachine, Users, CurrentConfig, DynData };

struct RegistryKeyPath {
    RegistryRoot root = RegistryRoot::CurrentUser;
    std::string subKey;
};

// The trimmed path is split at its first backslash when it begins with "HK"
// (any case): the part before names the root ("HKEY_LOCAL_MACHINE" or "HKLM"
// and so on, any case; HKCR, HKCU, HKLM, HKU, HKCC, HKDD), the rest is the
// sub-key (empty when there is no backslash). A path not beginning with "HK"
// is a sub-key of HKEY_CURRENT_USER. An unknown root name also means
// HKEY_CURRENT_USER (with the sub-key after the backslash). Never fails.
RegistryKeyPath ParseRegistryKeyPath(const std::string& keyPath);

// Registry value types, as the registry stores them.
const uint32_t kRegDword = 4;
const uint32_t kRegMultiSz = 7;

// Text of a value of the given type whose stored bytes are `data`:
// - kRegDword: the unsigned decimal of the first 4 bytes, little-endian
//   (missing bytes count as 0);
// - kRegMultiSz longer than 2 bytes: trailing zero bytes removed, every
//   other zero byte written as "<0>" ("a\0b\0\0" gives "a<0>b");
// - anything else: the bytes up to the first zero byte (an expandable string
//   is not expanded).
std::string RegistryValueText(uint32_t type, const std::string& data);

}  // namespace Utils
