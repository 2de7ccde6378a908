// RunTimeDir.h - module RunTimeDir: the eight run-time directories of the
// placeholders "<RunTimeDir_1>" .. "<RunTimeDir_8>". Each slot holds a
// definition and a value computed from it on first use and kept for the
// process. The launcher carries no definitions, so every run-time directory
// is the empty text.
#pragma once

#include <string>

namespace RunTimeDir {

// Run-time directory n (1..8): computed from its definition on first use,
// then kept. Always the empty text in the launcher; the empty text for any
// other n as well.
std::string GetRunTimeDir(int n);

}  // namespace RunTimeDir
