#include "setup/SetupFolderWin.h"

#include <windows.h>

#include <set>
#include <utility>

#include "base/FilesWin.h"
#include "base/FilesWrite.h"
#include "base/PrivateFolder.h"
#include "base/Utils.h"
#include "base/WinHandles.h"
#include "setup/SetupFolder.h"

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
    std::set<std::string> skipped;  // names found taken by leftovers: not used again in this run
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

// A name no live launch marks, if this process can create the folder new:
// then it is made with this process's access list (CreatePrivateFolder) and
// marked. A name that is taken is never used: what a crashed run left there
// (a folder whose mark nobody holds) or a link put there is deleted - a link
// as a link, never what it points to - and the name is skipped for this
// run. False for a name not taken.
bool TakeFreeFolder(FolderState& state, const std::string& folder) {
    if (!Files::CreatePrivateFolder(folder)) {
        const DWORD attributes = GetFileAttributesA(folder.c_str());
        const bool link = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
        // The mark is looked for only in a real folder: through a link it
        // would be another folder's file that gets deleted.
        if (link || !MarkedByAnother(folder)) {
            Utils::TraceLine("GetSetupFolder: " + folder + " was there before; removed and skipped");
            Files::DeleteFolderTree(folder, true);
            state.skipped.insert(folder);
        } else {
            Utils::TraceLine("GetSetupFolder: " + folder + " belongs to another running launcher");
        }
        return false;
    }
    // Another launcher of the same time of day may have taken the new
    // folder for a leftover in the instant before the mark: then the next
    // name.
    WinHandles::UniqueHandle mark = OpenMark(folder);
    if (!mark) return false;
    state.path = folder;
    state.mark = std::move(mark);
    return true;
}

void ChooseFolder(FolderState& state, const std::string& first) {
    const int own = SetupFolderCandidateIndex(first, Utils::GetExeFolder(false));
    if (own >= 0 && TakeOwnFolder(state, SetupFolderCandidate(first, own))) return;
    for (int index = 0; index < kMaxCandidates; ++index) {
        const std::string folder = SetupFolderCandidate(first, index);
        if (index == own || state.skipped.count(folder) != 0) continue;
        if (TakeFreeFolder(state, folder)) return;
    }
    // Every name taken: the first one, neither created nor marked; it is
    // never deleted while its owner holds its mark.
    state.path = first;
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
    // Chosen before and still marked: never wiped again. Once the mark is
    // let go (the folder deleted) a folder of that name may be anyone's: the
    // next use makes a new one.
    if (!state.path.empty() && state.mark && Files::DirectoryExists(state.path)) return state.path;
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
