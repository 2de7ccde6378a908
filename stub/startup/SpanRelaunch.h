// SpanRelaunch.h - module StubWin, pure part: the restart of a launcher that
// was started from the first of several media. It restarts as a copy in its
// SETUP folder, so the medium can be changed while the setup goes on; the
// copy is told where the first package part and the original launcher are.
#pragma once

#include <string>

namespace StubWin {

// Name of the relaunch copy: "Y_" followed by the own file name.
std::string RelaunchCopyName(const std::string& ownName);

// `parameters` without the switches "/SpanCdLvl=" and "/SpanDiskFName1="
// (every occurrence, any case), trimmed; the rest as it stands.
std::string WithoutSpanSwitches(const std::string& parameters);

// Parameters of the relaunch copy, trimmed: the launcher's own parameters
// without their span switches (an explicit "/SpanCdLvl=1" would otherwise
// win over the new level, and every copy would relaunch again), then ' /SpanCdLvl=2 /SpanDiskFName1="' ownPath '.001"'
// (the first package part lies next to the launcher on the medium) and ' /OriginExe="' ownPath
// '"'.
std::string RelaunchParameters(const std::string& ownParameters, const std::string& ownPath);

// The command line that starts `program` with `parameters`: the program path
// in double quotes (a folder with blanks must not make the system look for
// another program), then one blank and the parameters when there are any.
std::string QuotedCommandLine(const std::string& program, const std::string& parameters);

}  // namespace StubWin
