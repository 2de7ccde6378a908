#include "support/PackLauncher.h"

#include "CommandLine.h"
#include "support/FileTimes.h"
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

std::string PackLauncher(const std::string& out, const std::vector<std::string>& stubpackArgs, int hour, int minute,
                         int second) {
    return PackLauncherOn(SiblingPath("stub.exe"), out, stubpackArgs, hour, minute, second);
}

std::string PackLauncherOn(const std::string& stub, const std::string& out,
                           const std::vector<std::string>& stubpackArgs, int hour, int minute, int second) {
    const std::string error = PackLauncherOn(stub, out, stubpackArgs);
    if (!error.empty()) return error;
    if (!SetTimeOfDay(out, hour, minute, second)) return "cannot set the time of " + out;
    return "";
}

}  // namespace testsupport
