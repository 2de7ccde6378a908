#include "PackInputs.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "package/RecordName.h"

namespace fs = std::filesystem;

namespace Stubpack {

namespace {

std::string Trim(const std::string& text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= 32) ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 32) --end;
    return text.substr(begin, end - begin);
}

// The section of that name, added at the end when missing.
LanguageSection& FindOrAddSection(PackOptions& options, const std::string& name) {
    for (LanguageSection& section : options.languages) {
        if (section.name == name) return section;
    }
    options.languages.push_back(LanguageSection{name, {}});
    return options.languages.back();
}

bool IsReadableFile(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(fs::path(path), ec)) return false;
    std::ifstream probe(path, std::ios::binary);
    return probe.is_open();
}

}  // namespace

bool NormalizeRecordName(const std::string& name, std::string& normalized, std::string& error) {
    const std::string quoted = "record name \"" + name + "\"";
    if (name.empty()) {
        error = "empty record name";
        return false;
    }
    std::string result = name;
    std::replace(result.begin(), result.end(), '/', '\\');
    if (result[0] == '\\') {
        error = quoted + " is absolute; names must be relative to the target folder";
        return false;
    }
    for (char c : result) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == ':') {
            error = quoted + " names a drive or stream (\":\")";
            return false;
        }
        if (u < 32 || std::string("<>\"|?*").find(c) != std::string::npos) {
            error = quoted + " holds a character no Windows file name can hold";
            return false;
        }
    }
    size_t start = 0;
    for (;;) {
        const size_t end = result.find('\\', start);
        const std::string component = result.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (component.empty()) {
            error = quoted + " has an empty folder component";
            return false;
        }
        if (component == "..") {
            error = quoted + " climbs out of the target folder (\"..\")";
            return false;
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // Whatever else the launcher would refuse to write (device names, runs
    // of dots) is refused here, so that no packaged file goes missing.
    const UnPack::RecordNameVerdict verdict = UnPack::CheckRecordName(result);
    if (verdict != UnPack::RecordNameVerdict::kAccepted) {
        error = quoted + " would not be extracted: " + UnPack::RecordNameVerdictText(verdict);
        return false;
    }
    normalized = result;
    return true;
}

std::string AddFolder(PackOptions& options, const std::string& folder, const std::string& prefix) {
    std::error_code ec;
    const fs::path root(folder);
    if (!fs::is_directory(root, ec)) return "cannot read folder \"" + folder + "\"";
    std::vector<std::pair<std::string, std::string>> found;  // record name, path
    fs::recursive_directory_iterator it(root, ec);
    if (ec) return "cannot read folder \"" + folder + "\": " + ec.message();
    for (const fs::recursive_directory_iterator end; it != end; it.increment(ec)) {
        if (ec) return "cannot read folder \"" + folder + "\": " + ec.message();
        if (!it->is_regular_file(ec)) continue;
        std::string relative = it->path().lexically_relative(root).generic_string();
        if (!prefix.empty()) relative = prefix + "\\" + relative;
        found.emplace_back(relative, it->path().string());
    }
    if (ec) return "cannot read folder \"" + folder + "\": " + ec.message();
    std::sort(found.begin(), found.end());
    for (const auto& entry : found) {
        const std::string error = AddFile(options, entry.second, entry.first);
        if (!error.empty()) return error;
    }
    return std::string();
}

std::string AddFile(PackOptions& options, const std::string& path, const std::string& recordName) {
    if (!IsReadableFile(path)) return "cannot read file \"" + path + "\"";
    const std::string wanted = recordName.empty() ? fs::path(path).filename().string() : recordName;
    std::string name;
    std::string error;
    if (!NormalizeRecordName(wanted, name, error)) return error;
    options.files.push_back(PackFile{path, name});
    return std::string();
}

std::string SetText(PackOptions& options, const std::string& language, const std::string& key,
                    const std::string& value) {
    const std::string name = Trim(language);
    const std::string trimmedKey = Trim(key);
    if (name.empty()) return "a language text needs a language name";
    if (trimmedKey.empty()) return "a text of language \"" + name + "\" has no key";
    LanguageSection& section = FindOrAddSection(options, name);
    for (auto& text : section.texts) {
        if (text.first == trimmedKey) {
            text.second = value;
            return std::string();
        }
    }
    section.texts.emplace_back(trimmedKey, value);
    return std::string();
}

std::string AddLanguageFile(PackOptions& options, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) return "cannot read language file \"" + path + "\"";
    std::string line;
    std::string language;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string trimmed = Trim(line);
        if (trimmed.empty() || trimmed[0] == ';') continue;
        const std::string where = path + ":" + std::to_string(number) + ": ";
        if (trimmed[0] == '[') {
            if (trimmed.back() != ']') return where + "a section line must end with \"]\"";
            language = Trim(trimmed.substr(1, trimmed.size() - 2));
            if (language.empty()) return where + "empty language name";
            FindOrAddSection(options, language);
            continue;
        }
        const size_t eq = line.find('=');
        if (eq == std::string::npos) return where + "expected \"[Language]\" or \"key=value\"";
        if (language.empty()) return where + "text before the first \"[Language]\" line";
        const std::string error = SetText(options, language, line.substr(0, eq), Trim(line.substr(eq + 1)));
        if (!error.empty()) return where + error;
    }
    if (in.bad()) return "cannot read language file \"" + path + "\"";
    return std::string();
}

}  // namespace Stubpack
