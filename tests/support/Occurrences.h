// Counting a text's occurrences in what a test reads back (a log, a
// recorded command line), where once must not be twice.
#pragma once

#include <string>

namespace testsupport {

// How many times `part` occurs in `text`, overlapping occurrences included;
// 0 for an empty part.
int CountOccurrences(const std::string& text, const std::string& part);

}  // namespace testsupport
