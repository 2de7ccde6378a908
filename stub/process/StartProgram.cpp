#include "process/StartProgram.h"

#include <vector>

namespace Process {

WinHandles::UniqueHandle StartProgram(const std::string& program, const std::string& commandLine, int showState,
                                      DWORD creationFlags) {
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<WORD>(showState);
    PROCESS_INFORMATION created = {};
    // CreateProcessA may write into the command line.
    std::vector<char> writable(commandLine.begin(), commandLine.end());
    writable.push_back('\0');
    if (!CreateProcessA(program.empty() ? nullptr : program.c_str(), writable.data(), nullptr, nullptr, FALSE,
                        creationFlags, nullptr, nullptr, &startup, &created)) {
        return WinHandles::UniqueHandle();
    }
    WinHandles::UniqueHandle thread(created.hThread);
    return WinHandles::UniqueHandle(created.hProcess);
}

bool StartProgramDetached(const std::string& program, const std::string& commandLine, int showState) {
    return static_cast<bool>(StartProgram(program, commandLine, showState));
}

}  // namespace Process
