// Switch parsing from arbitrary command lines. Parts (cut at NUL): the
// command line, the program's file name, its full path, a switch name.
#include "FuzzSupport.h"
#include "base/UtilsCmdLine.h"
#include "base/UtilsText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Fuzz::Parts parts(data, size);
    const std::string& commandLine = parts[0];
    const std::string exeFile = parts.Count() > 1 ? parts[1] : "stub.exe";
    const std::string exePath = parts.Count() > 2 ? parts[2] : "C:\\Temp\\stub.exe";

    // The parameters are a trimmed piece of the command line.
    const std::string tail = Utils::CommandTailOf(commandLine, exeFile, exePath);
    FUZZ_CHECK(tail.size() <= commandLine.size());
    FUZZ_CHECK(Utils::Trim(tail) == tail);

    const std::string names[] = {parts[3], "/OriginExe", "/hide", "-Lang=", "/"};
    for (const std::string& name : names) {
        // A value is trimmed, holds no double quote and comes from the tail
        // (a default with a quote tells "absent" apart).
        const std::string absent = "\"absent\"";
        const std::string value = Utils::SwitchValueIn(tail, name, absent);
        if (value != absent) {
            FUZZ_CHECK(Utils::Trim(value) == value);
            FUZZ_CHECK(value.find('"') == std::string::npos);
            FUZZ_CHECK(value.size() <= tail.size());
        }
        const int64_t n = Utils::SwitchIntIn(tail, name, -77);
        if (n != -77) {
            int64_t parsed = 0;
            FUZZ_CHECK(Utils::TryParseInt64(value, parsed) && parsed == n);
        }
        const bool has = Utils::HasSwitchIn(tail, name);
        if (Utils::Trim(name).empty()) FUZZ_CHECK(!has);
    }
    return 0;
}
