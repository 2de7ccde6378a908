// Fixture: writes how it was asked to show its window ("flags=<dwFlags>
// show=<wShowWindow>" of its start-up information) to the file named by its
// command line (quotes allowed) and ends.
#include <windows.h>

#include <cstdio>
#include <string>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
    std::string path = commandLine != nullptr ? commandLine : "";
    std::string unquoted;
    for (char c : path) {
        if (c != '"') unquoted += c;
    }
    while (!unquoted.empty() && unquoted.back() == ' ') unquoted.pop_back();
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    GetStartupInfoA(&startup);
    FILE* out = std::fopen(unquoted.c_str(), "wb");
    if (out == nullptr) return 1;
    std::fprintf(out, "flags=%lu show=%u", static_cast<unsigned long>(startup.dwFlags & STARTF_USESHOWWINDOW),
                 static_cast<unsigned>(startup.wShowWindow));
    std::fclose(out);
    return 0;
}
