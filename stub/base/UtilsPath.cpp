#include "base/UtilsPath.h"

#ifdef _WIN32
// The one system call of this otherwise portable file: the lead bytes of the
// ANSI code page are a property of the running system, not of the path.
extern "C" __declspec(dllimport) int __stdcall IsDBCSLeadByte(unsigned char testChar);
#endif

namespace Utils {

bool SystemLeadByte(unsigned char byte) {
#ifdef _WIN32
    return IsDBCSLeadByte(byte) != 0;
#else
    (void)byte;
    return false;
#endif
}

namespace {

bool IsLeadChar(LeadByteTest isLead, char c) { return isLead != nullptr && isLead(static_cast<unsigned char>(c)); }

// Index of the last "\", "/" or ":" that is not the trail byte of a
// double-byte character, or npos. Walks forward so that trail bytes are
// recognised as such.
size_t LastSeparator(const std::string& path, LeadByteTest isLead) {
    size_t last = std::string::npos;
    for (size_t i = 0; i < path.size(); ++i) {
        const char c = path[i];
        if (IsLeadChar(isLead, c) && i + 1 < path.size()) {
            ++i;  // skip the trail byte
            continue;
        }
        if (c == '\\' || c == '/' || c == ':') last = i;
    }
    return last;
}

}  // namespace

std::string SetTrailingBackslash(const std::string& path, bool add, LeadByteTest isLead) {
    std::string result = path;
    const size_t n = result.size();
    if (n >= 3 && result[n - 1] == '\\' && !IsLeadChar(isLead, result[n - 2])) result.pop_back();
    if (add) result += '\\';
    return result;
}

std::string ExcludeTrailingBackslash(const std::string& path, LeadByteTest isLead) {
    if (path == "\\") return std::string();
    const size_t n = path.size();
    if (n > 1 && path[n - 1] == '\\' && !IsLeadChar(isLead, path[n - 2])) return path.substr(0, n - 1);
    return path;
}

std::string CollapseBackslashes(const std::string& path, bool stripTrailing, LeadByteTest isLead) {
    if (path.size() <= 2) return path;
    const char first = path[0];
    std::string rest = path.substr(1);
    // A delimited list ends with its delimiter; a pair right after a
    // delimiter opens a network path in a field. A text that starts with a
    // backslash is a path, never such a list.
    const bool delimitedList = first != '\\' && path.back() == first;

    // Walking the pairs from the end towards the start and removing the
    // right backslash of each pair shrinks a run pair by pair; a removal
    // never changes the bytes left of it, so each pair is decided on the
    // original bytes, in one pass (linear also for long runs).
    std::string kept;
    kept.reserve(rest.size());
    for (size_t i = 0; i < rest.size(); ++i) {
        if (i >= 1 && rest[i] == '\\' && rest[i - 1] == '\\') {
            const size_t a = i - 1;  // the pair is rest[a], rest[a + 1]
            const char before = a >= 1 ? rest[a - 1] : first;
            if (!IsLeadChar(isLead, before) && !(delimitedList && before == first)) continue;
        }
        kept.push_back(rest[i]);
    }
    if (kept.size() >= 2 && kept[0] == '\\' && kept[1] == '\\') kept.erase(0, 1);

    std::string result = std::string(1, first) + kept;
    return stripTrailing ? ExcludeTrailingBackslash(result, isLead) : result;
}

std::string ExtractFileName(const std::string& path, LeadByteTest isLead) {
    const size_t sep = LastSeparator(path, isLead);
    return sep == std::string::npos ? path : path.substr(sep + 1);
}

std::string ExtractFolder(const std::string& path, LeadByteTest isLead) {
    const size_t sep = LastSeparator(path, isLead);
    if (sep == std::string::npos) return std::string();
    return path.substr(0, path[sep] == ':' ? sep + 1 : sep);
}

std::string ExtractNameNoExt(const std::string& path, bool all, LeadByteTest isLead) {
    const std::string name = ExtractFileName(path, isLead);
    const size_t dot = all ? name.find('.') : name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace Utils
