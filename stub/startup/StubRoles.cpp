#include "startup/StubRoles.h"

#include "base/UtilsCmdLine.h"
#include "base/UtilsPath.h"
#include "base/UtilsText.h"

namespace StubWin {

int64_t SpanLevelIn(const std::string& commandTail) { return Utils::SwitchIntIn(commandTail, "/SpanCdLvl=", 1); }

bool IsPlainAgent(const RoleFacts& facts) {
    return facts.autoUpdateProg && Utils::SameTextTrim(facts.ownName, facts.agentName);
}

bool IsTransientAgent(const RoleFacts& facts) {
    return facts.autoUpdateProg && Utils::SameText(Utils::Trim(facts.ownName), "X_" + Utils::Trim(facts.agentName));
}

bool IsSpannedMediaStart(const RoleFacts& facts) { return facts.spannedMedia && facts.spanLevel == 1; }

Role ChooseRole(const RoleFacts& facts) {
    if (IsPlainAgent(facts)) return Role::InstalledAgent;
    if (IsTransientAgent(facts)) return Role::TransientAgent;
    if (IsSpannedMediaStart(facts)) return Role::SpannedMediaStart;
    return Role::SetupLauncher;
}

bool DeletesItselfAndFolder(int64_t spanLevel) { return spanLevel == 2; }

std::string MainWindowClassFor(bool autoUpdateProg, const std::string& ownPath) {
    return autoUpdateProg ? ".AutoUpdate." + Utils::ExtractNameNoExt(ownPath, false) : ownPath;
}

std::string TransientWindowClassFor(const std::string& agentName) {
    return ".AutoUpdate.X_" + Utils::ExtractNameNoExt(agentName, false);
}

}  // namespace StubWin
