/*
 * Thin wrappers that hand token decoding and comparison to PackageToken; the UPDATE test reads a
 * token only from a file with a package, and the INFORM test compares only the token part of the
 * split.
 */
#include "agent/check/TokenMatch.h"

#include "package/PackageToken.h"
#include "package/TGFileInfo.h"

namespace StubAU {

bool SameToken(const std::string& ownScrambled, const std::string& fileScrambled) {
    return PackageToken::SameToken(ownScrambled, fileScrambled);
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
