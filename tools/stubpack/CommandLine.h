// CommandLine.h - the command line of stubpack.
#pragma once

#include <string>
#include <vector>

#include "PackOptions.h"

namespace Stubpack {

// The text --help prints: every option with an example.
std::string HelpText();

enum class ParseOutcome { kPack, kHelp, kError };

// Reads the arguments (without the program name) into options; folders,
// files and language files are read as they are named. Returns kHelp for
// --help, kError with a message in `error` for a bad or unreadable argument.
ParseOutcome ParseCommandLine(const std::vector<std::string>& args, PackOptions& options, std::string& error);

// Parses a size: decimal digits, optionally followed by K, M or G (binary
// multiples). False (value untouched) for anything else or a value beyond
// 2^62.
bool ParseSize(const std::string& text, int64_t& value);

// The whole program: parses, packs, prints the written files to `out` and
// errors (prefixed "stubpack: ") to `err`. Returns the exit code: 0 success,
// 1 packing failed, 2 bad command line.
int RunStubpack(const std::vector<std::string>& args, std::string& out, std::string& err);

}  // namespace Stubpack
