// TokenMatch.h - module StubAU, pure part: TokenMatches, the test that a
// downloaded UPDATE or INFORM file belongs to this agent's package. Both
// tokens are kept scrambled (package/PackageToken.h) and compared decoded.
#pragma once

#include <string>

class TGFileInfo;

namespace StubAU {

// True only when both scrambled tokens decode and their plain texts are
// equal and not empty. A token that fails to decode never matches, and
// neither does one that decodes to the empty text: two packages without a
// token must not vouch for each other, or any package of the suite served
// over plain HTTP would run.
bool SameToken(const std::string& ownScrambled, const std::string& fileScrambled);

// UPDATE kind: the file read as package information; its update token
// (field 3 of its PackageDescriptor) against ownScrambled (field 3 of the
// agent's own). A file without a package has no token and never matches.
bool UpdateTokenMatches(const std::string& ownScrambled, const TGFileInfo& updateFile);

// INFORM kind: the token of the announcement file (field 1 of the inform
// split, after unscrambling the file's text) against ownScrambled. Any
// text, also an empty or damaged one, is safe to pass.
bool InformTokenMatches(const std::string& ownScrambled, const std::string& informFileText);

}  // namespace StubAU
