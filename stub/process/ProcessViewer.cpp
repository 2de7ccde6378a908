#include "process/ProcessViewer.h"

#include "base/UtilsSystem.h"
#include "base/UtilsText.h"
#include "base/VSUB.h"

namespace ProcessViewer {

SystemFamily SystemFamilyOf(bool winNT, uint32_t major, uint32_t minor) {
    if (Utils::IsWindows8OrLaterVersion(winNT, major, minor)) return SystemFamily::Windows8OrLater;
    return winNT ? SystemFamily::NT : SystemFamily::Win9x;
}

PidSource MainWindowPidSource(SystemFamily family) {
    switch (family) {
        case SystemFamily::Windows8OrLater:
            return PidSource::TaskList;
        case SystemFamily::NT:
            return PidSource::Modules;
        case SystemFamily::Win9x:
            break;
    }
    return PidSource::Snapshot;
}

PidSource RunningPidSource(SystemFamily family) {
    return family == SystemFamily::Win9x ? PidSource::Snapshot : PidSource::Windows;
}

bool NamesMatch(const std::string& a, const std::string& b) {
    const std::string left = Utils::Trim(a);
    return !left.empty() && Utils::SameText(left, Utils::Trim(b));
}

bool ShortFormsMatch(const std::string& a, const std::string& b) { return NamesMatch(a, b); }

std::string CleanProgramArgument(const std::string& program) { return Utils::Unquote(program, true); }

uint32_t PidFromWindowPairs(const std::string& pairs, const std::string& name,
                            const std::function<bool(const std::string&)>& shortFormMatches) {
    const std::string reversed = SUB::Reverse(pairs);
    const int count = SUB::Count(reversed);
    for (int i = 0; i < count; ++i) {
        const std::string field = SUB::Get(reversed, i, "");
        const std::string::size_type eq = field.rfind('=');
        if (eq == std::string::npos) continue;
        const std::string exe = field.substr(0, eq);
        if (!NamesMatch(exe, name) && !(shortFormMatches && shortFormMatches(exe))) continue;
        int64_t id = 0;
        return Utils::TryParseInt64(Utils::Trim(field.substr(eq + 1)), id) && id > 0 && id <= UINT32_MAX
                   ? static_cast<uint32_t>(id)
                   : 0;
    }
    return 0;
}

std::string TerminateTraceLine(uint32_t processId, bool fileExists, const std::string& program) {
    return "PID=" + std::to_string(processId) + "\t   Exists=" + Utils::BoolText(fileExists) + "\t  >" + program + "<";
}

std::string WindowTraceLine(uint64_t window) { return "Wnd=" + std::to_string(window); }

}  // namespace ProcessViewer
