// The setup program inside the packages the download-first tests publish.
// Steered by its command line:
//   /rec=FILE    writes "cmd=<its command line>" and "dir=<its folder>" to FILE
//   /keep=NAME   copies the file NAME lying next to it to FILE + ".kept"
//   /exit=N      ends with exit code N (0 when absent)
#include <windows.h>

#include <string>

#include "base/UtilsCmdLine.h"
#include "base/UtilsText.h"

namespace {

std::string Switch(const std::string& name) { return Utils::SwitchValueIn(GetCommandLineA(), name, ""); }

std::string OwnFolder() {
    char buffer[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, buffer, MAX_PATH);
    std::string path = buffer;
    return path.substr(0, path.find_last_of('\\') + 1);
}

void WriteText(const std::string& path, const std::string& text) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    const std::string record = Switch("/rec=");
    if (!record.empty()) {
        const std::string keep = Switch("/keep=");
        if (!keep.empty()) CopyFileA((OwnFolder() + keep).c_str(), (record + ".kept").c_str(), FALSE);
        WriteText(record, "cmd=" + std::string(GetCommandLineA()) + "\ndir=" + OwnFolder() + "\n");
    }
    return Utils::StrToInt32Def(Switch("/exit="), 0);
}
