// PieceLines.h - joins the pieces a trace viewer receives back into lines.
//
// Pieces are cut at 128 characters and at line ends, so a line may arrive in
// several pieces and a CR LF may even be split between two of them. A line
// ends at each LF; one CR directly before it belongs to the line end. A lone
// CR elsewhere stays in the line. Pure code: no <windows.h>.
#pragma once

#include <string>
#include <vector>

namespace TraceCap {

class PieceLines {
public:
    // Adds a piece. Returns the lines it completed (without line ends), in
    // order; an empty vector when it completed none.
    std::vector<std::string> Add(const std::string& piece);
    // Text received after the last line end (a line not yet complete).
    const std::string& Partial() const { return partial_; }
    // Forgets the incomplete line.
    void Clear() { partial_.clear(); }

private:
    std::string partial_;
};

}  // namespace TraceCap
