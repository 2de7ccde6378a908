#include "process/ExecPipeWin.h"

#include <windows.h>

#include <vector>

#include "base/Utils.h"
#include "base/WinHandles.h"

namespace ExecPipe {

namespace {

using WinHandles::UniqueHandle;

// One anonymous pipe; both ends are inheritable, as the child needs its end.
struct Pipe {
    UniqueHandle read;
    UniqueHandle write;
};

bool CreateInheritablePipe(Pipe& pipe, SECURITY_ATTRIBUTES& attributes) {
    HANDLE read = nullptr;
    HANDLE write = nullptr;
    if (!CreatePipe(&read, &write, &attributes, 0)) return false;
    pipe.read.Reset(read);
    pipe.write.Reset(write);
    return true;
}

// Appends what the pipe holds (at most kReadChunk bytes) to text, converted
// from the OEM to the ANSI code page. Returns true when more bytes were
// waiting than were read.
bool Drain(HANDLE pipe, std::string& text) {
    DWORD waiting = 0;
    if (!PeekNamedPipe(pipe, nullptr, 0, nullptr, &waiting, nullptr) || waiting == 0) return false;
    std::vector<char> buffer(waiting < kReadChunk ? waiting : kReadChunk);
    DWORD got = 0;
    if (!ReadFile(pipe, buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr) || got == 0) return false;
    // Console tools write in the OEM code page; the launcher's texts are ANSI.
    OemToCharBuffA(buffer.data(), buffer.data(), got);
    text.append(buffer.data(), got);
    return waiting > got;
}

}  // namespace

bool RunAndCapture(const std::string& program, const std::string& parameters, int showMode, int finalPauseMs,
                   std::string& errorText, std::string& outputText, uint32_t& exitCode) {
    try {
        outputText.clear();
        errorText.clear();
        const std::string commandLine = BuildCommandLine(program, parameters);

        SECURITY_ATTRIBUTES attributes = {};
        attributes.nLength = sizeof(attributes);
        attributes.bInheritHandle = TRUE;
        attributes.lpSecurityDescriptor = nullptr;
        Pipe input, output, error;
        if (!CreateInheritablePipe(input, attributes) || !CreateInheritablePipe(output, attributes) ||
            !CreateInheritablePipe(error, attributes)) {
            return false;
        }

        STARTUPINFOA startup = {};
        startup.cb = sizeof(startup);
        startup.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW | STARTF_FORCEONFEEDBACK;
        startup.wShowWindow = static_cast<WORD>(showMode);
        startup.hStdInput = input.read.Get();
        startup.hStdOutput = output.write.Get();
        startup.hStdError = error.write.Get();

        std::vector<char> writable(commandLine.begin(), commandLine.end());
        writable.push_back('\0');
        PROCESS_INFORMATION info = {};
        if (!CreateProcessA(nullptr, writable.data(), &attributes, &attributes, TRUE, IDLE_PRIORITY_CLASS, nullptr,
                            nullptr, &startup, &info)) {
            errorText = StartErrorText(commandLine, Utils::GetLastErrorText());
            exitCode = kStartFailureExitCode;
            return false;
        }
        UniqueHandle process(info.hProcess);
        UniqueHandle thread(info.hThread);

        DWORD code = STILL_ACTIVE;
        int step = kFirstWaitStep;
        bool running = true;
        bool outputLeft = false;
        bool errorLeft = false;
        do {
            step = NextWaitStep(step, !outputText.empty());
            running = WaitForSingleObject(process.Get(), static_cast<DWORD>(step)) == WAIT_TIMEOUT;
            outputLeft = Drain(output.read.Get(), outputText);
            errorLeft = Drain(error.read.Get(), errorText);
            if (!GetExitCodeProcess(process.Get(), &code)) code = STILL_ACTIVE;
            // A child may end with the code STILL_ACTIVE itself; the wait
            // result tells whether it has really ended.
        } while ((code == STILL_ACTIVE && running) || outputLeft || errorLeft);

        Utils::Delay(0, finalPauseMs);
        Drain(output.read.Get(), outputText);
        Drain(error.read.Get(), errorText);
        exitCode = code;
        return code == 0;
    } catch (...) {
        // Out of memory for the texts: the run counts as failed.
        return false;
    }
}

}  // namespace ExecPipe
