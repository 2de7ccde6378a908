// PieceLines.cpp - pieces back into lines (see PieceLines.h).
#include "tools/tracecap/PieceLines.h"

namespace TraceCap {

std::vector<std::string> PieceLines::Add(const std::string& piece) {
    std::vector<std::string> lines;
    for (char c : piece) {
        if (c != '\n') {
            partial_ += c;
            continue;
        }
        if (!partial_.empty() && partial_.back() == '\r') partial_.pop_back();
        lines.push_back(partial_);
        partial_.clear();
    }
    return lines;
}

}  // namespace TraceCap
