// The ways of finding a program's process id.
#include <vector>

#include "base/Utils.h"
#include "process/ExecPipeWin.h"
#include "process/Process.h"
#include "process/ProcessSnapshot.h"
#include "process/ProcessViewerWin.h"
#include "process/PsApi.h"

namespace ProcessViewer {

SystemFamily CurrentSystemFamily() {
    if (Utils::IsWindows8OrLater()) return SystemFamily::Windows8OrLater;
    return Utils::IsWinNT() ? SystemFamily::NT : SystemFamily::Win9x;
}

std::string ShortPathOf(const std::string& path) {
    if (path.empty()) return std::string();
    try {
        std::string buffer(MAX_PATH + 1, '\0');
        DWORD n = GetShortPathNameA(path.c_str(), &buffer[0], static_cast<DWORD>(buffer.size()));
        if (n >= buffer.size()) {
            buffer.assign(n + 1, '\0');
            n = GetShortPathNameA(path.c_str(), &buffer[0], static_cast<DWORD>(buffer.size()));
        }
        return n > 0 && n < buffer.size() ? buffer.substr(0, n) : std::string();
    } catch (...) {
        return std::string();
    }
}

std::string TaskListProgram() {
    const std::string folder = Utils::GetSystemFolder(true);
    return folder.empty() ? std::string() : folder + "tasklist.exe";
}

uint32_t FindPidByTaskList(const std::string& program) { return FindPidByTaskListUsing(program, TaskListProgram()); }

uint32_t FindPidByTaskListUsing(const std::string& program, const std::string& taskListProgram) {
    if (taskListProgram.empty()) return 0;
    try {
        std::string errorText, outputText;
        uint32_t exitCode = 0;
        ExecPipe::RunAndCapture(taskListProgram, "/FO csv", SW_HIDE, 1, errorText, outputText, exitCode);
        return PidFromTaskList(outputText, program);
    } catch (...) {
        return 0;
    }
}

uint32_t FindPidByModules(const std::string& program, bool fullPath) {
    if (program.empty()) return 0;
    try {
        const std::string targetShort = ShortPathOf(program);
        const std::vector<uint32_t> ids = GetProcessIdList();
        for (std::size_t i = ids.size(); i-- > 0;) {
            std::string path, base;
            if (!FirstModuleNames(ids[i], path, base)) continue;
            if (NamesMatch(program, path) || (!fullPath && NamesMatch(program, base)) ||
                (!targetShort.empty() && ShortFormsMatch(targetShort, ShortPathOf(path)))) {
                return ids[i];
            }
        }
    } catch (...) {
    }
    return 0;
}

uint32_t FindPidBySnapshot(const std::string& program, bool fullPath) {
    if (program.empty()) return 0;
    uint32_t found = 0;
    try {
        const std::string targetShort = ShortPathOf(program);
        std::vector<Process::SnapshotEntry> entries;
        Process::TakeProcessSnapshot(entries);
        for (const Process::SnapshotEntry& entry : entries) {
            if (NamesMatch(entry.exeFile, program) ||
                (!fullPath && NamesMatch(Utils::ExtractFileName(entry.exeFile), program)) ||
                (!targetShort.empty() && ShortFormsMatch(ShortPathOf(entry.exeFile), targetShort))) {
                found = entry.processId;
            }
        }
    } catch (...) {
    }
    return found;
}

uint32_t FindPidByWindows(const std::string& program) {
    if (program.empty()) return 0;
    try {
        const std::string name = Utils::ExtractFileName(program);
        const std::string nameShort = ShortPathOf(name);
        const std::string pairs = Process::ListTopLevelWindows(true);
        if (nameShort.empty()) return PidFromWindowPairs(pairs, name, nullptr);
        return PidFromWindowPairs(
            pairs, name, [&nameShort](const std::string& exe) { return ShortFormsMatch(ShortPathOf(exe), nameShort); });
    } catch (...) {
        return 0;
    }
}

}  // namespace ProcessViewer
