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

std::string FittingWindowClass(const std::string& name) {
    if (name.size() <= kMaxWindowClassLength) return name;
    // FNV-1a (64 bits) of the name in lower case: window class names are
    // compared without regard to case, so the short form must be too.
    uint64_t hash = 14695981039346656037ull;
    for (const char c : Utils::LowerCase(name)) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    static const char kHex[] = "0123456789ABCDEF";
    std::string digest(16, '0');
    for (int i = 15; i >= 0; --i, hash >>= 4) digest[static_cast<size_t>(i)] = kHex[hash & 0xF];
    // The digest tells names apart; the name's end (usually the file name)
    // keeps the class readable.
    const std::string prefix = "~" + digest + "~";
    return prefix + name.substr(name.size() - (kMaxWindowClassLength - prefix.size()));
}

std::string MainWindowClassFor(bool autoUpdateProg, const std::string& ownPath) {
    return FittingWindowClass(autoUpdateProg ? ".AutoUpdate." + Utils::ExtractNameNoExt(ownPath, false) : ownPath);
}

std::string TransientWindowClassFor(const std::string& agentName) {
    return FittingWindowClass(".AutoUpdate.X_" + Utils::ExtractNameNoExt(agentName, false));
}

}  // namespace StubWin
