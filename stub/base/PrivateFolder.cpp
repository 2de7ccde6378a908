#include "base/PrivateFolder.h"

#include <windows.h>

#include "base/Files.h"
#include "base/SystemLibrary.h"
#include "base/Utils.h"
#include "base/WinHandles.h"

namespace Files {

namespace {

// Bound by name: the 9x family has none of the security calls, and the
// elevation class of GetTokenInformation exists from Windows Vista on.
using OpenProcessTokenFn = BOOL(WINAPI*)(HANDLE, DWORD, PHANDLE);
using GetTokenInformationFn = BOOL(WINAPI*)(HANDLE, int, LPVOID, DWORD, PDWORD);
using ConvertSidToStringSidFn = BOOL(WINAPI*)(PSID, LPSTR*);
using ConvertStringSidToSidFn = BOOL(WINAPI*)(LPCSTR, PSID*);
using CheckTokenMembershipFn = BOOL(WINAPI*)(HANDLE, PSID, PBOOL);
using ConvertSddlFn = BOOL(WINAPI*)(LPCSTR, DWORD, PSECURITY_DESCRIPTOR*, PULONG);

constexpr int kTokenUserClass = 1;        // TokenUser
constexpr int kTokenElevationClass = 20;  // TokenElevation, Windows Vista and later
constexpr DWORD kSddlRevision1 = 1;

const char kAdvapi[] = "advapi32.dll";

WinHandles::UniqueHandle OwnToken() {
    const auto openToken = SystemLibrary::BindAs<OpenProcessTokenFn>(kAdvapi, "OpenProcessToken");
    HANDLE token = nullptr;
    if (openToken == nullptr || !openToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return WinHandles::UniqueHandle();
    return WinHandles::UniqueHandle(token);
}

bool AskElevated() {
    const WinHandles::UniqueHandle token = OwnToken();
    const auto getInformation = SystemLibrary::BindAs<GetTokenInformationFn>(kAdvapi, "GetTokenInformation");
    if (!token || getInformation == nullptr) return false;
    DWORD elevated = 0;
    DWORD size = 0;
    if (getInformation(token.Get(), kTokenElevationClass, &elevated, sizeof elevated, &size)) return elevated != 0;
    // Before Windows Vista an administrator always runs with full rights.
    const auto toSid = SystemLibrary::BindAs<ConvertStringSidToSidFn>(kAdvapi, "ConvertStringSidToSidA");
    const auto isMember = SystemLibrary::BindAs<CheckTokenMembershipFn>(kAdvapi, "CheckTokenMembership");
    PSID admins = nullptr;
    if (toSid == nullptr || isMember == nullptr || !toSid("BA", &admins)) return false;
    const WinHandles::UniqueLocalMemory adminsOwner(admins);
    BOOL member = FALSE;
    return isMember(nullptr, admins, &member) && member;
}

std::string AskUserSid() {
    const WinHandles::UniqueHandle token = OwnToken();
    const auto getInformation = SystemLibrary::BindAs<GetTokenInformationFn>(kAdvapi, "GetTokenInformation");
    const auto toText = SystemLibrary::BindAs<ConvertSidToStringSidFn>(kAdvapi, "ConvertSidToStringSidA");
    if (!token || getInformation == nullptr || toText == nullptr) return std::string();
    DWORD size = 0;
    getInformation(token.Get(), kTokenUserClass, nullptr, 0, &size);
    if (size < sizeof(TOKEN_USER)) return std::string();
    std::string buffer(size, '\0');
    if (!getInformation(token.Get(), kTokenUserClass, &buffer[0], size, &size)) return std::string();
    LPSTR text = nullptr;
    if (!toText(reinterpret_cast<TOKEN_USER*>(&buffer[0])->User.Sid, &text)) return std::string();
    const WinHandles::UniqueLocalMemory textOwner(text);
    return std::string(text);
}

}  // namespace

bool RunningElevated() {
    static const bool elevated = AskElevated();
    return elevated;
}

std::string CurrentUserSid() {
    static const std::string sid = AskUserSid();
    return sid;
}

WinHandles::UniqueLocalMemory PrivateFolderDescriptor() {
    const bool elevated = RunningElevated();
    const std::string sddl = PrivateFolderSddl(elevated, elevated ? std::string() : CurrentUserSid());
    const auto convert =
        SystemLibrary::BindAs<ConvertSddlFn>(kAdvapi, "ConvertStringSecurityDescriptorToSecurityDescriptorA");
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (sddl.empty() || convert == nullptr || !convert(sddl.c_str(), kSddlRevision1, &descriptor, nullptr)) {
        return WinHandles::UniqueLocalMemory();
    }
    return WinHandles::UniqueLocalMemory(descriptor);
}

bool CreatePrivateFolder(const std::string& folder) {
    if (folder.empty()) return false;
    const std::string path = Utils::ExcludeTrailingBackslash(folder);
    const WinHandles::UniqueLocalMemory descriptor = PrivateFolderDescriptor();
    SECURITY_ATTRIBUTES attributes = {};
    attributes.nLength = sizeof attributes;
    attributes.lpSecurityDescriptor = descriptor.Get();
    attributes.bInheritHandle = FALSE;
    return CreateDirectoryA(path.c_str(), descriptor ? &attributes : nullptr) != FALSE;
}

}  // namespace Files
