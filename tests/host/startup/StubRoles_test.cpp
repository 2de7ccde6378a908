// The role of a launcher start, decided from its facts, and the window class
// names through which copies find each other.
#include <gtest/gtest.h>

#include <cctype>

#include "startup/StubRoles.h"

using StubWin::Role;
using StubWin::RoleFacts;

namespace {

RoleFacts Facts(bool agent, bool spanned, int64_t level, const std::string& own, const std::string& agentName) {
    RoleFacts f;
    f.autoUpdateProg = agent;
    f.spannedMedia = spanned;
    f.spanLevel = level;
    f.ownName = own;
    f.agentName = agentName;
    return f;
}

TEST(StubRoles, RoleTable) {
    struct Case {
        RoleFacts facts;
        Role role;
        bool plain;
        bool transient;
    };
    const Case cases[] = {
        // A plain setup file.
        {Facts(false, false, 1, "setup.exe", ""), Role::SetupLauncher, false, false},
        // An agent name alone (a setup that installs an agent) is no agent.
        {Facts(false, false, 1, "appupd.exe", "appupd.exe"), Role::SetupLauncher, false, false},
        {Facts(false, false, 1, "X_appupd.exe", "appupd.exe"), Role::SetupLauncher, false, false},
        // The first medium of a spanned package, and its relaunch copy.
        {Facts(false, true, 1, "setup.exe", ""), Role::SpannedMediaStart, false, false},
        {Facts(false, true, 2, "Y_setup.exe", ""), Role::SetupLauncher, false, false},
        {Facts(false, false, 2, "Y_setup.exe", ""), Role::SetupLauncher, false, false},
        // Span level 3 is no first medium either.
        {Facts(false, true, 3, "setup.exe", ""), Role::SetupLauncher, false, false},
        // The installed agent and its transient copy: trimmed, any case.
        {Facts(true, false, 1, "appupd.exe", "appupd.exe"), Role::InstalledAgent, true, false},
        {Facts(true, false, 1, "APPUPD.EXE", " appupd.exe "), Role::InstalledAgent, true, false},
        {Facts(true, false, 1, "X_appupd.exe", "appupd.exe"), Role::TransientAgent, false, true},
        {Facts(true, false, 1, "x_AppUpd.exe", " appupd.exe"), Role::TransientAgent, false, true},
        // The agent roles come before the spanned-media start.
        {Facts(true, true, 1, "appupd.exe", "appupd.exe"), Role::InstalledAgent, true, false},
        {Facts(true, true, 1, "X_appupd.exe", "appupd.exe"), Role::TransientAgent, false, true},
        // An agent file under another name runs the window like a setup.
        {Facts(true, false, 1, "renamed.exe", "appupd.exe"), Role::SetupLauncher, false, false},
        {Facts(true, false, 1, "Y_appupd.exe", "appupd.exe"), Role::SetupLauncher, false, false},
        // No agent name: no file name can be the agent.
        {Facts(true, false, 1, "setup.exe", ""), Role::SetupLauncher, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.facts.ownName + " / " + c.facts.agentName + " agent=" + std::to_string(c.facts.autoUpdateProg) +
                     " spanned=" + std::to_string(c.facts.spannedMedia) +
                     " level=" + std::to_string(c.facts.spanLevel));
        EXPECT_EQ(StubWin::ChooseRole(c.facts), c.role);
        EXPECT_EQ(StubWin::IsPlainAgent(c.facts), c.plain);
        EXPECT_EQ(StubWin::IsTransientAgent(c.facts), c.transient);
    }
}

TEST(StubRoles, SpanLevelFromTheCommandTail) {
    EXPECT_EQ(StubWin::SpanLevelIn(""), 1);
    EXPECT_EQ(StubWin::SpanLevelIn("/hide"), 1);
    EXPECT_EQ(StubWin::SpanLevelIn("/SpanCdLvl=two"), 1);
    EXPECT_EQ(StubWin::SpanLevelIn("/SpanCdLvl="), 1);
    EXPECT_EQ(StubWin::SpanLevelIn("/x=1 /spancdlvl=2 /SpanDiskFName1=\"D:\\a b\\setup.exe.001\""), 2);
    EXPECT_EQ(StubWin::SpanLevelIn("/SpanCdLvl=1"), 1);
}

TEST(StubRoles, OnlyTheRelaunchLevelDeletesItself) {
    EXPECT_FALSE(StubWin::DeletesItselfAndFolder(1));
    EXPECT_TRUE(StubWin::DeletesItselfAndFolder(2));
    EXPECT_FALSE(StubWin::DeletesItselfAndFolder(3));
}

TEST(StubRoles, WindowClassNames) {
    // A setup file's class is its path: a second start of the same file finds it.
    EXPECT_EQ(StubWin::MainWindowClassFor(false, "C:\\Disk 1\\setup.exe"), "C:\\Disk 1\\setup.exe");
    // The agent's class drops only the last extension.
    EXPECT_EQ(StubWin::MainWindowClassFor(true, "C:\\App\\X_appupd.exe"), ".AutoUpdate.X_appupd");
    EXPECT_EQ(StubWin::MainWindowClassFor(true, "C:\\App\\app.upd.exe"), ".AutoUpdate.app.upd");
    // What X_ExeIsRunning looks for is what the transient copy registers.
    EXPECT_EQ(StubWin::TransientWindowClassFor("appupd.exe"), ".AutoUpdate.X_appupd");
    EXPECT_EQ(StubWin::TransientWindowClassFor("appupd.exe"),
              StubWin::MainWindowClassFor(true, "D:\\Other\\X_appupd.exe"));
}

TEST(StubRoles, WindowClassFitsTheSystemLimit) {
    const std::string folder = "C:\\" + std::string(200, 'd') + "\\";
    const struct {
        std::string path;
        bool kept;
    } cases[] = {
        {"C:\\a\\setup.exe", true},
        {std::string("C:\\") + std::string(255 - 13, 'x') + "\\setup.exe", true},  // 255: fits
        {std::string("C:\\") + std::string(256 - 13, 'x') + "\\setup.exe", false},
        {folder + std::string(100, 'f') + "\\setup.exe", false},
        {folder + std::string(1000, 'f') + "\\setup.exe", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.size());
        const std::string cls = StubWin::MainWindowClassFor(false, c.path);
        EXPECT_LE(cls.size(), StubWin::kMaxWindowClassLength);
        if (c.kept) {
            EXPECT_EQ(cls, c.path);
            continue;
        }
        // Stable (also across case) for a second start, readable by its end.
        EXPECT_EQ(cls.size(), StubWin::kMaxWindowClassLength);
        EXPECT_EQ(cls, StubWin::MainWindowClassFor(false, c.path));
        std::string upper = c.path;
        for (char& ch : upper) ch = static_cast<char>(toupper(static_cast<unsigned char>(ch)));
        // Window classes are found without regard to case.
        std::string fromUpper = StubWin::FittingWindowClass(upper);
        for (char& ch : fromUpper) ch = static_cast<char>(tolower(static_cast<unsigned char>(ch)));
        std::string lower = cls;
        for (char& ch : lower) ch = static_cast<char>(tolower(static_cast<unsigned char>(ch)));
        EXPECT_EQ(fromUpper, lower);
        EXPECT_EQ(cls.substr(cls.size() - 10), "\\setup.exe");
        EXPECT_EQ(cls[0], '~');
    }
    // Long paths that differ only before their last 237 characters get
    // different classes.
    const std::string tail = "\\" + std::string(240, 't') + "\\setup.exe";
    EXPECT_NE(StubWin::MainWindowClassFor(false, "C:\\one" + tail),
              StubWin::MainWindowClassFor(false, "C:\\two" + tail));
    // A long agent name is shortened the same way on both sides.
    const std::string agent = std::string(260, 'a') + ".exe";
    EXPECT_EQ(StubWin::TransientWindowClassFor(agent), StubWin::MainWindowClassFor(true, "D:\\X_" + agent));
    EXPECT_LE(StubWin::TransientWindowClassFor(agent).size(), StubWin::kMaxWindowClassLength);
}

}  // namespace
