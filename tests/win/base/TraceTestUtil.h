// Small helpers shared by the trace tests.
#pragma once

#include <string>
#include <vector>

namespace tracetest {

// A line of n letters that shows where a cut falls ("abc...zabc...").
inline std::string Line(std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s += static_cast<char>('a' + i % 26);
    return s;
}

// text cut into consecutive pieces of the given lengths.
inline std::vector<std::string> Cut(const std::string& text, const std::vector<std::size_t>& lengths) {
    std::vector<std::string> pieces;
    std::size_t at = 0;
    for (std::size_t n : lengths) {
        pieces.push_back(text.substr(at, n));
        at += n;
    }
    return pieces;
}

// True when run occurs as consecutive elements of all. Programs of other
// tests may trace while a capture runs, so tests look for their own run.
inline bool ContainsRun(const std::vector<std::string>& all, const std::vector<std::string>& run) {
    if (run.empty()) return true;
    for (std::size_t i = 0; i + run.size() <= all.size(); ++i) {
        bool match = true;
        for (std::size_t k = 0; k < run.size() && match; ++k) match = all[i + k] == run[k];
        if (match) return true;
    }
    return false;
}

}  // namespace tracetest
