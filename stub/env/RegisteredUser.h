// RegisteredUser.h - module RegisteredUser: the registered owner and
// organization of Windows. Windows keeps them in the machine's own registry
// view, so on 64-bit Windows a 32-bit launcher reads the 64-bit view (this
// is why they live above Win64 and not with the other system facts in
// base/UtilsSystem.h). Nothing throws.
#pragma once

#include <string>

namespace RegisteredUser {

// Registered owner of Windows, trimmed; Utils::GetLoggedUserName when the
// value is missing.
std::string Owner();

// Registered organization of Windows, trimmed; empty when missing.
std::string Organization();

}  // namespace RegisteredUser
