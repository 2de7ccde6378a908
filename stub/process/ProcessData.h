// ProcessData.h - module Process, pure part: what the launcher records about
// each top-level window of the desktop.
#pragma once

#include <cstdint>
#include <string>

// Seven "|"-delimited lists filled in step, one field per window (field i of
// every list describes the same window). Each starts as "|", the list of no
// fields. A value that holds the list's delimiter makes that one list switch
// to another delimiter (SUB::Put), so a title such as "a|b" stays one field;
// a value that leaves SUB no free delimiter is recorded as an empty field.
struct TProcessData {
    std::string processIds = "|";  // decimal
    std::string exeNames = "|";    // executable file name, empty when unknown
    std::string classNames = "|";
    std::string windows = "|";    // window handle, decimal
    std::string threadIds = "|";  // decimal
    std::string titles = "|";
    std::string visible = "|";  // "1" visible, "0" not

    // Appends one window's facts as the next field of every list.
    void Add(uint32_t processId, const std::string& exeName, const std::string& className, uint64_t window,
             uint32_t threadId, const std::string& title, bool isVisible);

    // Returns the number of windows added.
    int Count() const;

    // Returns the key=value list "exe name=process id", one field per window
    // in the order added (SUB::JoinPairs with trimming of trailing empty
    // fields); the empty text when no window was added.
    std::string NamePidPairs() const;
};
