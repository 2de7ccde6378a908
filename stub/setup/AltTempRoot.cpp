#include "setup/AltTempRoot.h"

#include <windows.h>

#include <vector>

#include "base/FilesWin.h"
#include "base/FilesWrite.h"
#include "base/PrivateFolder.h"
#include "base/Utils.h"
#include "setup/SetupFolderWin.h"
#include "setup/StubSetup.h"

namespace StubSetup {

namespace {

// A name taken by someone else is never written into: another random name
// is tried, this many times in all.
constexpr int kNameTries = 20;

// Creates `folder` new with this process's access list, making missing
// parents (as the system gives them) first. True when this call created it.
bool CreateNewFolder(const std::string& folder) {
    const std::string parent = Utils::ExtractFolder(folder);
    if (!parent.empty() && !Files::DirectoryExists(parent)) Files::CreateFolderWithParents(parent);
    return Files::CreatePrivateFolder(folder);
}

// Free bytes of the drive when a file can be written to it; 0 otherwise.
double ProbeDrive(char letter) {
    const std::string temp = std::string(1, letter) + ":\\TEMP";
    for (int attempt = 0; attempt < kNameTries; ++attempt) {
        const std::string probe = ProbeFolder(letter, Files::DirectoryExists(temp), Utils::RandomText(10000, 100000));
        if (!CreateNewFolder(probe)) continue;
        double freeBytes = 0;
        const std::string file = probe + "\\~aa.tmp";
        Files::WriteFileText(file, "aa", 0, false);
        if (Files::FileExists(file)) freeBytes = Files::FreeDiskSpace(probe);
        Files::DeleteFolderTree(probe, true);
        return freeBytes;
    }
    return 0;
}

std::string SearchAlternativeTempRoot() {
    std::vector<DriveProbe> probes;
    for (char letter : {'C', 'D', 'E'}) {
        const std::string root = std::string(1, letter) + ":\\";
        if (GetDriveTypeA(root.c_str()) != DRIVE_FIXED) continue;
        DriveProbe probe;
        probe.letter = letter;
        probe.freeBytes = ProbeDrive(letter);
        probes.push_back(probe);
    }
    const std::string temp = Utils::GetTempFolder(true);
    const char tempDrive = temp.empty() ? 'C' : Utils::UpperChar(temp[0]);
    const char best = BestDrive(probes, tempDrive);
    return AlternativeRoot(best, tempDrive, Files::DirectoryExists(std::string(1, best) + ":\\TEMP"));
}

}  // namespace

std::string AlternativeTempRoot() {
    static const std::string root = SearchAlternativeTempRoot();
    return root;
}

std::string MakeAlternativeFolder(const std::string& root) {
    for (int attempt = 0; attempt < kNameTries; ++attempt) {
        const std::string folder = AlternativeFolder(root, Utils::RandomText(10000, 100000));
        if (CreateNewFolder(folder)) return folder;
    }
    return std::string();
}

}  // namespace StubSetup
