#include "process/TaskListCsv.h"

#include "base/UtilsPath.h"
#include "base/UtilsText.h"
#include "process/ProcessViewer.h"

namespace ProcessViewer {

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    while (start <= text.size()) {
        std::string::size_type end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

}  // namespace

std::vector<std::string> SplitCsvLine(const std::string& line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::string::size_type i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
                fields.back() += '"';
                ++i;
            } else {
                quoted = !quoted;
            }
        } else if (c == ',' && !quoted) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

uint32_t PidFromTaskList(const std::string& output, const std::string& program) {
    const std::string name = Utils::ExtractFileName(program);
    const std::vector<std::string> lines = Lines(Utils::Trim(output));
    for (std::size_t i = lines.size(); i-- > 1;) {
        const std::vector<std::string> fields = SplitCsvLine(lines[i]);
        if (fields.size() < 2 || !NamesMatch(fields[0], name)) continue;
        int64_t id = 0;
        if (Utils::TryParseInt64(Utils::Trim(fields[1]), id) && id > 0 && id <= UINT32_MAX) {
            return static_cast<uint32_t>(id);
        }
    }
    return 0;
}

}  // namespace ProcessViewer
