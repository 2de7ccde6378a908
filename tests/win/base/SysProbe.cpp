// A small program the system-helper tests start; the first argument says
// what it does:
//   tail <file>            writes what it sees of its own command line to <file>
//   devmode                exit code 1 when the developer switch is on, else 0
//   preload                exit code: bit 0 RICHED32.DLL, bit 1 USP10.dll,
//                          bit 2 shell32.dll already loaded when main starts
//   touch <file>           creates <file> (for the shell-open test)
//   selfdelete [folder]    arranges its own deletion (and its folder's), then
//                          stays a moment so that the batch has to wait for it
// It carries a version resource (5.2.0.17).
#include <windows.h>

#include <string>

#include "base/FilesWin.h"
#include "base/Utils.h"

int main(int argc, char** argv) {
    // Checked before anything else could load them.
    const int preloaded = (GetModuleHandleA("RICHED32.DLL") ? 1 : 0) | (GetModuleHandleA("USP10.dll") ? 2 : 0) |
                          (GetModuleHandleA("shell32.dll") ? 4 : 0);
    if (argc < 2) return 100;
    const std::string mode = argv[1];
    if (mode == "tail" && argc >= 3) {
        const std::string report = Utils::GetCommandTail() + "\n" + Utils::GetSwitchValue("/OriginExe", "none") + "\n" +
                                   (Utils::HasSwitch("/hide") ? "1" : "0") + "\n" +
                                   std::to_string(Utils::GetSwitchInt("/SleepX=", -1)) + "\n" +
                                   Utils::GetExePath(true) + "\n";
        return Files::WriteFileText(argv[2], report, 0, false) ? 0 : 1;
    }
    if (mode == "devmode") return Utils::IsDeveloperMode() ? 1 : 0;
    // The probe links the start-up object (stub_env_preload) as the launcher does.
    if (mode == "preload") return preloaded;
    if (mode == "touch" && argc >= 3) return Files::WriteFileText(argv[2], "touched", 0, false) ? 0 : 1;
    if (mode == "selfdelete") {
        Files::StartSelfDelete(argc >= 3 && std::string(argv[2]) == "folder");
        Sleep(500);
        return 0;
    }
    return 101;
}
