#include "support/PackLauncher.h"

#include "CommandLine.h"
#include "support/TestProcess.h"

namespace testsupport {

std::string PackLauncher(const std::string& out, const std::vector<std::string>& stubpackArgs) {
    return PackLauncherOn(SiblingPath("stub.exe"), out, stubpackArgs);
}

std::string PackLauncherOn(const std::string& stub, const std::string& out,
                           const std::vector<std::string>& stubpackArgs) {
    std::vector<std::string> args = {"--stub", stub, "--out", out};
    args.insert(args.end(), stubpackArgs.begin(), stubpackArgs.end());
    std::string printed;
    std::string errors;
    if (Stubpack::RunStubpack(args, printed, errors) != 0) return errors.empty() ? "stubpack failed" : errors;
    return "";
}

}  // namespace testsupport
