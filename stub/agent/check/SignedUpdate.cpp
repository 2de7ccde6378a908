/*
 * Checks the signed package's version in order: it must be stated, equal VersionNew and be above
 * VersionOriginal; the first failure gives the refusal text.
 */
#include "agent/check/SignedUpdate.h"

namespace StubAU {

std::string SignedVersionRefusal(bool hasVersion, int32_t packageVersion, int64_t versionNew, int64_t versionOriginal) {
    if (!hasVersion) return "Refused update: the signed package states no version";
    const std::string version = std::to_string(packageVersion);
    if (packageVersion != versionNew) {
        return "Refused update: the signed package installs version " + version + ", the INFO file announces " +
               std::to_string(versionNew);
    }
    // Example: package 7, VersionNew 7 and VersionOriginal 7 are refused here as not above.
    if (packageVersion <= versionOriginal) {
        return "Refused update: the signed package's version " + version + " is not above the installed version " +
               std::to_string(versionOriginal);
    }
    return std::string();
}

}  // namespace StubAU
