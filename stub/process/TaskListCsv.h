// TaskListCsv.h - module ProcessViewer, pure part: reading the process table
// that the system's "tasklist.exe /FO csv" prints.
//
// The table is one header line and one line per process, fields in double
// quotes separated by commas: "Image Name","PID","Session Name",... Only the
// first two columns are relied upon; the header's wording depends on the
// system's language and is never read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ProcessViewer {

// Returns the fields of one CSV line: commas inside double quotes belong to
// the field ("12,345 K"), the quotes themselves are dropped, a doubled quote
// inside quotes stands for one quote. An empty line gives one empty field.
std::vector<std::string> SplitCsvLine(const std::string& line);

// Returns the process id of the last process line (the first line is the
// header and is skipped) whose image name matches the file name part of
// `program` (NamesMatch) and whose id column is a number above 0; 0 when
// there is none, the output is empty or the program has no file name.
// Lines end with CR LF (a lone LF is accepted too); the output is trimmed
// first.
uint32_t PidFromTaskList(const std::string& output, const std::string& program);

}  // namespace ProcessViewer
