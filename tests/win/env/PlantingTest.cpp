// DLL planting: a launcher saved to a folder where anyone can drop files
// (Downloads) must load no library from there. Libraries named like every
// system library the launcher loads or imports are planted beside a packaged
// launcher; the test runs with Wine told to prefer such files to its own
// (WINEDLLOVERRIDES "n,b", see CMakeLists.txt), so that any load by bare
// name, or a system library's dependency searched beside the program, would
// take them. The launcher installs as usual and none leaves its marker.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "SetupTestSupport.h"
#include "support/LauncherPaths.h"
#include "support/TempFolder.h"
#include "support/TestProcess.h"
#include "support/Waits.h"

using namespace testsupport;
using namespace setuptest;

namespace {

const char* const kPlanted[] = {PLANTED_LIBRARIES};

std::string Without(const std::string& text, char last) {
    return !text.empty() && text.back() == last ? text.substr(0, text.size() - 1) : text;
}

std::string Environment(const char* name) {
    char value[4096] = {};
    const DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
    return length < sizeof value ? std::string(value, length) : std::string();
}

// The marker files in `folder`, by name.
std::vector<std::string> Markers(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "*.loaded").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        names.push_back(found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

// Sets an environment variable the launcher inherits, and restores it.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::string& value)
        : name_(name), had_(GetEnvironmentVariableA(name, nullptr, 0) > 0), old_(Environment(name)) {
        SetEnvironmentVariableA(name, value.c_str());
    }
    ~ScopedEnvironment() { SetEnvironmentVariableA(name_, had_ ? old_.c_str() : nullptr); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
    bool had_;
    std::string old_;
};

TEST(DllPlanting, NoLibraryComesFromTheLaunchersFolder) {
    TempFolder medium;  // the user's Downloads: launcher and planted files
    TempFolder markers;
    ASSERT_FALSE(medium.Path().empty());
    ASSERT_FALSE(markers.Path().empty());
    const std::string exe = medium.Path() + "setup.exe";
    const std::string record = markers.Path() + "record.txt";
    ASSERT_EQ(PackSetup(exe, {"--run", "fake_setup.exe*/exit=0"}, 7, 41, 13), "");
    const std::string setupFolder = SetupFolderOf(exe);
    DeleteTree(setupFolder);

    // Without Wine's preference for the planted files this test proves nothing.
    ASSERT_NE(Environment("WINEDLLOVERRIDES").find("riched32"), std::string::npos) << Environment("WINEDLLOVERRIDES");
    for (const char* name : kPlanted) {
        const std::string source = SiblingPath(std::string("planted\\") + name);
        ASSERT_TRUE(CopyFileA(source.c_str(), (medium.Path() + name).c_str(), FALSE)) << source;
    }
    ScopedEnvironment markerFolder("PLANTED_LIBRARY_MARKERS", Without(markers.Path(), '\\'));

    // The planted files do leave markers when loaded, so their absence below
    // means that nothing loaded them. MSLS31.dll is one Wine lacks, so the
    // planted file is the only one of that name.
    HMODULE own = LoadLibraryA((medium.Path() + "msls31.dll").c_str());
    ASSERT_NE(own, nullptr);
    FreeLibrary(own);
    ASSERT_EQ(Joined(Markers(markers.Path())), "msls31.dll.loaded");
    ASSERT_TRUE(DeleteFileA((markers.Path() + "msls31.dll.loaded").c_str()));

    // Started from its own folder, as after a double click in Downloads.
    const LaunchResult run = RunLauncher(Quote(exe) + " /rec=" + record, Without(medium.Path(), '\\'));
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_EQ(ReadRecord(record)["exe"], setupFolder + "\\fake_setup.exe");
    EXPECT_EQ(Joined(Markers(markers.Path())), "");
    EXPECT_TRUE(WaitUntilGone(setupFolder, 30000));
}

}  // namespace
