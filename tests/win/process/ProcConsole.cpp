// A console program for the captured-run tests. Arguments, done in order:
//   --out TEXT      writes TEXT to standard output
//   --err TEXT      writes TEXT to standard error
//   --big N         writes N bytes ('a'..'z' repeated) to standard output
//   --bigerr N      the same to standard error
//   --oem           writes "Gr\xFC\xDF Caf\xE9" (ANSI) converted to the OEM code page
//   --cmdline       writes its own command line
//   --priority      writes its priority class in decimal
//   --sleep MS      sleeps MS milliseconds
//   --exit N        ends with exit code N (default 0)
#include <windows.h>

#include <cstdlib>
#include <string>

namespace {

void Write(DWORD which, const std::string& text) {
    HANDLE h = GetStdHandle(which);
    DWORD done = 0;
    std::string::size_type at = 0;
    while (at < text.size() && WriteFile(h, text.data() + at, static_cast<DWORD>(text.size() - at), &done, nullptr) &&
           done > 0) {
        at += done;
    }
}

std::string Pattern(long n) {
    std::string s;
    for (long i = 0; i < n; ++i) s += static_cast<char>('a' + i % 26);
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    int code = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : "";
        if (arg == "--oem") {
            char text[] = "Gr\xFC\xDF Caf\xE9";
            CharToOemBuffA(text, text, sizeof(text) - 1);
            Write(STD_OUTPUT_HANDLE, text);
            continue;
        }
        if (arg == "--cmdline") {
            Write(STD_OUTPUT_HANDLE, GetCommandLineA());
            continue;
        }
        if (arg == "--priority") {
            Write(STD_OUTPUT_HANDLE, std::to_string(GetPriorityClass(GetCurrentProcess())));
            continue;
        }
        ++i;  // the options below take a value
        if (arg == "--out") Write(STD_OUTPUT_HANDLE, value);
        if (arg == "--err") Write(STD_ERROR_HANDLE, value);
        if (arg == "--big") Write(STD_OUTPUT_HANDLE, Pattern(std::atol(value)));
        if (arg == "--bigerr") Write(STD_ERROR_HANDLE, Pattern(std::atol(value)));
        if (arg == "--sleep") Sleep(static_cast<DWORD>(std::atol(value)));
        if (arg == "--exit") code = std::atoi(value);
    }
    return code;
}
