// The order of the install half of the update cycle: the shutdown step with
// each method, the finish step's restart, and PerformAutoUpdate's
// questions, download, setup, new version and clean-up, with recording
// actions standing in for the system.
#include "agent/install/InstallFlow.h"
#include "agent/install/RunningProgram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using StubAU::BoxKind;
using StubAU::CycleBox;

// FakeActions returns this path from every expansion by default, so the expected Close, Wait and
// Start records can be built from it.
const char* const kApp = "C:\\App\\app.exe";

// Each system action is recorded in calls as "Name:argument", in the order it happens, so a test
// can compare whole sequences. ShutDown and Finish run the real RunShutDownStep and RunFinishStep
// against this same object, so the stop, wait, box and start records of the nested steps land in
// the same lists.
class FakeActions : public StubAU::InstallActions {
public:
    // The system as the fake sees it.
    std::string expanded = kApp;
    // This prefix is used only when ExpandRunningProcess is asked to resolve a relative path. If a
    // stop path were completed from the current folder it would show up here, for example as
    // "C:\\Work\\app.exe" instead of "app.exe".
    std::string resolvedPrefix;         // what the relative-path step puts in front
    bool running = true;                // the program runs
    bool closesOnRequest = true;        // it ends on WM_CLOSE / WM_QUIT / terminate
    // -1 turns the countdown off. Otherwise every box shown, of any kind, counts down, and the
    // program stops when the count reaches zero.
    int runningChecksUntilClosed = -1;  // "Issue a Message Box": closes after this many boxes
    // Answers are used front first, and only by Question boxes. Notices use none of them, and once
    // the list is empty every question is answered Yes.
    std::vector<bool> answers;          // answers to questions, in order (default Yes)
    bool downloadSucceeds = true;
    bool setupSucceeds = true;

    // Only actions that reach the system or the listener go here. Traces, logs and boxes are kept
    // apart so that calls can be compared as one exact sequence.
    std::vector<std::string> calls;
    std::vector<std::string> traces;
    std::vector<std::string> logs;
    std::vector<CycleBox> boxes;
    // A successful download adds the name and DeleteUpdateFile removes it, so an empty list at the
    // end of a run means no setup file was left behind.
    std::vector<std::string> files;  // files present in the agent folder

    void Trace(const std::string& text) override { traces.push_back(text); }
    // The "raw:" prefix keeps raw traces apart from the " ==== PerformAutoUpdate-N ====" step
    // markers.
    void TraceRaw(const std::string& text) override { traces.push_back("raw:" + text); }
    void Log(const std::string& line) override { logs.push_back(line); }
    // The RunningProcess argument is ignored. The result depends only on expanded and, when
    // resolving, on resolvedPrefix.
    std::string ExpandRunningProcess(const std::string&, bool resolveRelative) override {
        return resolveRelative ? resolvedPrefix + expanded : expanded;
    }
    // An empty path never counts as running. This matches Stop, which also ignores an empty path.
    bool IsProgramRunning(const std::string& path) override { return !path.empty() && running; }
    void CloseProgram(const std::string& path) override { Stop("Close:", path); }
    void QuitProgram(const std::string& path) override { Stop("Quit:", path); }
    void TerminateProgram(const std::string& path) override { Stop("Terminate:", path); }
    void WaitForProgramExit(const std::string& path) override { calls.push_back("Wait:" + path); }
    // The box is recorded before the countdown and before any answer is taken, so every notice and
    // every question shows up in boxes.
    bool ShowBox(const CycleBox& box) override {
        boxes.push_back(box);
        // With a count of 3, the first box leaves 2 and the second leaves 1. The third brings it
        // to 0 and clears running.
        if (runningChecksUntilClosed >= 0 && --runningChecksUntilClosed == 0) running = false;
        if (box.Kind != BoxKind::Question) return true;
        if (answers.empty()) return true;
        const bool answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }
    void StartProgram(const std::string& commandLine) override { calls.push_back("Start:" + commandLine); }

    // Delay does nothing, so any waiting loop in the step runs without real time passing.
    void Delay(int) override {}
    void SetActivity(int32_t activity) override { calls.push_back("Activity:" + std::to_string(activity)); }
    void NotifyListener(int32_t event, int64_t detail) override {
        calls.push_back("Notify:" + std::to_string(event) + "," + std::to_string(detail));
    }
    // The location and the name are joined with "|" so that one record can check both. Only a
    // successful download leaves a file behind.
    bool DownloadUpdate(const std::string& location, const std::string& name) override {
        calls.push_back("Download:" + location + "|" + name);
        if (downloadSucceeds) files.push_back(name);
        return downloadSucceeds;
    }
    // The inputs come from the fake's own method and restartProcess fields, not from
    // InstallInputs, so tests pick the shutdown method by setting those fields. Because expansion
    // ignores its argument, RunningProcess always turns into expanded.
    StubAU::ShutDownOutcome ShutDown() override {
        calls.push_back("ShutDown");
        StubAU::ShutDownInputs in;
        in.ShutDownMethod = method;
        in.RunningProcess = "<InstallDir>app.exe";
        in.S15 = "Please close PROG_NAME.";
        in.RestartProcess = restartProcess;
        return StubAU::RunShutDownStep(in, *this);
    }
    bool RunSetup(const std::string& name) override {
        calls.push_back("RunSetup:" + name);
        return setupSucceeds;
    }
    void RecordNewVersion() override { calls.push_back("RecordNewVersion"); }
    // The erase-remove idiom drops every copy of the name, not just the first one.
    void DeleteUpdateFile(const std::string& name) override {
        calls.push_back("Delete:" + name);
        files.erase(std::remove(files.begin(), files.end(), name), files.end());
    }
    // The overall result is recorded first. Then the real finish step runs, and it may ask the
    // restart question (when informFinish is set) and record a Start.
    void Finish(bool succeeded, const StubAU::ShutDownOutcome& outcome) override {
        calls.push_back(std::string("Finish:") + (succeeded ? "1" : "0"));
        StubAU::FinishInputs in;
        in.InformFinish = informFinish;
        in.ProgramName = "App";
        in.S16 = "PROG_NAME is up to date.";
        in.S17 = " Start it again?";
        StubAU::RunFinishStep(succeeded, outcome, in, *this);
    }

    // With these defaults (WM_CLOSE, restart wanted, no question at the end) a run shows no box
    // and ends with a quoted Start, which is what FullRunInOrder expects.
    std::string method = "Using WM_CLOSE";
    bool restartProcess = true;
    bool informFinish = false;

    // Called matches whole entries, so Called("Terminate:") is true only when Terminate was given
    // an empty path.
    bool Called(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }
    bool Traced(const std::string& text) const { return std::find(traces.begin(), traces.end(), text) != traces.end(); }

private:
    // An empty path names no program.
    void Stop(const std::string& call, const std::string& path) {
        calls.push_back(call + path);
        // The call is recorded even for an empty path, but only a non-empty path stops the
        // program, and only when closesOnRequest is set. That is how a refused path can reach
        // Terminate while running stays true.
        if (closesOnRequest && !path.empty()) running = false;
    }
};

// NameOfUpdateFile holds a subfolder, but the expected download, setup and delete records use only
// "NewSetup.exe", so those steps take UpdateFileName. PROG_NAME in the texts becomes ProgramName,
// "App".
StubAU::InstallInputs Inputs() {
    StubAU::InstallInputs in;
    in.DownloadURL_UPDATE = "http://example.com/app";
    in.NameOfUpdateFile = "sub\\NewSetup.exe";
    in.UpdateFileName = "NewSetup.exe";
    in.ProgramName = "App";
    in.S11 = "PROG_NAME has a new version. ";
    in.S12 = "Download it?";
    in.S13 = "Download it (you will be asked before the install)?";
    in.S14 = "Install PROG_NAME now?";
    in.S18 = "It is downloaded now.";
    in.S19 = "It is downloaded now; you will be asked before the install.";
    in.S20 = "PROG_NAME is installed now.";
    return in;
}

// RestartProcess is true here, so RestartWanted depends only on the stop state the step reaches.
StubAU::ShutDownOutcome ShutDownWith(FakeActions& actions, const std::string& method) {
    StubAU::ShutDownInputs in;
    in.ShutDownMethod = method;
    in.RunningProcess = "<InstallDir>app.exe";
    in.S15 = "Please close PROG_NAME.";
    in.RestartProcess = true;
    return StubAU::RunShutDownStep(in, actions);
}

// Each method: what is asked of the program, whether the step waits, and
// the stop state when the program obeys.
TEST(ShutDownStep, EachMethodActsAndWaitsAsNamed) {
    // A method text that is wrong only in its letter case, or that is empty, acts like waiting
    // alone: nothing is posted or terminated, the step still waits, and the program stays running.
    struct Row {
        const char* method;
        const char* action;  // "" when nothing is posted or terminated
        bool waits;
        int32_t stopState;
    };
    const Row rows[] = {
        {"Using WM_CLOSE", "Close:", true, StubAU::kStopped},
        {"Using WM_QUIT", "Quit:", true, StubAU::kStopped},
        {"Using Terminate Process", "Terminate:", true, StubAU::kStopped},
        {"Don't Shut Down", "", false, StubAU::kStillRunning},
        {"using wm_close", "", true, StubAU::kStillRunning},
        {"", "", true, StubAU::kStillRunning},
    };
    // A fresh fake for each row keeps one row's records out of the next row's checks.
    for (const Row& row : rows) {
        FakeActions actions;
        const StubAU::ShutDownOutcome outcome = ShutDownWith(actions, row.method);
        EXPECT_EQ(outcome.RunningPath, kApp) << row.method;
        EXPECT_EQ(outcome.StopState, row.stopState) << row.method;
        // With RestartProcess true, a restart is wanted exactly when the program was stopped.
        EXPECT_EQ(outcome.RestartWanted, row.stopState == StubAU::kStopped) << row.method;
        const bool acted = actions.Called(std::string(row.action) + kApp);
        // When row.action is "", the lookup is for the bare path, which is never recorded as a
        // call. The expectation is then false, as the row requires.
        EXPECT_EQ(acted, row.action[0] != '\0') << row.method;
        EXPECT_EQ(actions.Called(std::string("Wait:") + kApp), row.waits) << row.method;
        // None of these methods shows a box; only "Issue a Message Box" does.
        EXPECT_TRUE(actions.boxes.empty()) << row.method;
        EXPECT_TRUE(actions.Traced(" ==== PerformAutoUpdate-8 ====")) << row.method;
        EXPECT_TRUE(actions.Traced(" ==== PerformAutoUpdate-9 ====")) << row.method;
        // ASSERT ends the row before front() and back() could read a log that is too short.
        ASSERT_GE(actions.logs.size(), 2u);
        EXPECT_EQ(actions.logs.front(),
                  std::string("Shut Down Process() - START  (") + kApp + ")  Method: " + row.method);
        EXPECT_EQ(actions.logs.back(), "Shut Down Process() - END");
    }
}

TEST(ShutDownStep, MessageBoxMethodAsksUntilTheProgramIsClosed) {
    FakeActions actions;
    actions.runningChecksUntilClosed = 3;  // the user closes it after the third request
    const StubAU::ShutDownOutcome outcome = ShutDownWith(actions, "Issue a Message Box");
    // Three boxes show that the step repeats the notice until the running check turns false. Every
    // box is a Notice with OwnerMode 0.
    ASSERT_EQ(actions.boxes.size(), 3u);
    EXPECT_EQ(actions.boxes[0].Kind, BoxKind::Notice);
    EXPECT_EQ(actions.boxes[0].OwnerMode, 0);
    // PROG_NAME is replaced by the file name of the running path, "app.exe", not by ProgramName.
    EXPECT_EQ(actions.boxes[0].Text, "Please close app.exe.");
    EXPECT_TRUE(actions.Traced("raw:s1=Please close app.exe.<"));
    EXPECT_TRUE(actions.Called(std::string("Wait:") + kApp));
    EXPECT_EQ(outcome.StopState, StubAU::kStopped);
}

// A path that is not absolute before the relative-path step, or a
// RunningProcess that holds a quote, still stops the program, matched by
// its file name (the path without the quotes around it, never completed
// from the agent's current folder); only the restart is refused, and
// logged.
TEST(ShutDownStep, RelativeOrQuotedRunningPathStopsButIsNotRestarted) {
    // Each row gives RunningProcess as read, the fake's expansion of it, and the path the step is
    // expected to stop.
    struct Row {
        const char* runningProcess;
        const char* expanded;
        const char* stopPath;
    };
    const Row rows[] = {
        {"app.exe", "app.exe", "app.exe"},
        {"..\\app.exe", "..\\app.exe", "..\\app.exe"},
        {"\"<InstallDir>app.exe\"", "\"C:\\App\\app.exe\"", kApp},
        {"\"<InstallDir>app.exe\"", kApp, kApp},  // the expansion dropped the quotes
    };
    for (const Row& row : rows) {
        FakeActions actions;
        actions.expanded = row.expanded;
        // A prefix that could leak into the stop path. No row expects it, so the stop path is
        // never completed from the current folder.
        actions.resolvedPrefix = "C:\\Work\\";
        StubAU::ShutDownInputs in;
        in.ShutDownMethod = "Using Terminate Process";
        in.RunningProcess = row.runningProcess;
        in.RestartProcess = true;
        const StubAU::ShutDownOutcome outcome = StubAU::RunShutDownStep(in, actions);
        EXPECT_EQ(outcome.RunningPath, row.stopPath) << row.expanded;
        EXPECT_TRUE(actions.Called(std::string("Terminate:") + row.stopPath)) << row.expanded;
        EXPECT_TRUE(actions.Called(std::string("Wait:") + row.stopPath)) << row.expanded;
        EXPECT_EQ(outcome.StopState, StubAU::kStopped) << row.expanded;
        // Each of these programs is stopped, yet no restart is wanted, even though RestartProcess
        // is true.
        EXPECT_FALSE(outcome.RestartWanted) << row.expanded;
        // The refusal is built from RunningProcess as read, not from its expansion. It may appear
        // anywhere among the logs.
        EXPECT_NE(std::find(actions.logs.begin(), actions.logs.end(), StubAU::RefusedRestartLine(row.runningProcess)),
                  actions.logs.end())
            << row.expanded;
        // Running the finish step with this outcome must not start the program in quotes.
        actions.Finish(true, outcome);
        EXPECT_FALSE(actions.Called(std::string("Start:\"") + row.stopPath + "\"")) << row.expanded;
    }
}

// A quote or control character left inside the path names no file: nothing
// is stopped or restarted, and it is logged.
TEST(ShutDownStep, RunningPathWithAQuoteInsideStopsNothing) {
    for (const char* expanded : {"C:\\App\\app.exe\" /evil", "C:\\App\\\"app.exe"}) {
        FakeActions actions;
        actions.expanded = expanded;
        StubAU::ShutDownInputs in;
        in.ShutDownMethod = "Using Terminate Process";
        in.RunningProcess = "<InstallDir>app.exe";
        in.RestartProcess = true;
        const StubAU::ShutDownOutcome outcome = StubAU::RunShutDownStep(in, actions);
        EXPECT_EQ(outcome.RunningPath, "") << expanded;
        EXPECT_EQ(outcome.StopState, StubAU::kNotRunning) << expanded;
        EXPECT_FALSE(outcome.RestartWanted) << expanded;
        // Terminate still receives the empty path. The fake finds no program there, so the real
        // program stays running.
        EXPECT_TRUE(actions.Called("Terminate:")) << expanded;  // the empty path finds no program
        EXPECT_TRUE(actions.running) << expanded;
        // The refusal is the first log line, built from RunningProcess as read.
        EXPECT_EQ(actions.logs.front(), StubAU::RefusedRunningPathLine(in.RunningProcess)) << expanded;
    }
}

// Under a pinned publisher key the unsigned INFO file may only name a
// program inside the ORIGINAL file's TargetDir; any other is logged and
// treated as empty.
TEST(ShutDownStep, PinnedAgentStopsOnlyProgramsInsideTheTargetDir) {
    struct Row {
        bool pinned;
        const char* targetDir;
        const char* expanded;
        bool stopped;
    };
    // TargetDir is matched regardless of letter case and of a trailing separator, and subfolders
    // count as inside. "C:\\AppOther" is only a prefix match, not inside. A ".." that climbs out
    // is refused. An empty TargetDir under pinning refuses every path, and without pinning no
    // check is made.
    const Row rows[] = {
        {true, "C:\\App", kApp, true},
        {true, "c:\\app\\", kApp, true},
        {true, "C:\\App", "C:\\App\\bin\\tool.exe", true},
        {true, "C:\\App", "C:\\Windows\\explorer.exe", false},
        {true, "C:\\App", "C:\\AppOther\\app.exe", false},
        {true, "C:\\App", "C:\\App\\..\\Windows\\explorer.exe", false},
        {true, "", kApp, false},
        {false, "", "C:\\Windows\\explorer.exe", true},
    };
    for (const Row& row : rows) {
        FakeActions actions;
        actions.expanded = row.expanded;
        StubAU::ShutDownInputs in;
        in.ShutDownMethod = "Using Terminate Process";
        in.RunningProcess = "<InstallDir>app.exe";
        in.RestartProcess = true;
        in.PublisherPinned = row.pinned;
        in.TargetDir = row.targetDir;
        const StubAU::ShutDownOutcome outcome = StubAU::RunShutDownStep(in, actions);
        EXPECT_EQ(outcome.RunningPath, row.stopped ? row.expanded : "") << row.expanded;
        EXPECT_EQ(actions.Called(std::string("Terminate:") + row.expanded), row.stopped) << row.expanded;
        if (!row.stopped) {
            // The refusal is the first log line and names both the expanded path and TargetDir.
            EXPECT_EQ(actions.logs.front(), StubAU::OutsideTargetDirLine(row.expanded, row.targetDir));
            EXPECT_TRUE(actions.running);
        }
    }
}

// The outcome fields are path, stop state and restart wanted. With default FinishInputs no box is
// shown, and the restart is a Start with the path in quotes. The trace's first word is the result
// and the second says whether the program restarts.
TEST(FinishStep, RestartsAfterAStopWithoutAskingInScheduledMode) {
    FakeActions actions;
    StubAU::ShutDownOutcome outcome{kApp, StubAU::kStopped, true};
    StubAU::FinishInputs in;
    EXPECT_TRUE(StubAU::RunFinishStep(true, outcome, in, actions));
    EXPECT_TRUE(actions.boxes.empty());
    EXPECT_TRUE(actions.Called(std::string("Start:\"") + kApp + "\""));
    EXPECT_TRUE(actions.Traced(std::string("raw:TRUE TRUE >") + kApp + "<"));
}

// A single No to the restart question makes RunFinishStep return false and record no call at all,
// not even a Start.
TEST(FinishStep, NoToTheRestartQuestionKeepsTheProgramStopped) {
    FakeActions actions;
    actions.answers = {false};
    StubAU::ShutDownOutcome outcome{kApp, StubAU::kStopped, true};
    StubAU::FinishInputs in;
    in.InformFinish = true;
    in.ProgramName = "App";
    in.S16 = "PROG_NAME updated.";
    in.S17 = " Restart?";
    EXPECT_FALSE(StubAU::RunFinishStep(true, outcome, in, actions));
    ASSERT_EQ(actions.boxes.size(), 1u);
    EXPECT_EQ(actions.boxes[0].Kind, BoxKind::Question);
    // The question is S16 followed by S17, with PROG_NAME replaced by ProgramName.
    EXPECT_EQ(actions.boxes[0].Text, "App updated. Restart?");
    EXPECT_TRUE(actions.Traced(std::string("raw:TRUE FALSE >") + kApp + "<"));
    EXPECT_TRUE(actions.calls.empty());
}

TEST(PerformAutoUpdate, FullRunInOrder) {
    FakeActions actions;
    const StubAU::InstallInputs in = Inputs();
    EXPECT_TRUE(StubAU::PerformAutoUpdate(in, actions));
    // Activity and notify records bracket the download and the setup. The shutdown runs between
    // the download and the setup. The new version is recorded before the setup file is deleted,
    // and the Start comes from inside Finish, so it is the last record.
    const std::vector<std::string> expected = {
        "Activity:2",
        "Notify:41,1",
        "Download:http://example.com/app|NewSetup.exe",
        "Notify:41,2",
        "ShutDown",
        std::string("Close:") + kApp,
        std::string("Wait:") + kApp,
        "Activity:3",
        "Notify:42,1",
        "RunSetup:NewSetup.exe",
        "Notify:42,2",
        "RecordNewVersion",
        "Delete:NewSetup.exe",
        "Finish:1",
        std::string("Start:\"") + kApp + "\"",
    };
    EXPECT_EQ(actions.calls, expected);
    EXPECT_TRUE(actions.files.empty());
    EXPECT_TRUE(actions.boxes.empty());  // no confirmation asked for
    EXPECT_EQ(actions.logs.front(), "PerformAutoUpdate() - START");
    EXPECT_EQ(actions.logs.back(), "PerformAutoUpdate() - END    Result=TRUE");
    // Markers -8 and -9 are left out here; the shutdown step traces them, as checked in
    // ShutDownStep.
    for (const char* step : {"-4", "-5", "-6", "-7", "-10", "-11", "-12", "-13"}) {
        EXPECT_TRUE(actions.Traced(std::string(" ==== PerformAutoUpdate") + step + " ====")) << step;
    }
}

// A failed setup still deletes the downloaded file and restarts the stopped program. Only the
// version record is skipped, and the result is FALSE.
TEST(PerformAutoUpdate, FailedSetupKeepsTheVersionButRestartsTheProgram) {
    FakeActions actions;
    actions.setupSucceeds = false;
    EXPECT_FALSE(StubAU::PerformAutoUpdate(Inputs(), actions));
    EXPECT_FALSE(actions.Called("RecordNewVersion"));
    EXPECT_TRUE(actions.Called("Delete:NewSetup.exe"));
    EXPECT_TRUE(actions.files.empty());
    EXPECT_TRUE(actions.Called(std::string("Start:\"") + kApp + "\""));
    EXPECT_EQ(actions.logs.back(), "PerformAutoUpdate() - END    Result=FALSE");
}

// With a confirmation before the install, a No comes after the download. The file is deleted, and
// neither the shutdown nor the setup runs.
TEST(PerformAutoUpdate, DeclinedInstallLeavesNoSetupFile) {
    FakeActions actions;
    actions.answers = {false};
    StubAU::InstallInputs in = Inputs();
    in.Flags.RequestConfirmationBeforeInstall = true;
    EXPECT_FALSE(StubAU::PerformAutoUpdate(in, actions));
    ASSERT_EQ(actions.boxes.size(), 1u);
    EXPECT_EQ(actions.boxes[0].Text, "Install App now?");
    EXPECT_TRUE(actions.Called("Download:http://example.com/app|NewSetup.exe"));
    EXPECT_TRUE(actions.Called("Delete:NewSetup.exe"));
    EXPECT_TRUE(actions.files.empty());
    EXPECT_FALSE(actions.Called("ShutDown"));
    EXPECT_FALSE(actions.Called("RunSetup:NewSetup.exe"));
}

// A No before the download records no call at all, not even the Activity record. The question text
// is S11 followed by S12.
TEST(PerformAutoUpdate, DeclinedDownloadFetchesNothing) {
    FakeActions actions;
    actions.answers = {false};
    StubAU::InstallInputs in = Inputs();
    in.Flags.RequestConfirmationBeforeDownload = true;
    EXPECT_FALSE(StubAU::PerformAutoUpdate(in, actions));
    ASSERT_EQ(actions.boxes.size(), 1u);
    EXPECT_EQ(actions.boxes[0].Kind, BoxKind::Question);
    EXPECT_EQ(actions.boxes[0].Text, "App has a new version. Download it?");
    EXPECT_TRUE(actions.calls.empty());
}

// A notice without choice before the download and before the install: the
// cycle goes on after each.
TEST(PerformAutoUpdate, ForcedNoticesGoOn) {
    FakeActions actions;
    actions.answers = {false, false};  // would decline, were they questions
    StubAU::InstallInputs in = Inputs();
    // With every flag set, both confirmations become notices, the first with OwnerMode 2. Its text
    // is S11 followed by S19, and the second is S20. The fake's No answers are never used.
    in.Flags = {true, true, true, true};
    EXPECT_TRUE(StubAU::PerformAutoUpdate(in, actions));
    ASSERT_EQ(actions.boxes.size(), 2u);
    EXPECT_EQ(actions.boxes[0].Kind, BoxKind::Notice);
    EXPECT_EQ(actions.boxes[0].OwnerMode, 2);
    EXPECT_EQ(actions.boxes[0].Text,
              "App has a new version. It is downloaded now; you will be asked before the install.");
    EXPECT_EQ(actions.boxes[1].Kind, BoxKind::Notice);
    EXPECT_EQ(actions.boxes[1].Text, "App is installed now.");
}

// A failed download (a token that does not match among others) ends the
// cycle before the install question; nothing was stored, nothing is deleted.
TEST(PerformAutoUpdate, FailedDownloadEndsBeforeTheInstallQuestion) {
    // A failed download returns FALSE without showing the install question. There is no shutdown,
    // and no delete because nothing was stored.
    FakeActions actions;
    actions.downloadSucceeds = false;
    StubAU::InstallInputs in = Inputs();
    in.Flags.RequestConfirmationBeforeInstall = true;
    EXPECT_FALSE(StubAU::PerformAutoUpdate(in, actions));
    EXPECT_TRUE(actions.boxes.empty());
    EXPECT_FALSE(actions.Called("ShutDown"));
    EXPECT_FALSE(actions.Called("Delete:NewSetup.exe"));
}

// A name refused by PublishedFileName (UpdateFileName empty) or an empty
// location: nothing is asked or fetched; a refused name is logged.
TEST(PerformAutoUpdate, NothingWithoutLocationOrUsableName) {
    // A refused name records no call. Its refusal is the second log line, right after START.
    FakeActions refused;
    StubAU::InstallInputs in = Inputs();
    in.NameOfUpdateFile = "..\\Agent.exe";
    in.UpdateFileName = "";
    EXPECT_FALSE(StubAU::PerformAutoUpdate(in, refused));
    EXPECT_TRUE(refused.calls.empty());
    EXPECT_EQ(refused.logs[1], StubAU::RefusedUpdateNameLine("..\\Agent.exe"));

    FakeActions noLocation;
    in = Inputs();
    // An empty location skips the download marker -5 but still reaches the end marker -13.
    in.DownloadURL_UPDATE = "";
    EXPECT_FALSE(StubAU::PerformAutoUpdate(in, noLocation));
    EXPECT_TRUE(noLocation.calls.empty());
    EXPECT_FALSE(noLocation.Traced(" ==== PerformAutoUpdate-5 ===="));
    EXPECT_TRUE(noLocation.Traced(" ==== PerformAutoUpdate-13 ===="));
}

}  // namespace
