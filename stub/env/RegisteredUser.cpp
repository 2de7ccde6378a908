#include "env/RegisteredUser.h"

#include "base/Utils.h"
#include "env/Win64.h"

namespace RegisteredUser {

namespace {

// The key of the registered owner and organization: "Windows NT" on the NT
// family, "Windows" on the 9x family.
std::string RegisteredInfoKey() {
    const std::string key = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion";
    return Utils::IsWinNT() ? Utils::Replace(key, "Windows", "Windows NT") : key;
}

}  // namespace

std::string Owner() {
    return Utils::Trim(Utils::ReadRegistryText(RegisteredInfoKey(), "RegisteredOwner", Utils::GetLoggedUserName(),
                                               Win64::Is64BitWindows()));
}

std::string Organization() {
    return Utils::Trim(
        Utils::ReadRegistryText(RegisteredInfoKey(), "RegisteredOrganization", "", Win64::Is64BitWindows()));
}

}  // namespace RegisteredUser
