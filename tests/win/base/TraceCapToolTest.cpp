// The tracecap tool: it is the viewer while it runs, appends the pieces to
// its file exactly as they arrive, and lists the lines in its window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TraceTestUtil.h"
#include "support/TempFolder.h"
#include "support/TestProcess.h"
#include "support/TestWindows.h"
#include "support/TraceCapture.h"

using namespace testsupport;
using tracetest::Line;

namespace {

const char kViewerClass[] = ".VDebug.";

std::string Writer(const std::string& lines) {
    return Quote(SiblingPath("fixture_trace_writer.exe")) + " trace " + lines;
}

// The list box of the tool's window; nullptr when there is none.
HWND ListOf(HWND window) {
    for (HWND child : ChildWindows(window)) {
        if (WindowClass(child) == "ListBox") return child;
    }
    return nullptr;
}

// The list box items. Read through the wide message: Wine hands the narrow
// one's text back in wide characters when the list belongs to another
// process. The traced texts are ASCII.
std::vector<std::string> ListItems(HWND list) {
    std::vector<std::string> items;
    const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
        if (length < 0) break;
        std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
        const LRESULT got = SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&text[0]));
        items.emplace_back(text.begin(), text.begin() + (got > 0 ? got : 0));
    }
    return items;
}

TEST(TraceCapTool, AppendsEveryPieceToItsFileAsItArrived) {
    TraceViewerSlot slot;
    ASSERT_TRUE(slot.Held());
    TempFolder temp;
    const std::string file = temp.Path() + "trace file.txt";
    ASSERT_TRUE(WriteWholeFile(file, "old\r\n"));

    ChildProcess tool;
    ASSERT_TRUE(tool.Start(Quote(SiblingPath("tracecap.exe")) + " " + Quote(file), "", SW_HIDE));
    HWND window = WaitForWindow(kViewerClass, "", 10000, tool.Id());
    ASSERT_NE(window, nullptr);
    const std::string line = "t" + Line(299);
    EXPECT_EQ(RunAndWait(Writer("hello-tracecap " + line), 30000), 0);
    PostMessageA(window, WM_CLOSE, 0, 0);
    DWORD code = 99;
    ASSERT_TRUE(tool.Wait(10000, &code));
    EXPECT_EQ(code, 0u);

    const std::string content = ReadWholeFile(file);
    EXPECT_EQ(content.compare(0, 5, "old\r\n"), 0) << content;
    EXPECT_NE(content.find("hello-tracecap\r\n" + line + "\r\n"), std::string::npos) << content;
}

TEST(TraceCapTool, ListsTheLinesItReceives) {
    TraceViewerSlot slot;
    ASSERT_TRUE(slot.Held());
    ChildProcess tool;
    ASSERT_TRUE(tool.Start(Quote(SiblingPath("tracecap.exe")), "", SW_HIDE));
    HWND window = WaitForWindow(kViewerClass, "", 10000, tool.Id());
    ASSERT_NE(window, nullptr);
    HWND list = ListOf(window);
    ASSERT_NE(list, nullptr);
    const std::string line = "l" + Line(199);
    EXPECT_EQ(RunAndWait(Writer("alpha-tracecap " + line), 30000), 0);

    EXPECT_TRUE(tracetest::ContainsRun(ListItems(list), {"alpha-tracecap", line}));
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(tool.Wait(10000));
}

}  // namespace
