// The command line, start-failure text and wait rhythm of a captured run.
#include <gtest/gtest.h>

#include "process/ExecPipe.h"

using namespace ExecPipe;

// BuildCommandLine trims the program and quotes it when it holds a blank but no quote of its own.
// It adds one space and the parameters only when there are parameters.
TEST(ExecPipeRules, QuotesProgramWithBlankUnlessItHoldsAQuote) {
    struct Case {
        const char* program;
        const char* parameters;
        const char* command;
    } cases[] = {
        {"tasklist.exe", "/FO csv", "tasklist.exe /FO csv"},
        {" C:\\My Apps\\tool.exe ", "", "\"C:\\My Apps\\tool.exe\""},
        {"C:\\My Apps\\tool.exe", "-x", "\"C:\\My Apps\\tool.exe\" -x"},
        {"\"C:\\My Apps\\tool.exe\" -q", "-x", "\"C:\\My Apps\\tool.exe\" -q -x"},
        {"C:\\Apps\\tool.exe", "", "C:\\Apps\\tool.exe"},
    };
    for (const Case& c : cases) EXPECT_EQ(BuildCommandLine(c.program, c.parameters), c.command) << c.program;
}

// StartErrorText keeps at most 256 characters of the command before " --- " and the message. A
// command of 32767 characters or more gives only the "too long" text, while 32766 is still cut to
// 256.
TEST(ExecPipeRules, StartErrorTextCutsTheCommandLine) {
    EXPECT_EQ(StartErrorText("x.exe -a", "The system cannot find the file specified."),
              "x.exe -a --- The system cannot find the file specified.");
    const std::string longCommand(300, 'c');
    EXPECT_EQ(StartErrorText(longCommand, "Err"), std::string(256, 'c') + " --- Err");
    EXPECT_EQ(StartErrorText(std::string(32766, 'c'), "Err"), std::string(256, 'c') + " --- Err");
    EXPECT_EQ(StartErrorText(std::string(32767, 'c'), "Err"), "Command line is too long");
}

// NextWaitStep keeps the step unchanged until output arrives. After that it lowers the step by 10
// per call, down to a floor of 10.
TEST(ExecPipeRules, WaitStepShrinksOnceOutputArrives) {
    EXPECT_EQ(NextWaitStep(100, false), 100);
    EXPECT_EQ(NextWaitStep(100, true), 90);
    EXPECT_EQ(NextWaitStep(20, true), 10);
    EXPECT_EQ(NextWaitStep(10, true), 10);
}
