// Scoring the top-level windows of a process to find its main window.
#include <gtest/gtest.h>

#include "process/TAnalizer.h"

TEST(TAnalizer, MainWindowWithTwoDialogsWins) {
    TAnalizer a(77);
    EXPECT_EQ(a.ProcessId(), 77u);
    // Enumeration order puts the dialogs first, as the system does for the
    // windows in front.
    a.Add(2, 1, true, true);
    a.Add(3, 1, true, true);
    a.Add(1, 1, true, true);
    a.Score();
    EXPECT_EQ(a.ScoreAt(0), 3);
    EXPECT_EQ(a.ScoreAt(1), 3);
    EXPECT_EQ(a.ScoreAt(2), 15);
    EXPECT_EQ(a.MainWindow(), 1u);
}

TEST(TAnalizer, ScoresFromWindowFacts) {
    struct Case {
        const char* what;
        bool titled, visible;
        uint16_t score;
    } cases[] = {
        {"bare", false, false, 4}, {"titled", true, false, 6}, {"visible", false, true, 5}, {"both", true, true, 7}};
    for (const Case& c : cases) {
        TAnalizer a(1);
        a.Add(10, 10, c.titled, c.visible);
        a.Score();
        EXPECT_EQ(a.ScoreAt(0), c.score) << c.what;
    }
}

TEST(TAnalizer, NothingWhenOnlyHiddenUntitledWindowsOwnedElsewhere) {
    TAnalizer a(1);
    a.Add(5, 900, false, false);  // top-most owner belongs to another process
    a.Add(6, 901, false, false);
    a.Score();
    EXPECT_EQ(a.ScoreAt(0), 0);
    EXPECT_EQ(a.MainWindow(), 0u);
    EXPECT_EQ(TAnalizer(1).MainWindow(), 0u);
}

TEST(TAnalizer, FirstOfEqualScoresAndNoScoresBeforeScoring) {
    TAnalizer a(1);
    a.Add(8, 8, true, true);
    a.Add(9, 9, true, true);
    EXPECT_EQ(a.MainWindow(), 0u);  // not scored yet
    a.Score();
    EXPECT_EQ(a.MainWindow(), 8u);
    a.Add(10, 10, true, true);
    EXPECT_EQ(a.ScoreAt(0), 0);  // adding drops the old scores
    EXPECT_EQ(a.WindowAt(2), 10u);
    EXPECT_EQ(a.WindowAt(3), 0u);
}

TEST(TAnalizer, HoldsAtMost2001Windows) {
    TAnalizer a(1);
    for (int i = 0; i < TAnalizer::kMaxWindows; ++i) ASSERT_TRUE(a.Add(static_cast<uintptr_t>(i + 1), 1, false, false));
    EXPECT_FALSE(a.Add(99999, 99999, true, true));
    EXPECT_EQ(a.Count(), 2001);
    a.Score();
    EXPECT_EQ(a.ScoreAt(0), 2001 * 4);  // every window's top-most owner is window 1
    EXPECT_EQ(a.MainWindow(), 1u);
}
