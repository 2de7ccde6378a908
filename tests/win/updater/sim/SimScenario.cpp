/*
 * Parses the key=value text of a simulator scenario into a SimScenario, one line at a time,
 * skipping blank lines and lines starting with '#'. Small helpers trim text, split it on a
 * delimiter, and check decimal numbers and 0/1 flags. ParseSimScenario hands each key to these
 * helpers and stops at the first bad line. Keys not given keep their earlier values; "fail"
 * appends to the list, while every other key overwrites its field.
 */
#include "SimScenario.h"

#include <cstdlib>
#include <sstream>

namespace {

// Returns an empty string when text holds only spaces, tabs and line ends; "  5 \r" gives "5".
std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::string();
    const size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Reads a whole decimal number; false when text is anything else.
bool ParseNumber(const std::string& text, std::uint32_t* value) {
    // Only digits pass, so signs, inner spaces and hex such as "0x5" are refused.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
    *value = static_cast<std::uint32_t>(std::strtoul(text.c_str(), nullptr, 10));
    return true;
}

bool ParseFlag(const std::string& text, bool* value) {
    if (text != "0" && text != "1") return false;
    *value = text == "1";
    return true;
}

// Each piece is trimmed, and an empty middle piece stays, so "5,,6" later fails in ParseNumber.
std::vector<std::string> Split(const std::string& text, char delimiter) {
    std::vector<std::string> parts;
    std::stringstream stream(text);
    std::string part;
    while (std::getline(stream, part, delimiter)) parts.push_back(Trim(part));
    return parts;
}

// Fills a local vector first, so *types stays unchanged when any piece is bad or the text is
// empty.
bool ParseTypes(const std::string& text, std::vector<std::uint32_t>* types) {
    std::vector<std::uint32_t> values;
    for (const std::string& part : Split(text, ',')) {
        std::uint32_t value = 0;
        if (!ParseNumber(part, &value)) return false;
        values.push_back(value);
    }
    if (values.empty()) return false;
    *types = values;
    return true;
}

// Takes "ordinal:occurrence" or "ordinal:occurrence:status", so "36:11" keeps the default status
// and "8:1:2" sets status 2; an occurrence or status of 0 is refused.
bool ParseFailure(const std::string& text, SimFailure* failure) {
    const std::vector<std::string> parts = Split(text, ':');
    if (parts.size() < 2 || parts.size() > 3) return false;
    std::uint32_t ordinal = 0;
    std::uint32_t occurrence = 0;
    if (!ParseNumber(parts[0], &ordinal) || !ParseNumber(parts[1], &occurrence) || occurrence == 0) {
        return false;
    }
    failure->ordinal = static_cast<int>(ordinal);
    failure->occurrence = static_cast<int>(occurrence);
    if (parts.size() == 3 && (!ParseNumber(parts[2], &failure->status) || failure->status == 0)) return false;
    return true;
}

}  // namespace

std::string ParseSimScenario(const std::string& text, SimScenario* scenario) {
    std::stringstream stream(text);
    std::string line;
    int number = 0;
    // The line number counts skipped lines too, so messages point at the file's real line.
    while (std::getline(stream, line)) {
        ++number;
        line = Trim(line);
        if (line.empty() || line[0] == '#') continue;
        const size_t equals = line.find('=');
        const std::string where = "line " + std::to_string(number) + ": ";
        if (equals == std::string::npos) return where + "no '='";
        // Only the first '=' splits the line, so a path value may itself contain '='.
        const std::string key = Trim(line.substr(0, equals));
        const std::string value = Trim(line.substr(equals + 1));
        bool ok = true;
        if (key == "attached") {
            ok = ParseFlag(value, &scenario->attached);
        } else if (key == "type") {
            ok = ParseTypes(value, &scenario->types);
        } else if (key == "serial") {
            scenario->serial = value;
        } else if (key == "fail") {
            SimFailure failure;
            ok = ParseFailure(value, &failure);
            if (ok) scenario->failures.push_back(failure);
        } else if (key == "reattach_fails") {
            ok = ParseFlag(value, &scenario->reattachFails);
        } else if (key == "log") {
            scenario->logPath = value;
        } else if (key == "memory") {
            scenario->memoryPath = value;
        } else {
            return where + "unknown key '" + key + "'";
        }
        // Returning here leaves the settings from earlier lines in place.
        if (!ok) return where + "bad value for '" + key + "'";
    }
    return std::string();
}
