/*
 * Packs launchers around fixture_fake_setup.exe and parses the "name=value" record that program
 * writes while running.
 */
#include "SetupTestSupport.h"

#include "support/FileTimes.h"
#include "support/PackLauncher.h"
#include "support/TempFolder.h"

namespace setuptest {

std::string PackSetup(const std::string& out, const std::vector<std::string>& stubpackArgs, int hour, int minute,
                      int second) {
    // The fixture goes in under the name "fake_setup.exe", and the caller's arguments follow it.
    std::vector<std::string> args = {"--file", testsupport::SiblingPath("fixture_fake_setup.exe") + "=fake_setup.exe"};
    args.insert(args.end(), stubpackArgs.begin(), stubpackArgs.end());
    return testsupport::PackLauncher(out, args, hour, minute, second);
}

std::map<std::string, std::string> ReadRecord(const std::string& path) {
    std::map<std::string, std::string> values;
    const std::string text = testsupport::ReadWholeFile(path);
    size_t start = 0;
    // Splits on '\n' only; lines without '=' are skipped, a value keeps everything after the first
    // '=', and a repeated name keeps its last value.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // A last line with no newline is still read.
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        const size_t equals = line.find('=');
        if (equals != std::string::npos) values[line.substr(0, equals)] = line.substr(equals + 1);
        start = end + 1;
    }
    return values;
}

}  // namespace setuptest
