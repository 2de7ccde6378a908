// A stand-in for a package's setup program. Steered by its own command line,
// so that the run command of a test package decides what it does:
//   /rec=FILE      writes its command line, current folder, own path, show
//                  state and whether the launch atom exists into FILE
//                  (lines "name=value"), at start
//   /dialogms=N    keeps a top-level window of class ".SDialog_Class_Name."
//                  + its "/TH_ID=" token for N ms; after that ends, appends
//                  "dialog=closed" to FILE (or to the /dialogrec= file)
//   /dialogchild=N leaves that window to a copy of itself started without
//                  waiting, so the window outlives this process
//   /takeatom      deletes the launch atom (the sign of a done setup)
//   /waitfor=FILE  after recording, waits until FILE exists (at most two
//                  minutes): the test decides when the setup ends
//   /exit=N        ends with exit code N (0 when absent)
//   /tryown        also records whether its own file can be opened for
//                  writing ("ownwrite=1") and for deleting ("owndelete=1")
#include <windows.h>

#include <fstream>
#include <string>

#include "base/UtilsCmdLine.h"
#include "base/UtilsText.h"

namespace {

std::string Tail() { return GetCommandLineA(); }

std::string Switch(const std::string& name) { return Utils::SwitchValueIn(Tail(), name, ""); }

std::string CurrentFolder() {
    char buffer[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, buffer);
    return buffer;
}

std::string OwnPath() {
    char buffer[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, buffer, MAX_PATH);
    return buffer;
}

int CanOpenOwnFile(DWORD access) {
    HANDLE file = CreateFileA(OwnPath().c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 0;
    CloseHandle(file);
    return 1;
}

int ShowState() {
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    GetStartupInfoA(&startup);
    return (startup.dwFlags & STARTF_USESHOWWINDOW) != 0 ? startup.wShowWindow : -1;
}

void KeepDialog(const std::string& className, int milliseconds) {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = className.c_str();
    RegisterClassA(&windowClass);
    HWND dialog = CreateWindowExA(0, className.c_str(), "Fake setup", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                                  nullptr, windowClass.hInstance, nullptr);
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < static_cast<DWORD>(milliseconds)) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
        Sleep(20);
    }
    if (dialog != nullptr) DestroyWindow(dialog);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    const std::string token = Switch("/TH_ID=");
    const std::string atomName = "WyxeGiltpuGzbbYcscvVgLfutnh" + token;
    const std::string record = Switch("/rec=");
    if (!record.empty()) {
        // Written under another name and then renamed: a test that waits for
        // the record to appear reads it whole.
        const std::string part = record + ".part";
        {
            std::ofstream out(part, std::ios::binary | std::ios::trunc);
            out << "cmd=" << GetCommandLineA() << "\n"
                << "cwd=" << CurrentFolder() << "\n"
                << "exe=" << OwnPath() << "\n"
                << "show=" << ShowState() << "\n"
                << "atom=" << (GlobalFindAtomA(atomName.c_str()) != 0 ? 1 : 0) << "\n";
            if (Utils::HasSwitchIn(Tail(), "/tryown")) {
                out << "ownwrite=" << CanOpenOwnFile(GENERIC_WRITE) << "\n"
                    << "owndelete=" << CanOpenOwnFile(DELETE) << "\n";
            }
        }
        MoveFileExA(part.c_str(), record.c_str(), MOVEFILE_REPLACE_EXISTING);
    }
    const std::string waitFor = Switch("/waitfor=");
    for (int i = 0; !waitFor.empty() && i < 1200 && GetFileAttributesA(waitFor.c_str()) == INVALID_FILE_ATTRIBUTES;
         ++i) {
        Sleep(100);
    }
    const int dialogMs = Utils::StrToInt32Def(Switch("/dialogms="), 0);
    if (dialogMs > 0) {
        KeepDialog(".SDialog_Class_Name." + token, dialogMs);
        const std::string dialogRecord = Switch("/dialogrec=").empty() ? record : Switch("/dialogrec=");
        if (!dialogRecord.empty()) std::ofstream(dialogRecord, std::ios::binary | std::ios::app) << "dialog=closed\n";
    }
    const std::string childMs = Switch("/dialogchild=");
    if (!childMs.empty()) {
        std::string line = "\"" + OwnPath() + "\" /TH_ID=" + token + " /dialogms=" + childMs + " /dialogrec=" + record;
        STARTUPINFOA startup = {};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION info = {};
        if (CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
            // Only once the copy's window exists does this process end.
            WaitForInputIdle(info.hProcess, 5000);
            for (int i = 0; i < 100 && FindWindowA((".SDialog_Class_Name." + token).c_str(), nullptr) == nullptr; ++i) {
                Sleep(50);
            }
            CloseHandle(info.hThread);
            CloseHandle(info.hProcess);
        }
    }
    if (Utils::HasSwitchIn(Tail(), "/takeatom")) {
        const ATOM atom = GlobalFindAtomA(atomName.c_str());
        if (atom != 0) GlobalDeleteAtom(atom);
    }
    return Utils::StrToInt32Def(Switch("/exit="), 0);
}
