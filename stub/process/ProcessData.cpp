#include "process/ProcessData.h"

#include "base/VSUB.h"

namespace {

std::string Append(const std::string& list, const std::string& value) {
    const int index = SUB::Count(list);
    std::string result = SUB::Put(list, index, value);
    // A value that holds every delimiter SUB can choose is refused; an empty
    // field in its place keeps the seven lists in step.
    if (SUB::Count(result) <= index) result = SUB::Put(list, index, "");
    return result;
}

}  // namespace

void TProcessData::Add(uint32_t processId, const std::string& exeName, const std::string& className, uint64_t window,
                       uint32_t threadId, const std::string& title, bool isVisible) {
    processIds = Append(processIds, std::to_string(processId));
    exeNames = Append(exeNames, exeName);
    classNames = Append(classNames, className);
    windows = Append(windows, std::to_string(window));
    threadIds = Append(threadIds, std::to_string(threadId));
    titles = Append(titles, title);
    visible = Append(visible, isVisible ? "1" : "0");
}

int TProcessData::Count() const { return SUB::Count(processIds); }

std::string TProcessData::NamePidPairs() const { return SUB::JoinPairs(exeNames, processIds, true); }
