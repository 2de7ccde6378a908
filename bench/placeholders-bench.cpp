// Placeholder expansion benchmark: texts of growing size (plain text with a
// few placeholders, texts made only of placeholders, a list of relative
// paths, a run of backslashes) expanded with every step enabled. Prints the
// time per size and per byte; linear time shows as a flat time per byte
// while the size doubles.
#include <chrono>
#include <cstdio>
#include <string>

#include "env/Placeholders.h"

namespace {

Placeholders::PlaceholderValues Values() {
    Placeholders::PlaceholderValues v;
    v.registeredOwner = "Bob <CompanyName>";
    v.companyName = "Acme";
    v.installDir = "C:\\Program Files\\Acme\\App";
    v.windowsDir = "C:\\Windows";
    v.systemDir = "C:\\Windows\\system32";
    v.userAppDataDir = "C:\\Users\\bob\\AppData\\Roaming";
    v.currentDir = "C:\\Work\\Dir";
    v.now.year = 2024;
    v.now.month = 3;
    v.now.day = 5;
    return v;
}

std::string Repeat(const std::string& unit, size_t bytes) {
    std::string text;
    while (text.size() < bytes) text += unit;
    return text;
}

void Measure(const char* name, const std::string& unit, const Placeholders::PlaceholderValues& v) {
    std::printf("%s\n", name);
    for (size_t bytes = 16 * 1024; bytes <= 1024 * 1024; bytes *= 2) {
        const std::string text = Repeat(unit, bytes);
        const auto start = std::chrono::steady_clock::now();
        size_t out = 0;
        const int rounds = 5;
        for (int i = 0; i < rounds; ++i) out += Placeholders::ExpandPlaceholders(text, "\\", true, true, v).size();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / rounds;
        std::printf("  %8zu bytes  %8.2f ms  %6.1f ns/byte  (output %zu bytes)\n", text.size(), ms,
                    ms * 1e6 / static_cast<double>(text.size()), out / rounds);
    }
}

}  // namespace

int main() {
    const Placeholders::PlaceholderValues v = Values();
    Measure("text with some placeholders", "<InstallDir>bin\\run.exe /q some plain text here <Date=6> ", v);
    Measure("placeholders only", "<WinDir><UserName><installdir><UserAppDataDir><EnteredUserName>", v);
    Measure("almost placeholders", "<WinDi<UserNam<Date=9><<>>", v);
    Measure("removal joins", "<Entered<EnteredUserName>UserName>", v);
    Measure("relative list", "|..\\a\\..\\b|<WinDir>x\\..\\y|", v);
    Measure("backslash runs", "<WinDir>\\\\\\\\\\\\\\\\", v);
    return 0;
}
