// Folders the launcher creates to write into: made new, never taken over,
// with an access list that names only who may use them - read back with the
// system's own security calls.
#include <gtest/gtest.h>
#include <windows.h>

#include <aclapi.h>
#include <sddl.h>

#include <set>
#include <string>

#include "base/FilesWrite.h"
#include "base/PrivateFolder.h"
#include "support/TempFolder.h"

using namespace testsupport;

namespace {

std::string SidText(PSID sid) {
    LPSTR text = nullptr;
    if (!ConvertSidToStringSidA(sid, &text)) return std::string();
    const std::string result = text;
    LocalFree(text);
    return result;
}

// The SIDs an access list allows (an entry of another type as "type N"),
// and whether it is protected from the parent's entries. False when the
// list cannot be read.
bool ReadAccessList(PSECURITY_DESCRIPTOR descriptor, std::set<std::string>& allowed, bool& isProtected) {
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    BOOL present = FALSE;
    BOOL defaulted = FALSE;
    PACL dacl = nullptr;
    if (!GetSecurityDescriptorControl(descriptor, &control, &revision) ||
        !GetSecurityDescriptorDacl(descriptor, &present, &dacl, &defaulted) || !present || dacl == nullptr) {
        return false;
    }
    isProtected = (control & SE_DACL_PROTECTED) != 0;
    for (DWORD i = 0; i < dacl->AceCount; ++i) {
        void* ace = nullptr;
        if (!GetAce(dacl, i, &ace)) return false;
        const ACE_HEADER* header = static_cast<const ACE_HEADER*>(ace);
        if (header->AceType != ACCESS_ALLOWED_ACE_TYPE) {
            allowed.insert("type " + std::to_string(header->AceType));
            continue;
        }
        allowed.insert(SidText(&static_cast<ACCESS_ALLOWED_ACE*>(ace)->SidStart));
    }
    return true;
}

bool ReadFolderAccessList(const std::string& folder, std::set<std::string>& allowed, bool& isProtected) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetNamedSecurityInfoA(folder.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, nullptr,
                              nullptr, &descriptor) != ERROR_SUCCESS) {
        return false;
    }
    const bool ok = ReadAccessList(descriptor, allowed, isProtected);
    LocalFree(descriptor);
    return ok;
}

std::set<std::string> Expected() {
    return Files::RunningElevated() ? std::set<std::string>{"S-1-5-18", "S-1-5-32-544"}
                                    : std::set<std::string>{Files::CurrentUserSid()};
}

// What the folder is created with: SYSTEM and Administrators elevated, the
// user alone otherwise, nothing from the parent.
TEST(PrivateFolder, TheAccessListGivenNamesOnlyWhoTheRuleSays) {
    const WinHandles::UniqueLocalMemory descriptor = Files::PrivateFolderDescriptor();
    ASSERT_TRUE(descriptor);
    std::set<std::string> allowed;
    bool isProtected = false;
    ASSERT_TRUE(ReadAccessList(descriptor.Get(), allowed, isProtected));
    EXPECT_EQ(allowed, Expected());
    EXPECT_TRUE(isProtected);
}

// The same read back from a created folder and from what is made in it.
// Wine keeps no access lists on files (it shows one made from the Unix
// permissions, never protected): there the test skips itself.
TEST(PrivateFolder, TheAccessListReadBackFromTheFolder) {
    TempFolder temp;
    const std::string folder = temp.Path() + "private";
    ASSERT_TRUE(Files::CreatePrivateFolder(folder));
    ASSERT_TRUE(CreateDirectoryA((folder + "\\sub").c_str(), nullptr));
    std::set<std::string> allowed;
    bool isProtected = false;
    ASSERT_TRUE(ReadFolderAccessList(folder, allowed, isProtected));
    if (!isProtected) GTEST_SKIP() << "this system keeps no access lists on files";
    EXPECT_EQ(allowed, Expected());
    allowed.clear();
    ASSERT_TRUE(ReadFolderAccessList(folder + "\\sub", allowed, isProtected));
    EXPECT_EQ(allowed, Expected());
}

TEST(PrivateFolder, ANameTakenIsNeverTakenOver) {
    TempFolder temp;
    const std::string folder = temp.Path() + "taken";
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    EXPECT_FALSE(Files::CreatePrivateFolder(folder));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    const std::string file = temp.Path() + "file";
    ASSERT_TRUE(WriteWholeFile(file, "x"));
    EXPECT_FALSE(Files::CreatePrivateFolder(file));
    EXPECT_FALSE(Files::CreatePrivateFolder(""));
}

TEST(FilesCreateNew, AFileAlreadyThereIsNeverWrittenInto) {
    TempFolder temp;
    const std::string file = temp.Path() + "setup.exe";
    ASSERT_TRUE(WriteWholeFile(file, "planted"));
    EXPECT_FALSE(Files::CreateNewForWriting(file));
    EXPECT_EQ(ReadWholeFile(file), "planted");
    const std::string fresh = temp.Path() + "fresh.bin";
    {
        WinHandles::UniqueHandle out = Files::CreateNewForWriting(fresh);
        ASSERT_TRUE(out);
        ASSERT_TRUE(Files::WriteAll(out.Get(), "ab", 2));
        // Nobody else may write while it is open.
        HANDLE other = CreateFileA(fresh.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                   OPEN_EXISTING, 0, nullptr);
        EXPECT_EQ(other, INVALID_HANDLE_VALUE);
        if (other != INVALID_HANDLE_VALUE) CloseHandle(other);
    }
    {
        WinHandles::UniqueHandle more = Files::ContinueWriting(fresh);
        ASSERT_TRUE(more);
        ASSERT_TRUE(Files::WriteAll(more.Get(), "cd", 2));
    }
    EXPECT_EQ(ReadWholeFile(fresh), "abcd");
}

}  // namespace
