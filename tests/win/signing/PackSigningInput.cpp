// Build-time helper of the signature tests (run under Wine while building):
// packs the files that tests/signing/make-signed-files.sh then signs.
//   <folder>\setup.exe      a download-first setup: fixture_download_probe,
//                           run with "/exit=7", the launchers' download token
//   <folder>\update-v5.exe  an agent's UPDATE package of version 5 (field 6),
//                           with the agent tests' update token
//   <folder>\update-nov.exe the same without a version
//   <folder>\cycle-update-v5.exe an UPDATE package of version 5 for the update
//                           cycle tests: fixture_cycle_setup (taking the
//                           launch atom, recording version 5) and the fake
//                           application, with the cycle tests' update token
//   <folder>\installer.exe  a whole installer that writes its agent copy
//                           (agent.exe) while extracting, then runs the probe
#include <cstdio>
#include <string>

#include "SigningScenes.h"
#include "support/PackLauncher.h"
#include "support/TestProcess.h"

namespace {

bool Pack(const std::string& out, std::vector<std::string> args) {
    const std::string error = testsupport::PackLauncher(out, args);
    if (error.empty()) return true;
    std::fprintf(stderr, "fixture_pack_signing_input: %s: %s\n", out.c_str(), error.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fixture_pack_signing_input <folder>\n");
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "\\";
    const std::string probe = testsupport::SiblingPath("fixture_download_probe.exe") + "=probe.exe";
    const std::vector<std::string> update = {
        "--file", probe, "--run", "probe.exe", "--update-token", signingscenes::kUpdateToken};
    std::vector<std::string> v5 = update;
    v5.insert(v5.end(), {"--package-version", "5"});
    const bool ok = Pack(folder + "setup.exe",
                         {"--file", probe, "--run", "probe.exe*/exit=" + std::to_string(signingscenes::kSetupExitCode),
                          "--download-token", signingscenes::kToken}) &&
                    Pack(folder + "update-v5.exe", v5) && Pack(folder + "update-nov.exe", update) &&
                    Pack(folder + "cycle-update-v5.exe",
                         {"--file", testsupport::SiblingPath("fixture_cycle_setup.exe") + "=update_setup.exe", "--file",
                          testsupport::SiblingPath("fixture_cycle_app.exe") + "=CycleApp.exe", "--run",
                          "update_setup.exe*/takeatom /version=5", "--update-token", signingscenes::kCycleUpdateToken,
                          "--package-version", "5"}) &&
                    Pack(folder + "installer.exe",
                         {"--file", probe, "--run", "probe.exe", "--make-agent-copy", "--agent-name", "agent.exe"});
    return ok ? 0 : 1;
}
