// The task-list CSV parser over arbitrary tasklist output. Parts (cut at
// NUL): the output, the program path.
#include "FuzzSupport.h"
#include "base/UtilsText.h"
#include "process/ProcessViewer.h"
#include "process/TaskListCsv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Fuzz::Parts parts(data, size);
    const std::string& output = parts[0];
    const std::string program = parts.Count() > 1 ? parts[1] : "C:\\Program Files\\App\\app.exe";

    // A line: one field more than its unquoted commas; the fields hold no
    // more characters than the line.
    const std::vector<std::string> fields = ProcessViewer::SplitCsvLine(output);
    FUZZ_CHECK(!fields.empty());
    size_t total = 0;
    for (const std::string& f : fields) total += f.size();
    FUZZ_CHECK(total + fields.size() - 1 <= output.size());
    if (output.find('"') == std::string::npos) FUZZ_CHECK(total + fields.size() - 1 == output.size());

    // The id found is written in the output (its quotes dropped: '"9"9' is
    // the field 99).
    const uint32_t pid = ProcessViewer::PidFromTaskList(output, program);
    std::string unquoted;
    for (char c : output) {
        if (c != '"') unquoted += c;
    }
    if (pid != 0) FUZZ_CHECK(unquoted.find(std::to_string(pid)) != std::string::npos);
    (void)ProcessViewer::PidFromWindowPairs(output, program, nullptr);
    return 0;
}
