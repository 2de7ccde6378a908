#include "setup/SetupFolder.h"

#include <windows.h>

#include <utility>

#include "base/Files.h"
#include "base/FilesWrite.h"
#include "base/Utils.h"
#include "base/WinHandles.h"
#include "setup/SetupFolderName.h"

namespace StubSetup {

namespace {

// Far more names than launchers of one time of day ever run at once.
constexpr int kMaxCandidates = 1000;

// The relaunch copy is started by a launcher that ends right after starting
// it; that launcher's mark goes with it.
constexpr int kFirstLauncherWaitMs = 10000;
constexpr int kMarkPollMs = 100;

struct FolderState {
    std::string path;               // the folder in use; empty before the first GetSetupFolder
    WinHandles::UniqueHandle mark;  // this process's ownership mark, while it has one
    int uses = 0;                   // live SetupFolderUse scopes
    bool deleteWhenUnused = false;
};

FolderState& State() {
    static FolderState state;
    return state;
}

std::string FirstName() {
    static const std::string name =
        SetupFolderName(Utils::GetTempFolder(true), Files::GetFileDate(Utils::GetExePath()));
    return name;
}

std::string MarkPath(const std::string& folder) { return folder + "\\" + kOwnerMarkName; }

// Opens (creating) the mark of folder. Without write or delete sharing
// another launcher cannot open it, and DeleteFile on it fails, as long as the
// handle is open; delete-on-close removes it with the handle, also when the
// process dies. An empty owner when another process holds it (or the folder
// does not exist).
WinHandles::UniqueHandle OpenMark(const std::string& folder) {
    return WinHandles::UniqueHandle(CreateFileA(MarkPath(folder).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                                                nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE,
                                                nullptr));
}

// True when another process holds the mark of folder. A mark that nobody
// holds is deleted on the way.
bool MarkedByAnother(const std::string& folder) {
    const std::string mark = MarkPath(folder);
    return Files::FileExists(mark) && !DeleteFileA(mark.c_str());
}

// The relaunch copy's folder is the one it was copied into: taken as it is
// (it holds the copy itself), marked once the first launcher has let go.
// False when another launcher still holds it after the wait.
bool TakeOwnFolder(FolderState& state, const std::string& folder) {
    WinHandles::UniqueHandle mark = OpenMark(folder);
    for (int waited = 0; !mark && waited < kFirstLauncherWaitMs; waited += kMarkPollMs) {
        Utils::Delay(0, kMarkPollMs);
        mark = OpenMark(folder);
    }
    if (!mark) return false;
    state.path = folder;
    state.mark = std::move(mark);
    return true;
}

// A folder no live launch marks: what an earlier run left is deleted, the
// folder made and marked. False when another launcher marked it meanwhile.
bool TakeFreeFolder(FolderState& state, const std::string& folder) {
    if (MarkedByAnother(folder)) return false;
    Files::DeleteFolderTree(folder, true);
    Files::CreateFolderWithParents(folder);
    WinHandles::UniqueHandle mark = OpenMark(folder);
    if (!mark && MarkedByAnother(folder)) return false;
    state.path = folder;
    state.mark = std::move(mark);
    return true;
}

void ChooseFolder(FolderState& state, const std::string& first) {
    const int own = SetupFolderCandidateIndex(first, Utils::GetExeFolder(false));
    if (own >= 0 && TakeOwnFolder(state, SetupFolderCandidate(first, own))) return;
    for (int index = 0; index < kMaxCandidates; ++index) {
        const std::string folder = SetupFolderCandidate(first, index);
        if (index == own) continue;
        if (TakeFreeFolder(state, folder)) return;
        Utils::TraceLine("GetSetupFolder: " + folder + " belongs to another running launcher");
    }
    // Every name in use: the first one, unmarked; it is never deleted while
    // its owner holds its mark.
    state.path = first;
    Files::CreateFolderWithParents(first);
}

}  // namespace

std::string SetupFolderPath() {
    const FolderState& state = State();
    return state.path.empty() ? FirstName() : state.path;
}

std::string GetSetupFolder() {
    FolderState& state = State();
    const std::string first = FirstName();
    if (first.empty()) return first;
    if (!state.path.empty() && Files::DirectoryExists(state.path)) {
        // Chosen before and still there: never wiped again. A mark that
        // could not be made then (or was let go) is tried once more; a
        // folder another launcher has taken since is left to it.
        if (!state.mark) state.mark = OpenMark(state.path);
        if (state.mark || !MarkedByAnother(state.path)) return state.path;
    }
    state.mark.Reset();
    ChooseFolder(state, first);
    return state.path;
}

bool DeleteSetupFolder() {
    FolderState& state = State();
    const std::string folder = SetupFolderPath();
    if (folder.empty()) return false;
    if (!state.mark && MarkedByAnother(folder)) {
        Utils::TraceLine("DeleteSetupFolder: " + folder + " belongs to another running launcher; left");
        return false;
    }
    const bool existed = Files::DirectoryExists(folder);
    // The mark stays until everything else is gone, so that no other
    // launcher takes the folder while it is being emptied.
    Files::DeleteFolderTree(folder, true);
    state.mark.Reset();
    RemoveDirectoryA(folder.c_str());
    return existed && !Files::DirectoryExists(folder);
}

SetupFolderUse::SetupFolderUse() { ++State().uses; }

SetupFolderUse::~SetupFolderUse() {
    FolderState& state = State();
    if (--state.uses > 0 || !state.deleteWhenUnused) return;
    state.deleteWhenUnused = false;
    try {
        DeleteSetupFolder();
    } catch (...) {
        // Out of memory while building a path: the folder stays.
    }
}

void DeleteSetupFolderWhenUnused() {
    FolderState& state = State();
    if (state.uses > 0) {
        Utils::TraceLine("DeleteSetupFolder: in use; deleted when the launch ends");
        state.deleteWhenUnused = true;
        return;
    }
    DeleteSetupFolder();
}

}  // namespace StubSetup
