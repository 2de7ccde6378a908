#include "startup/SpanRelaunch.h"

#include "base/UtilsText.h"

namespace StubWin {

std::string RelaunchCopyName(const std::string& ownName) { return "Y_" + ownName; }

std::string RelaunchParameters(const std::string& ownParameters, const std::string& ownPath) {
    return Utils::Trim(ownParameters + " /SpanCdLvl=2 /SpanDiskFName1=\"" + ownPath + ".001\"" + " /OriginExe=\"" +
                       ownPath + "\"");
}

std::string QuotedCommandLine(const std::string& program, const std::string& parameters) {
    const std::string quoted = "\"" + program + "\"";
    return parameters.empty() ? quoted : quoted + " " + parameters;
}

}  // namespace StubWin
