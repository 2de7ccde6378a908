/*
 * Helpers for starting a program: its command line, the text shown when it cannot start, and a
 * polling wait that shrinks while output arrives.
 */
#include "process/ExecPipe.h"

#include "base/UtilsText.h"

namespace ExecPipe {

std::string BuildCommandLine(const std::string& program, const std::string& parameters) {
    std::string command = program;
    // Quotes a program path containing spaces, unless it already holds a quote.
    if (program.find(' ') != std::string::npos && program.find('"') == std::string::npos) {
        command = "\"" + Utils::Trim(program) + "\"";
    }
    if (!parameters.empty()) command += " " + parameters;
    return command;
}

std::string StartErrorText(const std::string& commandLine, const std::string& systemText) {
    if (commandLine.size() > kMaxCommandLine) return "Command line is too long";
    return commandLine.substr(0, kErrorCommandChars) + " --- " + systemText;
}

int NextWaitStep(int step, bool outputArrived) {
    // Shortens the step only while output arrives and the step is still above kSmallestWaitStep.
    return outputArrived && step > kSmallestWaitStep ? step - kSmallestWaitStep : step;
}

}  // namespace ExecPipe
