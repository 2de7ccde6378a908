// ExtractPackage on one-part packages, run through the driver program:
// stored and compressed records, files continued over several records, the
// run command, record heads that write nothing, names that try to leave the
// target folder, a damaged zlib stream, and the agent copy.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "ExtractSupport.h"
#include "base/WinHandles.h"
#include "package/PackageHeader.h"
#include "support/FileTimes.h"
#include "support/MsgBoxRobot.h"
#include "support/TempFolder.h"

using namespace testsupport;
using namespace unpacktest;

namespace {

bool HasLine(const DriverResult& r, const std::string& line) {
    return std::find(r.trace.begin(), r.trace.end(), line) != r.trace.end();
}

bool StartsWithLine(const DriverResult& r, const std::string& prefix) {
    return std::any_of(r.trace.begin(), r.trace.end(),
                       [&prefix](const std::string& l) { return l.compare(0, prefix.size(), prefix) == 0; });
}

// The FILETIME a DOS date-time stands for (local time).
FILETIME FromDos(uint32_t dos) {
    FILETIME local = {};
    FILETIME utc = {};
    DosDateTimeToFileTime(static_cast<WORD>(dos >> 16), static_cast<WORD>(dos & 0xFFFF), &local);
    LocalFileTimeToFileTime(&local, &utc);
    return utc;
}

uint64_t Ticks(FILETIME t) { return (uint64_t{t.dwHighDateTime} << 32) | t.dwLowDateTime; }

class Extract : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(tmp_.Path().empty()); }
    std::string Dir() const { return tmp_.Path(); }
    std::string Target() const { return tmp_.Path() + "out\\target"; }
    TempFolder tmp_;
};

TEST_F(Extract, StoredAndCompressedRecordsWithTheirTimesAndRunCommand) {
    const std::string text = [] {
        std::string t;
        for (int i = 0; i < 4000; ++i) t += "line " + std::to_string(i) + "\r\n";
        return t;
    }();
    const std::string noise = Noise(30000, 7);
    for (bool compress : {true, false}) {
        SCOPED_TRACE(compress ? "compressed" : "stored");
        Stubpack::PackOptions options = LauncherOptions(Dir(), Dir() + "setup.exe");
        options.compress = compress;
        options.agentName.clear();
        AddFile(options, Dir(), "setup.exe", noise);
        AddFile(options, Dir(), "docs\\readme.txt", text);
        AddFile(options, Dir(), "empty.dat", "");
        options.runCommand = "setup.exe*/S /lang=de";
        ASSERT_EQ(Pack(options).size(), 1u);

        const std::string target = Target() + (compress ? "1" : "2");
        const DriverResult r = unpacktest::Extract(Dir() + "setup.exe", target);
        ASSERT_TRUE(r.ended);
        EXPECT_EQ(r.values.at("run"), "setup.exe*/S /lang=de");
        EXPECT_EQ(r.values.at("checksum"), "1");
        EXPECT_EQ(r.values.at("failures"), "0");
        EXPECT_EQ(r.values.at("progress"), "0:0 0:3 1 1 1");
        const auto files = FilesBelow(target);
        ASSERT_EQ(files.size(), 3u);
        EXPECT_TRUE(files.at("setup.exe") == noise);
        EXPECT_TRUE(files.at("docs\\readme.txt") == text);
        EXPECT_EQ(files.at("empty.dat"), "");
        // Every file keeps the time its source had (DOS times: 2-second steps).
        const uint64_t source = Ticks(LastWrite(options.files[1].sourcePath));
        const uint64_t written = Ticks(LastWrite(target + "\\docs\\readme.txt"));
        EXPECT_LE(source - written, 20000000u);
        EXPECT_TRUE(HasLine(r, "FileInfo.FilesCount=3"));
        EXPECT_TRUE(HasLine(r, "FileLen=" + std::to_string(ReadWholeFile(Dir() + "setup.exe").size())));
        EXPECT_TRUE(StartsWithLine(r, "UnCompressTime: "));
        EXPECT_FALSE(StartsWithLine(r, std::to_string(r.processId) + " New AU-Agent"));
    }
}

TEST_F(Extract, AFileOverSeveralRecordsIsAppendedWithOneProgressStep) {
    Stubpack::PackOptions options = LauncherOptions(Dir(), Dir() + "setup.exe");
    options.recordSize = 10000;
    const std::string big = Noise(35000, 3);
    AddFile(options, Dir(), "big.bin", big);
    AddFile(options, Dir(), "small.txt", "small");
    ASSERT_EQ(Pack(options).size(), 1u);

    const DriverResult r = unpacktest::Extract(Dir() + "setup.exe", Target());
    ASSERT_TRUE(r.ended);
    EXPECT_EQ(r.values.at("progress"), "0:0 0:2 1 1");
    const auto files = FilesBelow(Target());
    ASSERT_EQ(files.size(), 2u);
    EXPECT_TRUE(files.at("big.bin") == big);
    EXPECT_EQ(files.at("small.txt"), "small");
}

TEST_F(Extract, RunCommandAndRecordsThatWriteNothing) {
    const uint32_t dosTime = (uint32_t{2019 - 1980} << 25) | (7u << 21) | (14u << 16) | (10u << 11) | (30u << 5);
    const std::vector<std::string> records = {
        StoredRecord(Body("|a.txt|0|*note|", "A")),  // "*" outside field 0: the whole head
        StoredRecord("|nonul.txt|0|"),               // no NUL: nothing
        StoredRecord(Body("", "headless")),          // empty head: nothing
        StoredRecord(""),                            // length 0: nothing
        CompressedRecord(Body("|b.exe*x y|" + std::to_string(dosTime) + "|", "B")),
        StoredRecord(Body("|c.txt|0|", "C")),   // no mark: the command stays
        StoredRecord(Body("|c.txt|0|", "+C")),  // same name: appended
    };
    ASSERT_TRUE(WriteWholeFile(Dir() + "hand.pkg", HandPackage(records, 3)));

    const DriverResult r = unpacktest::Extract(Dir() + "hand.pkg", Target());
    ASSERT_TRUE(r.ended);
    EXPECT_EQ(r.values.at("run"), "b.exe*x y");
    EXPECT_EQ(r.values.at("checksum"), "1");
    EXPECT_EQ(r.values.at("failures"), "0");
    EXPECT_EQ(r.values.at("progress"), "0:0 0:3 1 1 1");
    const auto files = FilesBelow(Target());
    EXPECT_EQ(files, (std::map<std::string, std::string>{{"a.txt", "A"}, {"b.exe", "B"}, {"c.txt", "C+C"}}));
    EXPECT_EQ(Ticks(LastWrite(Target() + "\\b.exe")), Ticks(FromDos(dosTime)));

    // The last marked record of the package wins, a plain head keeps it.
    const std::vector<std::string> onlyHead = {StoredRecord(Body("|a.txt|0|*note|", "A"))};
    ASSERT_TRUE(WriteWholeFile(Dir() + "head.pkg", HandPackage(onlyHead, 1)));
    EXPECT_EQ(unpacktest::Extract(Dir() + "head.pkg", Target() + "2").values["run"], "|a.txt|0|*note|");
}

TEST_F(Extract, NamesThatClimbOutWriteNothingOutsideTheTarget) {
    const std::vector<std::string> names = {
        "..\\evil1.txt", "sub\\..\\..\\evil2.txt", "...\\evil3.txt", "../evil4.txt", "\\evil5.txt",
        "C:evil6.txt",   Dir() + "evil7.txt"};
    std::vector<std::string> records = {StoredRecord(Body("|good.txt|0|", "good"))};
    for (const std::string& name : names) records.push_back(StoredRecord(Body("|" + name + "|0|", "evil")));
    records.push_back(StoredRecord(Body("|sub/inner.txt|0|", "inner")));
    ASSERT_TRUE(WriteWholeFile(Dir() + "climb.pkg", HandPackage(records, static_cast<int>(records.size()))));

    DriverRun run(Dir() + "climb.pkg", Target());
    MsgBoxRobot robot;
    ASSERT_TRUE(robot.Attach(20000, run.Id()));  // only the first failure is shown
    robot.Sync();
    EXPECT_EQ(robot.Caption(), "Error");
    EXPECT_NE(robot.Text().find("Unable to save Extracted File!"), std::string::npos) << robot.Text();
    EXPECT_NE(robot.Text().find("evil1.txt"), std::string::npos);
    EXPECT_NE(robot.Text().find("Data Size: \t4 Bytes"), std::string::npos) << robot.Text();
    EXPECT_TRUE(robot.Click("&OK"));
    const DriverResult r = run.Finish();
    ASSERT_TRUE(r.ended);
    EXPECT_EQ(r.values.at("failures"), std::to_string(names.size()));
    EXPECT_EQ(FilesBelow(Target()),
              (std::map<std::string, std::string>{{"good.txt", "good"}, {"sub\\inner.txt", "inner"}}));
    for (const char* evil : {"evil1.txt", "evil2.txt", "evil3.txt", "evil4.txt", "evil6.txt", "evil7.txt"}) {
        EXPECT_FALSE(PathExists(Dir() + evil)) << evil;
        EXPECT_FALSE(PathExists(Dir() + "out\\" + evil)) << evil;
        EXPECT_FALSE(PathExists(evil)) << evil;
    }
    EXPECT_FALSE(PathExists("C:\\evil5.txt"));
}

TEST_F(Extract, ADamagedStreamIsShownAndEndsLikeADeclinedDisk) {
    std::string damaged = CompressedRecord(Body("|second.bin|0|", Noise(20000, 5)));
    damaged[damaged.size() - 3] = static_cast<char>(damaged[damaged.size() - 3] ^ 0x5A);
    const std::vector<std::string> records = {StoredRecord(Body("|first.exe*go|0|", "one")), damaged,
                                              StoredRecord(Body("|third.txt|0|", "three"))};
    ASSERT_TRUE(WriteWholeFile(Dir() + "bad.pkg", HandPackage(records, 3)));

    DriverRun run(Dir() + "bad.pkg", Target());
    MsgBoxRobot robot;
    ASSERT_TRUE(robot.Attach(20000, run.Id()));
    robot.Sync();
    EXPECT_EQ(robot.Caption(), "Fehler");  // the package's own "Error" text
    EXPECT_NE(robot.Text().find("second.bin"), std::string::npos) << robot.Text();
    EXPECT_NE(robot.Text().find("zlib: data error"), std::string::npos) << robot.Text();
    EXPECT_TRUE(robot.Click("&OK"));
    const DriverResult r = run.Finish();
    ASSERT_TRUE(r.ended);
    EXPECT_EQ(r.values.at("run"), "");
    EXPECT_EQ(r.values.at("checksum"), "1");
    EXPECT_EQ(FilesBelow(Target()), (std::map<std::string, std::string>{{"first.exe", "one"}}));
}

TEST_F(Extract, DeviceNamesAreRefusedAndShownOnce) {
    const std::vector<std::string> names = {"NUL",      "COM1",      "CON.txt", "AUX\\x", "LPT1.log", "nul.",
                                            "Con .log", "docs\\prn", "conout$", "aux/y",  "COM\xB9"};
    std::vector<std::string> records = {StoredRecord(Body("|good.txt|0|", "good"))};
    for (const std::string& name : names) records.push_back(StoredRecord(Body("|" + name + "|0|", "device")));
    records.push_back(StoredRecord(Body("|docs\\inner.txt|0|", "inner")));
    ASSERT_TRUE(WriteWholeFile(Dir() + "devices.pkg", HandPackage(records, static_cast<int>(records.size()))));

    DriverRun run(Dir() + "devices.pkg", Target());
    MsgBoxRobot robot;
    ASSERT_TRUE(robot.Attach(20000, run.Id()));  // only the first failure is shown
    robot.Sync();
    EXPECT_NE(robot.Text().find("Unable to save Extracted File!"), std::string::npos) << robot.Text();
    EXPECT_NE(robot.Text().find(Target() + "\\NUL"), std::string::npos) << robot.Text();
    EXPECT_TRUE(robot.Click("&OK"));
    const DriverResult r = run.Finish();
    ASSERT_TRUE(r.ended);
    EXPECT_EQ(r.values.at("failures"), std::to_string(names.size()));
    EXPECT_EQ(FilesBelow(Target()),
              (std::map<std::string, std::string>{{"good.txt", "good"}, {"docs\\inner.txt", "inner"}}));
    // No folder made for a device name either (a path of one "exists" as a
    // device, so the folder is listed).
    std::vector<std::string> entries;
    WIN32_FIND_DATAA data;
    WinHandles::UniqueFind find(FindFirstFileA((Target() + "\\*").c_str(), &data));
    ASSERT_TRUE(find);
    do {
        const std::string name = data.cFileName;
        if (name != "." && name != "..") entries.push_back(name);
    } while (FindNextFileA(find.Get(), &data));
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"docs", "good.txt"}));
}

// A record that cannot be taken apart: shown with its reason, and the
// extraction ends there as after a declined disk.
struct DamagedRecordCase {
    const char* name;
    std::string record;
    const char* reason;
};

void PrintTo(const DamagedRecordCase& c, std::ostream* os) { *os << c.name; }

class DamagedRecord : public Extract, public ::testing::WithParamInterface<DamagedRecordCase> {};

TEST_P(DamagedRecord, IsShownWithItsReasonAndNothingRuns) {
    const DamagedRecordCase& c = GetParam();
    const std::vector<std::string> records = {StoredRecord(Body("|first.exe*go|0|", "one")), c.record,
                                              StoredRecord(Body("|third.txt|0|", "three"))};
    ASSERT_TRUE(WriteWholeFile(Dir() + "bad.pkg", HandPackage(records, 3)));

    DriverRun run(Dir() + "bad.pkg", Target());
    MsgBoxRobot robot;
    ASSERT_TRUE(robot.Attach(20000, run.Id()));
    robot.Sync();
    EXPECT_EQ(robot.Caption(), "Fehler");
    EXPECT_NE(robot.Text().find("Unable to decompress Packaged File!"), std::string::npos) << robot.Text();
    EXPECT_NE(robot.Text().find(c.reason), std::string::npos) << robot.Text();
    EXPECT_TRUE(robot.Click("&OK"));
    const DriverResult r = run.Finish();
    ASSERT_TRUE(r.ended);
    EXPECT_EQ(r.values.at("run"), "");
    EXPECT_EQ(r.values.at("checksum"), "1");
    EXPECT_EQ(FilesBelow(Target()), (std::map<std::string, std::string>{{"first.exe", "one"}}));
}

const char kLongHead[] = "zlib: data error (record head longer than 32768 bytes)";

INSTANTIATE_TEST_SUITE_P(
    Extract, DamagedRecord,
    ::testing::Values(
        DamagedRecordCase{"StoredHeadOverTheLimit",
                          StoredRecord(Body("|" + std::string(40000, 'n') + "|0|", "content")), kLongHead},
        DamagedRecordCase{"CompressedHeadOverTheLimit",
                          CompressedRecord(Body("|" + std::string(40000, 'n') + "|0|", "content")), kLongHead},
        DamagedRecordCase{"CompressedBodyWithoutNul", CompressedRecord(std::string(1u << 20, 'h')), kLongHead}),
    [](const ::testing::TestParamInfo<DamagedRecordCase>& info) { return std::string(info.param.name); });

TEST_F(Extract, ATinyLastRecordBehindTheShortestHeaderIsWritten) {
    for (int headerLength : {24, 62, 74}) {
        SCOPED_TRACE("header length " + std::to_string(headerLength));
        const std::string out = Dir() + "short" + std::to_string(headerLength) + ".exe";
        Stubpack::PackOptions options = LauncherOptions(Dir(), out);
        options.agentName.clear();
        options.headerLength = headerLength;
        AddFile(options, Dir(), "setup.exe", Noise(3000, 9));
        AddFile(options, Dir(), "e", "");
        AddFile(options, Dir(), "z", "x");
        options.runCommand = "setup.exe";
        ASSERT_EQ(Pack(options).size(), 1u);

        const std::string target = Target() + std::to_string(headerLength);
        const DriverResult r = unpacktest::Extract(out, target);
        ASSERT_TRUE(r.ended);
        EXPECT_EQ(r.values.at("checksum"), "1");
        EXPECT_EQ(r.values.at("failures"), "0");
        EXPECT_EQ(r.values.at("progress"), "0:0 0:3 1 1 1");
        EXPECT_EQ(FilesBelow(target),
                  (std::map<std::string, std::string>{{"setup.exe", Noise(3000, 9)}, {"e", ""}, {"z", "x"}}));
    }
}

TEST_F(Extract, ASignedLauncherIsExtractedUpToItsPackageEnd) {
    // Signing rewrites fields of the PE header (its checksum, the
    // certificate table) and appends the signature after the package.
    const std::string signature = Noise(6000, 11);
    ASSERT_TRUE(WriteWholeFile(Dir() + "signature.bin", signature));
    Stubpack::PackOptions options = LauncherOptions(Dir(), Dir() + "signed.exe");
    options.trailingPath = Dir() + "signature.bin";
    AddFile(options, Dir(), "setup.exe", Noise(20000, 12));
    AddFile(options, Dir(), "last.txt", "L");
    options.runCommand = "setup.exe*/signed";
    ASSERT_EQ(Pack(options).size(), 1u);
    std::string launcher = ReadWholeFile(Dir() + "signed.exe");
    const std::string unsigned_ = launcher.substr(0, launcher.size() - signature.size());
    launcher.replace(344, 4, "SIGN");  // the PE checksum field
    launcher.replace(408, 8, "CERTDIR!");
    ASSERT_TRUE(WriteWholeFile(Dir() + "signed.exe", launcher));

    const DriverResult r = unpacktest::Extract(Dir() + "signed.exe", Target(), {"agent=agent.exe"});
    ASSERT_TRUE(r.ended);
    EXPECT_EQ(r.values.at("checksum"), "1");
    EXPECT_EQ(r.values.at("run"), "setup.exe*/signed");
    EXPECT_EQ(r.values.at("failures"), "0");
    EXPECT_TRUE(HasLine(r, "FileLen=" + std::to_string(unsigned_.size())));
    auto files = FilesBelow(Target());
    ASSERT_EQ(files.count("agent.exe"), 1u);
    const std::string agent = files["agent.exe"];
    files.erase("agent.exe");
    EXPECT_EQ(files, (std::map<std::string, std::string>{{"setup.exe", Noise(20000, 12)}, {"last.txt", "L"}}));
    // The agent copy carries the signed image up to its texts, never the
    // signature.
    EXPECT_EQ(agent.compare(344, 4, "SIGN"), 0);
    EXPECT_EQ(agent.find(signature.substr(0, 64)), std::string::npos);
}

TEST_F(Extract, AnUncreatableTargetIsShownAndEveryWriteFails) {
    ASSERT_TRUE(WriteWholeFile(Dir() + "blocker", "a file where a folder should be"));
    const std::vector<std::string> records = {StoredRecord(Body("|a.txt|0|", "A")),
                                              StoredRecord(Body("|b.txt|0|", "B"))};
    ASSERT_TRUE(WriteWholeFile(Dir() + "p.pkg", HandPackage(records, 2)));

    DriverRun run(Dir() + "p.pkg", Dir() + "blocker\\target");
    MsgBoxRobot folderBox;
    ASSERT_TRUE(folderBox.Attach(20000, run.Id()));
    folderBox.Sync();
    EXPECT_NE(folderBox.Text().find("Unable to create Directory!"), std::string::npos) << folderBox.Text();
    EXPECT_TRUE(folderBox.Click("&OK"));
    ASSERT_TRUE(folderBox.WaitClosed(5000));
    MsgBoxRobot writeBox;
    ASSERT_TRUE(writeBox.Attach(20000, run.Id()));
    writeBox.Sync();
    EXPECT_NE(writeBox.Text().find("Unable to save Extracted File!"), std::string::npos) << writeBox.Text();
    EXPECT_TRUE(writeBox.Click("&OK"));
    const DriverResult r = run.Finish();
    ASSERT_TRUE(r.ended);
    EXPECT_EQ(r.values.at("failures"), "2");
}

TEST_F(Extract, AMissingFirstPartExtractsNothingAndFailsTheCheck) {
    const DriverResult r = unpacktest::Extract(Dir() + "absent.exe", Target());
    ASSERT_TRUE(r.ended);
    EXPECT_EQ(r.values.at("run"), "");
    EXPECT_EQ(r.values.at("checksum"), "0");
    EXPECT_EQ(r.values.at("progress"), "0:0");
    EXPECT_FALSE(PathExists(Target()));
    EXPECT_TRUE(StartsWithLine(r, "UnCompressTime: "));
}

// Files put in the target before the extraction - the setup program, the
// agent copy - are never written into: each is a failed write, shown once,
// and keeps the planted bytes; files nobody planted are written as ever.
TEST_F(Extract, FilesAlreadyThereAreFailedWritesNeverAppendedTo) {
    Stubpack::PackOptions options = LauncherOptions(Dir(), Dir() + "setup.exe");
    options.recordSize = 10000;
    const std::string genuine = Noise(25000, 4);
    AddFile(options, Dir(), "setup.exe", genuine);
    AddFile(options, Dir(), "readme.txt", "read me");
    options.runCommand = "setup.exe";
    ASSERT_EQ(Pack(options).size(), 1u);
    ASSERT_TRUE(CreateDirectoryA((Dir() + "out").c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA(Target().c_str(), nullptr));
    ASSERT_TRUE(WriteWholeFile(Target() + "\\setup.exe", "planted setup"));
    ASSERT_TRUE(WriteWholeFile(Target() + "\\agent.exe", "planted agent"));

    DriverRun run(Dir() + "setup.exe", Target(), {"agent=agent.exe"});
    MsgBoxRobot robot;
    ASSERT_TRUE(robot.Attach(20000, run.Id()));  // only the first failure is shown
    robot.Sync();
    EXPECT_NE(robot.Text().find("Unable to save Extracted File!"), std::string::npos) << robot.Text();
    EXPECT_NE(robot.Text().find(Target() + "\\setup.exe"), std::string::npos) << robot.Text();
    EXPECT_TRUE(robot.Click("&OK"));
    const DriverResult r = run.Finish();
    ASSERT_TRUE(r.ended);
    // Each of the three records of setup.exe, and the agent copy.
    EXPECT_EQ(r.values.at("failures"), "4");
    const auto files = FilesBelow(Target());
    EXPECT_EQ(files.at("setup.exe"), "planted setup");
    EXPECT_EQ(files.at("agent.exe"), "planted agent");
    EXPECT_EQ(files.at("readme.txt"), "read me");
}

// The agent copy: the launcher and the package's texts, without the files.
struct AgentCase {
    const char* out;
    bool spanned;
    const char* agentName;
    bool copied;
};

void PrintTo(const AgentCase& c, std::ostream* os) {
    *os << c.out << (c.spanned ? " spanned" : "") << " agent=\"" << c.agentName << "\"";
}

class AgentCopy : public Extract, public ::testing::WithParamInterface<AgentCase> {};

TEST_P(AgentCopy, IsMadeOnlyFromAnExeFirstPart) {
    const AgentCase& c = GetParam();
    Stubpack::PackOptions options = LauncherOptions(Dir(), Dir() + c.out);
    options.spanned = c.spanned;
    AddFile(options, Dir(), "setup.exe", Noise(5000, 1));
    const std::vector<std::string> written = Pack(options);
    ASSERT_FALSE(written.empty());
    const std::string first = c.spanned ? written[1] : written[0];

    const DriverResult r = unpacktest::Extract(first, Target(), {std::string("agent=") + c.agentName});
    ASSERT_TRUE(r.ended);
    const std::string agent = Target() + "\\agent.exe";
    EXPECT_EQ(PathExists(agent), c.copied);
    EXPECT_EQ(HasLine(r, std::to_string(r.processId) + " New AU-Agent: " + agent), c.copied);
    if (!c.copied) return;

    // Expected: the first part up to the end of its info strings, offset 252
    // cleared, then the header marked as the agent's.
    const std::string package = ReadWholeFile(first);
    ByteSource source = ByteSource::FromMemory(package);
    PackageHeader header = PackageHeader::Read(source);
    int64_t infoEnd = header.InfoOffset();
    for (int i = 0; i < header.InfoCount(); ++i) {
        uint32_t length = 0;
        ASSERT_TRUE(source.ReadU32(infoEnd, length));
        infoEnd += 4 + length;
    }
    std::string expected = package.substr(0, static_cast<size_t>(infoEnd));
    expected.replace(252, 4, std::string(4, '\0'));
    header.SetThisIs_AutoUpdateProg(true);
    header.SetHeaderLength(74);
    expected.append(reinterpret_cast<const char*>(header.bytes().data()), 74);
    EXPECT_TRUE(ReadWholeFile(agent) == expected);
    EXPECT_LE(Ticks(LastWrite(first)) - Ticks(LastWrite(agent)), 20000000u);
    EXPECT_EQ(FilesBelow(Target()).size(), 2u);  // setup.exe and the agent
}

std::string AgentCaseName(const ::testing::TestParamInfo<AgentCase>& info) {
    static const char* const names[] = {"ExeWithFolderInName", "SpannedExe001", "NotAnExe", "NoAgentName"};
    return names[info.index];
}

INSTANTIATE_TEST_SUITE_P(Extract, AgentCopy,
                         ::testing::Values(AgentCase{"setup.exe", false, "upd\\agent.exe", true},
                                           AgentCase{"SETUP.EXE", true, "agent.exe", true},
                                           AgentCase{"setup.dat", false, "agent.exe", false},
                                           AgentCase{"setup.exe", false, "", false}),
                         AgentCaseName);

}  // namespace
