#include "setup/LaunchHost.h"

namespace StubSetup {

namespace {

class NoWindow final : public LaunchHost {
public:
    void ShowMainWindow(bool) override {}
    void ShowActivityBar() override {}
    void SetStatusText(const std::string&, const std::string&, int, int) override {}
    bool LauncherIsAgent() const override { return false; }
    void* ProgressWindow() const override { return nullptr; }
};

}  // namespace

LaunchHost& NoWindowHost() {
    static NoWindow host;
    return host;
}

}  // namespace StubSetup
