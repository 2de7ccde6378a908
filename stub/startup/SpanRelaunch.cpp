#include "startup/SpanRelaunch.h"

#include "base/UtilsText.h"

namespace StubWin {

std::string RelaunchCopyName(const std::string& ownName) { return "Y_" + ownName; }

namespace {

// True for a field "/SpanCdLvl=..." or "/SpanDiskFName1=..." as the switch
// reader sees it (quotes dropped, case and blanks before "=" ignored).
bool IsSpanSwitch(const std::string& field) {
    const std::string text = Utils::Replace(Utils::Trim(field), "\"", "");
    const size_t equals = text.find('=');
    if (text.empty() || text[0] != '/' || equals == std::string::npos) return false;
    const std::string name = Utils::Trim(text.substr(1, equals - 1));
    return Utils::SameText(name, "SpanCdLvl") || Utils::SameText(name, "SpanDiskFName1");
}

}  // namespace

std::string WithoutSpanSwitches(const std::string& parameters) {
    // The switch reader splits the parameters at every blank followed by
    // "/", quoted or not; the same fields are dropped here, so no span
    // switch the reader would find is left.
    std::string kept;
    size_t start = 0;
    while (start < parameters.size()) {
        size_t end = parameters.find(" /", start + 1);
        if (end == std::string::npos) end = parameters.size();
        const std::string field = parameters.substr(start, end - start);
        if (!IsSpanSwitch(field)) kept += field;
        start = end;
    }
    return Utils::Trim(kept);
}

std::string RelaunchParameters(const std::string& ownParameters, const std::string& ownPath) {
    return Utils::Trim(WithoutSpanSwitches(ownParameters) + " /SpanCdLvl=2 /SpanDiskFName1=\"" + ownPath + ".001\"" +
                       " /OriginExe=\"" + ownPath + "\"");
}

std::string QuotedCommandLine(const std::string& program, const std::string& parameters) {
    const std::string quoted = "\"" + program + "\"";
    return parameters.empty() ? quoted : quoted + " " + parameters;
}

}  // namespace StubWin
