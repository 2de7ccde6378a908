// The fixtures of the agent tests under Wine: a temporary agent folder with
// an installed agent packed by stubpack (INFO location on the loopback
// server, INFO file name, agent name and update token of its own), the
// ORIGINAL/INFO pair written by the test, a listener window that records
// the events it receives, the registry's test-mode values, and the server's
// request log.
#pragma once

#include <windows.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/MsgBoxRobot.h"
#include "support/TempFolder.h"
#include "support/Waits.h"

namespace agenttest {

// The update token every scene's agent carries.
extern const char* const kToken;

// One scene: its own name (the INFO file is name + ".info" on the server,
// the agent "Agent_" + name + ".exe"), an agent folder holding the packed
// agent and the ORIGINAL file.
class AgentScene {
public:
    // The agent is packed on `stub` (a launcher file); empty: the stub.exe
    // beside the test program.
    explicit AgentScene(const std::string& name, const std::string& stub = "");
    ~AgentScene();
    AgentScene(const AgentScene&) = delete;
    AgentScene& operator=(const AgentScene&) = delete;

    // "" when the agent was packed and the ORIGINAL file written.
    const std::string& SetUpError() const { return setUpError_; }

    const std::string& Folder() const { return folder_.Path(); }
    std::string AgentName() const { return "Agent_" + name_ + ".exe"; }
    std::string AgentPath() const { return Folder() + AgentName(); }
    std::string CopyPath() const { return Folder() + "X_" + AgentName(); }
    std::string InfoName() const { return name_ + ".info"; }
    std::string InfoPath() const { return Folder() + InfoName(); }
    std::string OriginalPath() const { return Folder() + name_ + ".original"; }
    // The INFO location of the package: the server's /files folder.
    std::string InfoLocation() const;
    // The agent's PackageDescriptor as packed.
    const std::string& PackageDescriptor() const { return descriptor_; }

    // Writes the ORIGINAL file's section OriginalSetup with these entries
    // (after VersionOriginal=1 and ProgramName).
    bool WriteOriginal(const std::vector<std::pair<std::string, std::string>>& entries) const;
    // Publishes the INFO file on the server.
    bool PublishInfo(const std::string& text) const;
    // The number of INFO fetches the server saw: each fetch opens the URL
    // twice (a touch, then the transfer), so the GET requests it logged for
    // the INFO file, halved (rounded up, so a lone touch counts too).
    int InfoRequests() const;

    // The agent logs of the folder, for a failure's message.
    std::string Logs() const;

    // Starts the installed agent with the parameters and waits for it to end
    // (it only starts or steers the copy). A failure says whether the start
    // failed (with the system's error) or the agent did not end.
    ::testing::AssertionResult RunAgent(const std::string& parameters) const;
    // The running copy's main window (its class, in its process), waiting
    // up to timeoutMs; nullptr when none appeared.
    HWND WaitCopyWindow(DWORD timeoutMs) const;
    // Waits until the copy's process ended and its file is gone.
    bool WaitCopyGone(DWORD timeoutMs) const;

private:
    std::string name_;
    testsupport::TempFolder folder_;
    std::string descriptor_;
    std::string setUpError_;
};

// A hidden top-level window of the test's thread that records the
// (wParam, lParam) pairs of one message number while the test pumps.
class Listener {
public:
    explicit Listener(UINT message);
    ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    HWND Window() const { return window_; }
    UINT Message() const { return message_; }
    // Pumps the thread's messages until `count` events with code `event`
    // arrived or timeoutMs passed; true when they did.
    bool WaitFor(WPARAM event, size_t count, DWORD timeoutMs);
    // Pumps whatever is waiting now.
    void Pump();
    const std::vector<std::pair<WPARAM, LPARAM>>& Events() const { return events_; }
    // The details of the events with this code, in order.
    std::vector<LPARAM> Details(WPARAM event) const;

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    HWND window_ = nullptr;
    UINT message_;
    std::vector<std::pair<WPARAM, LPARAM>> events_;
};

// The registry's test-mode values, set by the constructor and removed
// again by the destructor.
class TestModeRegistry {
public:
    TestModeRegistry(const std::string& mode, const std::string& date, const std::string& url);
    ~TestModeRegistry();
    TestModeRegistry(const TestModeRegistry&) = delete;
    TestModeRegistry& operator=(const TestModeRegistry&) = delete;
    bool Ok() const { return ok_; }
    // Today and yesterday as the day rule writes them ('05-MAR-2024').
    static std::string Today();
    static std::string Yesterday();

private:
    bool ok_ = false;
};

// Waits until the attached box shows its buttons (a box is found as soon as
// its window exists), then presses the first (or, with last set, the last)
// one and waits for the box to close. Returns the box's text; "<no buttons>"
// when none appeared. `buttonCount` gets the number of buttons.
std::string AnswerBox(testsupport::MsgBoxRobot& robot, bool last, size_t* buttonCount = nullptr);

// Answers every box of this process with its first button while it lives
// and keeps their texts, for code under test that shows boxes on the test's
// own thread.
class BoxWatcher {
public:
    BoxWatcher();
    ~BoxWatcher();
    BoxWatcher(const BoxWatcher&) = delete;
    BoxWatcher& operator=(const BoxWatcher&) = delete;
    // The texts of the boxes answered so far, once each, in order.
    std::vector<std::string> Texts();

private:
    void Run();
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<std::string> texts_;
    std::thread thread_;
};

}  // namespace agenttest
