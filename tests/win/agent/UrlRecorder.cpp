// Stands in for the browser: registered as the handler of "http" URLs, it
// writes the URL it is started with into the file named by its first
// argument. Usage: fixture_url_recorder.exe <record file> <url>
// The record is written under a temporary name and then renamed, so a test
// that sees the file sees all of it.
#include <windows.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const std::string record = argv[1];
    const std::string partial = record + ".part";
    FILE* file = std::fopen(partial.c_str(), "wb");
    if (!file) return 3;
    std::fputs(argv[2], file);
    std::fclose(file);
    return MoveFileExA(partial.c_str(), record.c_str(), MOVEFILE_REPLACE_EXISTING) ? 0 : 4;
}
