#include "agent/TokenRules.h"

#include "package/PackageToken.h"
#include "package/TGFileInfo.h"

namespace StubAU {

bool SameToken(const std::string& ownScrambled, const std::string& fileScrambled) {
    std::string own;
    std::string file;
    return PackageToken::TryUnscrambleText(ownScrambled, own) && PackageToken::TryUnscrambleText(fileScrambled, file) &&
           !own.empty() && own == file;
}

bool UpdateTokenMatches(const std::string& ownScrambled, const TGFileInfo& updateFile) {
    return updateFile.HasPackage() && SameToken(ownScrambled, updateFile.UpdateTokenRaw());
}

bool InformTokenMatches(const std::string& ownScrambled, const std::string& informFileText) {
    std::string token;
    std::string message;
    PackageToken::SplitInform(informFileText, token, message);
    return SameToken(ownScrambled, token);
}

}  // namespace StubAU
