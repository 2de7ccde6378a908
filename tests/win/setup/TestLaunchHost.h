// A setup-launch host for tests that run the launch inside the test process:
// no window; whether it plays the agent (an update run) is set by the test.
#pragma once

#include <string>

#include "setup/LaunchHost.h"

namespace setuptest {

class TestLaunchHost final : public StubSetup::LaunchHost {
public:
    explicit TestLaunchHost(bool agent) : agent_(agent) {}
    void ShowMainWindow(bool) override {}
    void ShowActivityBar() override {}
    void SetStatusText(const std::string&, const std::string&, int, int) override {}
    bool LauncherIsAgent() const override { return agent_; }
    void* ProgressWindow() const override { return nullptr; }

private:
    bool agent_;
};

}  // namespace setuptest
