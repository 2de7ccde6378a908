// The setup program of a new version, as the agent's tests publish it.
// The agent runs it with "/OriginalInfoFile=" + the quoted INFO path, whose
// folder is the installation (the agent lies beside the application):
//   - writes its command line to "setup.rec" in that folder;
//   - with /takeatom (success): copies "CycleApp.exe" of its own folder (the
//     new version, packed beside it) over the installed "CycleApp.exe", writes
//     "2" (or the value of /version=) into "app.version" and deletes the
//     launch atom, the sign of a finished setup;
//   - without it (failure): changes nothing.
#include <windows.h>

#include <fstream>
#include <string>

#include "base/UtilsCmdLine.h"

namespace {

std::string Folder(const std::string& path) { return path.substr(0, path.find_last_of('\\') + 1); }

std::string OwnPath() {
    char buffer[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, buffer, MAX_PATH);
    return buffer;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    const std::string tail = GetCommandLineA();
    const std::string info = Utils::SwitchValueIn(tail, "/OriginalInfoFile=", "");
    const std::string installed = Folder(info);
    if (installed.empty()) return 2;
    std::ofstream(installed + "setup.rec", std::ios::binary | std::ios::trunc) << tail << "\n";
    if (!Utils::HasSwitchIn(tail, "/takeatom")) return 1;

    if (!CopyFileA((Folder(OwnPath()) + "CycleApp.exe").c_str(), (installed + "CycleApp.exe").c_str(), FALSE)) return 3;
    std::string version = Utils::SwitchValueIn(tail, "/version=", "");
    if (version.empty()) version = "2";
    std::ofstream(installed + "app.version", std::ios::binary | std::ios::trunc) << version;
    const std::string atomName = "WyxeGiltpuGzbbYcscvVgLfutnh" + Utils::SwitchValueIn(tail, "/TH_ID=", "");
    const ATOM atom = GlobalFindAtomA(atomName.c_str());
    if (atom != 0) GlobalDeleteAtom(atom);
    return 0;
}
