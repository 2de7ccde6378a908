// The one decision on a record's file name: what may be written below the
// target folder, and why the rest is refused.
#include "package/RecordName.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using UnPack::RecordNameVerdict;

struct NameCase {
    std::string name;
    RecordNameVerdict verdict;
};

TEST(RecordName, EveryNameGetsItsVerdict) {
    const NameCase cases[] = {
        // Inside the target folder.
        {"setup.exe", RecordNameVerdict::kAccepted},
        {"data\\big.bin", RecordNameVerdict::kAccepted},
        {"data/big.bin", RecordNameVerdict::kAccepted},
        {"a..b.txt", RecordNameVerdict::kAccepted},
        {"..a", RecordNameVerdict::kAccepted},
        {".hidden", RecordNameVerdict::kAccepted},
        {"readme.txt.", RecordNameVerdict::kAccepted},  // Windows drops the dot: still inside
        {"Program Files\\x y.txt", RecordNameVerdict::kAccepted},
        {"COM10", RecordNameVerdict::kAccepted},
        {"LPT10.log", RecordNameVerdict::kAccepted},
        {"NULL", RecordNameVerdict::kAccepted},
        {"CONSOLE.txt", RecordNameVerdict::kAccepted},
        {"AUXILIARY\\x", RecordNameVerdict::kAccepted},
        {"my.con", RecordNameVerdict::kAccepted},
        {"xCON", RecordNameVerdict::kAccepted},
        {"COM", RecordNameVerdict::kAccepted},
        {"\xC4rger.txt", RecordNameVerdict::kAccepted},  // code page letters are fine
        // Empty, absolute, drives, UNC and device paths, streams.
        {"", RecordNameVerdict::kEmpty},
        {"\\Windows\\evil.exe", RecordNameVerdict::kAbsolute},
        {"/etc/evil", RecordNameVerdict::kAbsolute},
        {"\\\\server\\share\\evil.exe", RecordNameVerdict::kAbsolute},
        {"//server/share/evil.exe", RecordNameVerdict::kAbsolute},
        {"\\\\?\\C:\\evil.exe", RecordNameVerdict::kAbsolute},
        {"\\\\.\\PhysicalDrive0", RecordNameVerdict::kAbsolute},
        {"C:\\evil.exe", RecordNameVerdict::kColon},
        {"C:evil.exe", RecordNameVerdict::kColon},
        {"a.txt:stream", RecordNameVerdict::kColon},
        {"a.txt::$DATA", RecordNameVerdict::kColon},
        {"dir\\a:b", RecordNameVerdict::kColon},
        // Characters no file name holds.
        {"a?.txt", RecordNameVerdict::kForbiddenChar},
        {"a<b", RecordNameVerdict::kForbiddenChar},
        {"a>b", RecordNameVerdict::kForbiddenChar},
        {"a\"b", RecordNameVerdict::kForbiddenChar},
        {"a|b", RecordNameVerdict::kForbiddenChar},
        {"a*b", RecordNameVerdict::kForbiddenChar},
        {std::string("a\tb"), RecordNameVerdict::kForbiddenChar},
        {std::string("a\0b", 3), RecordNameVerdict::kForbiddenChar},
        // Empty components.
        {"a\\\\b", RecordNameVerdict::kEmptyComponent},
        {"a//b", RecordNameVerdict::kEmptyComponent},
        // The first rule broken counts, across all components.
        {"a/.//b", RecordNameVerdict::kEmptyComponent},
        {"a\\", RecordNameVerdict::kEmptyComponent},
        {"a/", RecordNameVerdict::kEmptyComponent},
        // Steps up, and components that Windows strips to nothing.
        {"..", RecordNameVerdict::kDotsOnly},
        {"..\\evil.exe", RecordNameVerdict::kDotsOnly},
        {"../evil.exe", RecordNameVerdict::kDotsOnly},
        {"a\\..\\..\\evil.exe", RecordNameVerdict::kDotsOnly},
        {"a/../../evil.exe", RecordNameVerdict::kDotsOnly},
        {"a\\..", RecordNameVerdict::kDotsOnly},
        {"...\\evil.exe", RecordNameVerdict::kDotsOnly},
        {".. \\evil.exe", RecordNameVerdict::kDotsOnly},
        {".\\a.txt", RecordNameVerdict::kDotsOnly},
        {"a\\ \\b", RecordNameVerdict::kDotsOnly},
        // Devices, in any case, any component, with an extension, trailing
        // dots or blanks.
        {"NUL", RecordNameVerdict::kDeviceName},
        {"nul", RecordNameVerdict::kDeviceName},
        {"CON.txt", RecordNameVerdict::kDeviceName},
        {"con.tar.gz", RecordNameVerdict::kDeviceName},
        {"AUX\\x", RecordNameVerdict::kDeviceName},
        {"aux/x", RecordNameVerdict::kDeviceName},
        {"LPT1.log", RecordNameVerdict::kDeviceName},
        {"docs\\prn", RecordNameVerdict::kDeviceName},
        {"docs\\Prn.txt", RecordNameVerdict::kDeviceName},
        {"COM1", RecordNameVerdict::kDeviceName},
        {"com9.txt", RecordNameVerdict::kDeviceName},
        {"COM0", RecordNameVerdict::kDeviceName},
        {"LPT9", RecordNameVerdict::kDeviceName},
        {"COM\xB9", RecordNameVerdict::kDeviceName},
        {"lpt\xB2.txt", RecordNameVerdict::kDeviceName},
        {"LPT\xB3", RecordNameVerdict::kDeviceName},
        {"NUL.", RecordNameVerdict::kDeviceName},
        {"NUL...", RecordNameVerdict::kDeviceName},
        {"NUL ", RecordNameVerdict::kDeviceName},
        {"CON .txt", RecordNameVerdict::kDeviceName},
        {"CON. ", RecordNameVerdict::kDeviceName},
        {"a\\COM1 .log\\b", RecordNameVerdict::kDeviceName},
        {"CONIN$", RecordNameVerdict::kDeviceName},
        {"conout$", RecordNameVerdict::kDeviceName},
        {"CONOUT$.txt", RecordNameVerdict::kDeviceName},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(static_cast<int>(UnPack::CheckRecordName(c.name)), static_cast<int>(c.verdict)) << c.name;
        EXPECT_EQ(UnPack::IsSafeRecordName(c.name), c.verdict == RecordNameVerdict::kAccepted) << c.name;
    }
}

}  // namespace
