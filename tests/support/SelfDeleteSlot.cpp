#include "support/SelfDeleteSlot.h"

#include "base/Files.h"
#include "base/Utils.h"
#include "support/Waits.h"

namespace testsupport {

SelfDeleteSlot::SelfDeleteSlot() : slot_("TiskelStartupTests.SelfDelete") {}

SelfDeleteSlot::~SelfDeleteSlot() {
    if (slot_.Held()) WaitUntilNoBatch(10000);
}

std::vector<std::string> SelfDeleteSlot::Batches() {
    const std::string temp = Utils::GetTempFolder(true);
    std::vector<std::string> found;
    std::vector<std::string> folders;
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA((temp + Files::SelfDeleteFolderName("*")).c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return found;
    do {
        folders.push_back(temp + data.cFileName);
    } while (FindNextFileA(find, &data));
    FindClose(find);
    // A folder without its batch is done (under Wine the folder itself
    // stays until the next batch is written).
    for (const std::string& folder : folders) {
        find = FindFirstFileA((folder + "\\" + Files::SelfDeleteBatchName("*")).c_str(), &data);
        if (find == INVALID_HANDLE_VALUE) continue;
        found.push_back(folder + "\\" + data.cFileName);
        FindClose(find);
    }
    return found;
}

bool SelfDeleteSlot::WaitUntilNoBatch(DWORD timeoutMs) {
    return WaitUntil([] { return Batches().empty(); }, timeoutMs);
}

}  // namespace testsupport
