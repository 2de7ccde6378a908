// Stands in for the system's "tasklist.exe /FO csv" where the system's tool
// prints nothing (Wine): a header line and one line per process of a
// snapshot, every field in double quotes, lines ending in CR LF.
#include <windows.h>
#include <tlhelp32.h>

#include <string>

int main() {
    std::string table = "\"Image Name\",\"PID\",\"Session Name\",\"Session#\",\"Mem Usage\"\r\n";
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return 1;
    PROCESSENTRY32 entry = {};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry)) {
        table += "\"" + std::string(entry.szExeFile) + "\",\"" + std::to_string(entry.th32ProcessID) +
                 "\",\"Console\",\"1\",\"1,024 K\"\r\n";
    }
    CloseHandle(snapshot);
    DWORD done = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), table.data(), static_cast<DWORD>(table.size()), &done, nullptr);
    return 0;
}
