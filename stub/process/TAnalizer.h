// TAnalizer.h - module ProcessViewer, pure part: which of a process's
// top-level windows is its main window.
//
// A program's main window is usually the window the others are owned by
// (dialogs, tool windows), and it is titled and visible. Each window scores
// 4 for every collected window whose top-most owner it is (itself included
// when it has no owner), plus 2 with a title, plus 1 when visible. A main
// window with two owned dialogs scores 4 x 3 + 2 + 1 = 15, each dialog 3.
#pragma once

#include <cstdint>
#include <vector>

class TAnalizer {
public:
    // Most windows held; later ones are ignored.
    static constexpr int kMaxWindows = 2001;

    // An analyser for the windows of one process.
    explicit TAnalizer(uint32_t processId) : processId_(processId) {}

    // Returns the process whose windows are collected.
    uint32_t ProcessId() const { return processId_; }

    // Returns the number of windows held.
    int Count() const { return static_cast<int>(windows_.size()); }

    // Holds one more window with its facts: the last window of its owner
    // chain (the window itself when it has no owner), whether its title is
    // not empty, whether it is visible. Returns false, holding nothing new,
    // when kMaxWindows are held already. Scores computed earlier are dropped.
    bool Add(uintptr_t window, uintptr_t topOwner, bool titled, bool visible);

    // Computes the score of every window held.
    void Score();

    // Returns the window at index (0-based, in the order added); 0 for an
    // index out of range.
    uintptr_t WindowAt(int index) const;
    // Returns the score of the window at index; 0 for an index out of range
    // or before Score.
    uint16_t ScoreAt(int index) const;

    // Returns the first window (in the order added) with the highest score;
    // 0 when no score is above 0 or Score has not run.
    uintptr_t MainWindow() const;

private:
    struct Facts {
        uintptr_t window;
        uintptr_t topOwner;
        bool titled;
        bool visible;
    };

    uint32_t processId_;
    std::vector<Facts> windows_;
    std::vector<uint16_t> scores_;
};
