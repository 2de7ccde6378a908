// One download-first launcher of a test: a medium folder for the launcher, a
// work folder for what the setup program records, and a setup file name of
// its own on the loopback server. The download-first tests and the
// download-first tests under a publisher pin share it.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "base/Utils.h"
#include "support/LauncherPaths.h"
#include "support/PackLauncher.h"
#include "support/TempFolder.h"
#include "support/TestProcess.h"

namespace setuptest {

struct DownloadFirstScene {
    testsupport::TempFolder medium;
    testsupport::TempFolder work;
    std::string launcher;
    std::string record;
    std::string setupName;

    explicit DownloadFirstScene(const std::string& name) : setupName(name + ".exe") {
        launcher = medium.Path() + "launcher.exe";
        record = work.Path() + "record.txt";
    }

    // Packs the launcher to fetch setupName from base with token, plus
    // extra stubpack args, and gives it the time of day hour:minute:second,
    // a SETUP folder of its own (removed if an earlier run left it). "" on
    // success, else the error.
    std::string Pack(const std::string& base, const std::string& token, const std::vector<std::string>& extra, int hour,
                     int minute, int second) {
        std::vector<std::string> args = {"--download-first", "--download-url",   base, "--download-file",
                                         setupName,          "--download-token", token};
        args.insert(args.end(), extra.begin(), extra.end());
        const std::string error = testsupport::PackLauncher(launcher, args, hour, minute, second);
        if (!error.empty()) return error;
        testsupport::DeleteTree(testsupport::SetupFolderOf(launcher));
        return "";
    }

    std::string Command(const std::string& more = "") const {
        return testsupport::Quote(launcher) + " /rec=" + record + (more.empty() ? "" : " " + more);
    }
    std::string Cwd() const { return work.Path().substr(0, work.Path().size() - 1); }
    // The name a launcher of process id pid downloads into.
    std::string DownloadedName(DWORD pid) const {
        return Utils::GetTempFolder(true) + "DL" + std::to_string(pid) + "_" + setupName;
    }
    // The part files a transfer of that launcher left (the name + "." + ...).
    std::vector<std::string> PartFiles(DWORD pid) const {
        std::vector<std::string> parts;
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA((DownloadedName(pid) + ".*").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE) return parts;
        do {
            parts.push_back(found.cFileName);
        } while (FindNextFileA(search, &found));
        FindClose(search);
        return parts;
    }
};

}  // namespace setuptest
