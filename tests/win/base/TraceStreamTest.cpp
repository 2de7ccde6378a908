// The trace stream end to end: the trace stream of a program that links the
// driver reaches the viewer window in pieces of at most 128 characters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TraceTestUtil.h"
#include "base/VDebugWin.h"
#include "support/TempFolder.h"
#include "support/TestProcess.h"
#include "support/TraceCapture.h"

using namespace testsupport;
using tracetest::ContainsRun;
using tracetest::Cut;
using tracetest::Line;

namespace {

TEST(TraceStream, LongLinesReachTheViewerInPiecesOf128) {
    TraceCapture capture;
    ASSERT_TRUE(capture.Ready());
    struct Case {
        std::size_t length;
        std::vector<std::size_t> pieces;
    };
    // The pieces cover the line plus CR LF: 300+2 = 302 = 128+128+46; 126+2 = 128 fits one piece;
    // 127+2 = 129 leaves the LF alone in a second piece; 3+2 = 5.
    for (const Case& c : {Case{300, {128, 128, 46}}, Case{126, {128}}, Case{127, {128, 1}}, Case{3, {5}}}) {
        capture.Clear();
        const std::string line = Line(c.length);
        // The send is synchronous: the pieces are stored once this returns.
        VDebug::Trace() << line << VDebug::endl;
        // Cut with lengths that sum to the line length plus 2 yields exactly the pieces expected
        // in the capture, in order.
        const std::vector<std::string> expected = Cut(line + "\r\n", c.pieces);
        EXPECT_TRUE(ContainsRun(capture.Pieces(), expected)) << "line of " << c.length;
        // Joined again, the pieces give the line, even when CR and LF came apart.
        EXPECT_TRUE(ContainsRun(capture.Lines(), {line})) << "line of " << c.length;
    }
}

TEST(TraceStream, TextAndNumbersWrittenInPartsFormOneLine) {
    TraceCapture capture;
    ASSERT_TRUE(capture.Ready());
    const std::string pid = std::to_string(GetCurrentProcessId());
    // This statement has no VDebug::endl, so its text must stay pending and join the next
    // statement's text; the expected single piece proves nothing was sent early.
    VDebug::Trace() << GetCurrentProcessId() << " value=" << 42 << ' ' << -7;
    VDebug::Trace() << " end" << VDebug::endl;
    // Filtering by this process id ignores lines that other test programs trace into the same
    // capture.
    EXPECT_EQ(capture.LinesStartingWith(pid + " "), std::vector<std::string>{pid + " value=42 -7 end"});
    EXPECT_TRUE(ContainsRun(capture.Pieces(), {pid + " value=42 -7 end\r\n"}));
}

TEST(TraceStream, ProgramIsBoundBeforeItsFirstLine) {
    TraceCapture capture;
    ASSERT_TRUE(capture.Ready());
    const std::string line = "z" + Line(299);
    // "z" plus 299 letters is 300 characters, so the fixture's second line arrives as 128, 128 and
    // 44+2 = 46 characters.
    EXPECT_EQ(RunAndWait(Quote(SiblingPath("fixture_trace_writer.exe")) + " trace first-of-fixture " + line, 30000), 0);
    const std::vector<std::string> expected = {"first-of-fixture\r\n", line.substr(0, 128), line.substr(128, 128),
                                               line.substr(256) + "\r\n"};
    EXPECT_TRUE(ContainsRun(capture.Pieces(), expected));
}

TEST(TraceStream, DebugModeChoosesFileAndViewer) {
    TraceCapture capture;
    ASSERT_TRUE(capture.Ready());
    TempFolder temp;
    ASSERT_FALSE(temp.Path().empty());
    struct Case {
        int mode;
        bool file;
        bool viewer;
    };
    // Mode 0 goes to the viewer only, 1 to the file only, 2 to both and 3 to neither.
    for (const Case& c : {Case{0, false, true}, Case{1, true, false}, Case{2, true, true}, Case{3, false, false}}) {
        capture.Clear();
        const std::string file = temp.Path() + "debug" + std::to_string(c.mode) + ".txt";
        // A lone LF and a lone CR, so the file check below shows each becomes CR LF.
        const std::string first = "m" + std::to_string(c.mode) + "a\nb\rc";
        VDebug::DebugWriteTo(first, c.mode, file);
        VDebug::DebugWriteTo("d\r\n", c.mode, file);
        if (c.file) {
            // Line ends normalised; the second piece appended to the first.
            EXPECT_EQ(ReadWholeFile(file), "m" + std::to_string(c.mode) + "a\r\nb\r\nc" + "d\r\n") << "mode " << c.mode;
        } else {
            // The file must not even be created when the mode leaves the file out.
            EXPECT_FALSE(PathExists(file)) << "mode " << c.mode;
        }
        // The viewer gets the piece as given.
        EXPECT_EQ(ContainsRun(capture.Pieces(), {first, "d\r\n"}), c.viewer) << "mode " << c.mode;
    }
}

TEST(TraceStream, PiecesNoAtomCanHoldAreDroppedQuietly) {
    TraceCapture capture;
    ASSERT_TRUE(capture.Ready());
    TempFolder temp;
    const std::string file = temp.Path() + "debug.txt";
    const std::string longPiece(300, 'q');
    // 300 characters exceed what one piece can carry to the viewer, yet mode 2 still writes them
    // to the file.
    VDebug::DebugWriteTo(longPiece, 2, file);
    VDebug::DebugWriteTo("", 2, file);
    // A folder that does not exist makes the write fail; the call must return without effect.
    VDebug::DebugWriteTo("lost\r\n", 1, "Q:\\no such folder\\debug.txt");
    VDebug::DebugWriteTo("nowhere\r\n", 2, "");
    // Exactly the long piece: the empty piece added nothing, and neither failed write touched this
    // file.
    EXPECT_EQ(ReadWholeFile(file), longPiece);
    for (const std::string& piece : capture.Pieces()) {
        EXPECT_NE(piece, longPiece);
        EXPECT_NE(piece, "");
    }
    // An empty file name in mode 2 skips the file but still sends the piece to the viewer.
    EXPECT_TRUE(ContainsRun(capture.Pieces(), {"nowhere\r\n"}));
}

TEST(TraceStream, WithoutViewerTracingLeavesNoTrace) {
    TraceViewerSlot slot;  // no capture of any test exists meanwhile
    ASSERT_TRUE(slot.Held());
    // No viewer window may exist, or the trace below would have a receiver.
    ASSERT_EQ(FindWindowA(VDebug::kViewerClassName, nullptr), nullptr);
    VDebug::Trace() << GetCurrentProcessId() << " nobody listens" << VDebug::endl;
    EXPECT_EQ(VDebug::GetDebugFileName(), "C:\\ProgramData\\_vdebug.txt");
    // The fixed debug file path must still be absent after tracing.
    EXPECT_FALSE(PathExists(VDebug::GetDebugFileName())) << "the shipped debug mode writes no file";
}

}  // namespace
