// Placeholder expansion of arbitrary texts with fixed values: the clock, the
// month names, the separators and the folders are set here (some values hold
// placeholders of later steps, one is long enough that a few hundred of its
// placeholders reach the growth cap). Parts (cut at NUL): the text, the
// suffix, the options (first character: bit 0 resolveRelative, bit 1
// expandFolders, bit 2 a double-byte lead-byte test), a date code, a path and
// a current folder for FullPath.
#include "FuzzSupport.h"
#include "env/Placeholders.h"

namespace {

bool ShiftJisLead(unsigned char byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }

bool NoLead(unsigned char) { return false; }

Placeholders::PlaceholderValues MakeValues() {
    Placeholders::PlaceholderValues v;
    v.loggedUserName = "jdoe";
    v.registeredOwner = "John <LoggedUserName> Doe";
    v.companyName = "Corvalen";
    v.computerName = "PC-<WinDir>";
    v.domainName = "WORKGROUP";
    v.installDir = "C:\\Program Files\\<CompanyName>\\App";
    v.installCommonDir = "C:\\Program Files\\Common Files\\App";
    v.installAuxDir = "D:\\Aux";
    v.windowsDir = "C:\\WINDOWS";
    v.systemDir = "C:\\WINDOWS\\system32";
    v.system16Dir = "C:\\WINDOWS\\system";
    v.startMenuDir = "C:\\Documents and Settings\\All Users\\Start Menu";
    v.programFilesDir = "C:\\Program Files";
    v.commonFilesDir = "C:\\Program Files\\Common Files";
    v.fontDir = "C:\\WINDOWS\\Fonts";
    v.exeDir = "C:\\Temp\\..\\Run";
    v.originDir = "\\\\server\\share\\setup";
    v.tempDir = "C:\\DOCUME~1\\jdoe\\LOCALS~1\\Temp";
    for (size_t i = 0; i < v.runTimeDirs.size(); ++i) v.runTimeDirs[i] = "C:\\RT" + std::to_string(i + 1);
    // 64 KiB: 64 of its placeholders pass the cap.
    v.runTimeDirs[7] = "C:\\" + std::string(65536, 'x');
    v.userDir = "C:\\Documents and Settings\\jdoe";
    v.userAppDataDir = v.userDir + "\\Application Data";
    v.userLocalAppDataDir = v.userDir + "\\Local Settings\\Application Data";
    v.myDocumentsDir = v.userDir + "\\My Documents";
    v.userStartMenuDir = v.userDir + "\\Start Menu";
    v.userStartProgramMenuDir = v.userDir + "\\Start Menu\\Programs";
    v.userDesktopDir = v.userDir + "\\Desktop";
    v.documentsAndSettingsDir = "C:\\Documents and Settings";
    v.allUsersDir = "C:\\Documents and Settings\\All Users";
    v.allUsersAppDataDir = v.allUsersDir + "\\Application Data";
    v.allUsersDocumentsDir = v.allUsersDir + "\\Documents";
    v.allUsersStartMenuDir = v.allUsersDir + "\\Start Menu";
    v.allUsersStartProgramMenuDir = v.allUsersDir + "\\Start Menu\\Programs";
    v.allUsersDesktopDir = v.allUsersDir + "\\Desktop";
    v.now.year = 2024;
    v.now.month = 3;
    v.now.day = 5;
    v.now.hour = 14;
    v.now.minute = 3;
    v.now.second = 7;
    v.dateSeparator = '.';
    v.timeSeparator = '-';
    v.monthNames = {{"Januar", "Februar", "M\xe4rz", "April", "Mai", "Juni", "Juli", "August", "September", "Oktober",
                     "November", "Dezember"}};
    v.currentDir = "C:\\Work\\Current";
    v.isLead = NoLead;
    return v;
}

bool RelativeResolutionApplies(const std::string& text, bool resolveRelative) {
    return resolveRelative && (text.find("\\..") != std::string::npos || text.find("..\\") != std::string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Placeholders::PlaceholderValues values = MakeValues();
    const Fuzz::Parts parts(data, size);
    const std::string& text = parts[0];
    const std::string& suffix = parts[1];
    const unsigned options = parts[2].empty() ? 0u : static_cast<unsigned char>(parts[2][0]);
    const bool resolveRelative = (options & 1u) != 0;
    const bool expandFolders = (options & 2u) != 0;
    values.isLead = (options & 4u) != 0 ? ShiftJisLead : NoLead;

    const std::string out = Placeholders::ExpandPlaceholders(text, suffix, resolveRelative, expandFolders, values);
    // Growth cap: a text that would pass it comes back as it was.
    FUZZ_CHECK(out.size() <= Placeholders::kMaxExpandedLength || out == text);
    // Without "<" only the relative resolution may change the text.
    if (text.find('<') == std::string::npos && !RelativeResolutionApplies(text, resolveRelative)) {
        FUZZ_CHECK(out == text);
    }
    FUZZ_CHECK(Placeholders::ExpandPlaceholders(text, suffix, resolveRelative, expandFolders, values) == out);

    // Date codes: "#" and "0".."7" give a value, others leave out alone.
    const char code = parts[3].empty() ? '6' : parts[3][0];
    std::string date = "\x01unset";
    const bool known = Placeholders::DatePlaceholderValue(code, values, date);
    FUZZ_CHECK(known == (code == '#' || (code >= '0' && code <= '7')));
    if (!known) FUZZ_CHECK(date == "\x01unset");
    if (known) FUZZ_CHECK(date != "\x01unset" && !date.empty());

    // FullPath: device and long-path prefixes pass untouched.
    const std::string& path = parts[4];
    const std::string current = parts[5].empty() ? values.currentDir : parts[5];
    const std::string full = Placeholders::FullPath(path, current);
    if (path.compare(0, 4, "\\\\?\\") == 0 || path.compare(0, 4, "\\\\.\\") == 0) FUZZ_CHECK(full == path);
    return 0;
}
