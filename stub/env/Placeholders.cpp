#include "env/Placeholders.h"

#include <cstring>
#include <vector>

#include "base/VSUB.h"

namespace Placeholders {

namespace {

const size_t npos = std::string::npos;

// Every placeholder name starts with "<" and ends with ">", two bytes that
// have no case, and holds neither elsewhere: two occurrences of one name can
// never overlap, which the searches below rely on.

// Position of the first case-insensitive occurrence of `upper` (an
// upper-case placeholder name) at or after `from`, or npos. Each attempt
// stops at the first byte that differs, and bytes after the first of a name
// are never "<", so one search reads every byte of the text about once.
size_t FindCI(const std::string& text, const std::string& upper, size_t from) {
    const size_t m = upper.size();
    if (m == 0 || text.size() < m) return npos;
    const size_t last = text.size() - m;
    const char* data = text.data();
    for (size_t i = from; i <= last;) {
        const void* hit = std::memchr(data + i, upper[0], last - i + 1);
        if (hit == nullptr) return npos;
        i = static_cast<size_t>(static_cast<const char*>(hit) - data);
        size_t k = 1;
        while (k < m && Utils::UpperChar(data[i + k]) == upper[k]) ++k;
        if (k == m) return i;
        ++i;
    }
    return npos;
}

bool EqualCIAt(const std::string& text, size_t at, const std::string& upper) {
    for (size_t k = 0; k < upper.size(); ++k)
        if (Utils::UpperChar(text[at + k]) != upper[k]) return false;
    return true;
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool HasDotDot(const std::string& text) { return text.find("\\..") != npos || text.find("..\\") != npos; }

// One expansion: the text and whether it outgrew kMaxExpandedLength.
class Expansion {
public:
    explicit Expansion(const std::string& text) : text_(text) {}

    std::string& Text() { return text_; }
    bool TooLong() const { return tooLong_; }

    // Every occurrence of `name` (any case) becomes `insert`. Inserted text
    // is never searched again by this call. An empty insert joins the text
    // on both sides, and an occurrence formed by that join is removed too
    // ("<In<InstallDir>stallDir>" loses both), as a search of the whole text
    // after each removal would find.
    void ReplaceAll(const std::string& name, const std::string& insert, size_t from = 0) {
        if (tooLong_) return;
        const std::string upper = Utils::UpperCase(name);
        size_t p = FindCI(text_, upper, from);
        if (p == npos) return;
        std::string out;
        if (insert.empty()) {
            // The output works as a stack: whenever it ends with the name,
            // the name is taken off again.
            const size_t m = upper.size();
            const char close = upper.back();
            out.reserve(text_.size());
            out.append(text_, 0, p);
            for (size_t i = p; i < text_.size(); ++i) {
                out.push_back(text_[i]);
                if (text_[i] == close && out.size() >= m && EqualCIAt(out, out.size() - m, upper))
                    out.resize(out.size() - m);
            }
        } else {
            size_t done = 0;
            while (p != npos) {
                out.append(text_, done, p - done);
                out += insert;
                done = p + upper.size();
                if (out.size() > kMaxExpandedLength) {
                    tooLong_ = true;
                    return;
                }
                p = FindCI(text_, upper, done);
            }
            out.append(text_, done, npos);
            if (out.size() > kMaxExpandedLength) {
                tooLong_ = true;
                return;
            }
        }
        text_.swap(out);
    }

    // A folder placeholder: its value plus `suffix`, unless the first
    // occurrence ends the text, is followed by a blank, or ends a field of a
    // delimited list. That one decision holds for every occurrence.
    void ReplaceFolder(const std::string& name, const std::string& value, const std::string& suffix) {
        if (tooLong_) return;
        const size_t p = FindCI(text_, Utils::UpperCase(name), 0);
        if (p == npos) return;
        const size_t end = p + name.size();
        const char first = text_[0];
        const bool drop = end == text_.size() || text_[end] == ' ' ||
                          (text_[end] == first && text_.back() == first && first != '<' && !IsAsciiLetter(first));
        ReplaceAll(name, drop ? value : value + suffix, p);
    }

private:
    std::string text_;
    bool tooLong_ = false;
};

// "C:\" of "C:\App" (and of the root folder "C:", which a folder without a
// trailing backslash is): the first three characters of the folder with one
// backslash behind it. Empty for an empty folder.
std::string DriveOf(const std::string& folder) {
    if (folder.empty()) return folder;
    return (folder + "\\").substr(0, 3);
}

std::string DiskOf(const std::string& folder) { return folder.substr(0, 2); }

std::string Two(int value) { return Utils::ZeroPadInt(value, 2); }

// The fields of a delimited list that ends with its delimiter.
std::vector<std::string> SplitFields(const std::string& list) {
    std::vector<std::string> fields;
    const char delimiter = list[0];
    size_t start = 1;
    for (size_t end = list.find(delimiter, start); end != npos; end = list.find(delimiter, start)) {
        fields.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return fields;
}

std::string JoinFields(char delimiter, const std::vector<std::string>& fields) {
    std::string list(1, delimiter);
    for (const std::string& field : fields) {
        list += field;
        list += delimiter;
    }
    return list;
}

// Resolves the fields of a delimited list that hold "\.." or "..\", one
// after another as SUB::Put sets them, in one pass. Only a resolved path
// that holds the list's delimiter goes through SUB::Put itself (which then
// chooses another delimiter for the whole list, or keeps the list when
// none is free); that needs a current folder holding the delimiter.
std::string ResolveListFields(const std::string& list, const std::string& currentDir) {
    std::vector<std::string> fields = SplitFields(list);
    char delimiter = list[0];
    for (size_t i = 0; i < fields.size(); ++i) {
        if (!HasDotDot(fields[i])) continue;
        const std::string resolved = FullPath(fields[i], currentDir);
        if (resolved.find(delimiter) == npos) {
            fields[i] = resolved;
            continue;
        }
        const std::string before = JoinFields(delimiter, fields);
        const std::string after = SUB::Put(before, static_cast<int>(i), resolved);
        if (after != before) {
            delimiter = after[0];
            fields[i] = resolved;
        }
    }
    return JoinFields(delimiter, fields);
}

bool IsDriveAbsolute(const std::string& p) { return p.size() >= 3 && p[1] == ':' && p[2] == '\\'; }
bool HasDrive(const std::string& p) { return p.size() >= 2 && p[1] == ':' && IsAsciiLetter(p[0]); }
bool IsNetwork(const std::string& p) { return p.size() >= 2 && p[0] == '\\' && p[1] == '\\'; }

// Length of the root of an absolute path: "C:" of "C:\...", "\\srv\share"
// of a network path; 0 for any other text.
size_t RootLength(const std::string& p) {
    if (IsNetwork(p)) {
        const size_t server = p.find('\\', 2);
        if (server == npos) return p.size();
        const size_t share = p.find('\\', server + 1);
        return share == npos ? p.size() : share;
    }
    if (HasDrive(p)) return 2;
    return 0;
}

}  // namespace

bool DatePlaceholderValue(char code, const PlaceholderValues& values, std::string& out) {
    const Utils::DateTimeFields& t = values.now;
    const std::string d(1, values.dateSeparator);
    const std::string c(1, values.timeSeparator);
    const std::string dd = Two(t.day);
    const std::string mm = Two(t.month);
    const std::string yy = Two(((t.year % 100) + 100) % 100);
    const std::string yyyy = Utils::ZeroPadInt(t.year, 4);
    switch (code) {
        case '#': {
            const std::string month =
                t.month >= 1 && t.month <= 12 ? values.monthNames[static_cast<size_t>(t.month - 1)] : std::string();
            out = dd + d + month + d + yyyy;
            return true;
        }
        case '0': {
            Utils::DateTimeFields start;
            start.year = 2000;
            start.month = 1;
            start.day = 1;
            const int64_t seconds = Utils::FieldsToAgentSeconds(t) - Utils::FieldsToAgentSeconds(start);
            out = std::to_string(seconds / 86400);  // whole days, truncated towards zero
            return true;
        }
        case '1':
            out = dd + "-" + mm + "-" + yy;
            return true;
        case '2':
            out = mm + "-" + dd + "-" + yy;
            return true;
        case '3':
            out = yy + "-" + mm + "-" + dd;
            return true;
        case '4':
            out = dd + "-" + mm + "-" + yyyy;
            return true;
        case '5':
            out = mm + "-" + dd + "-" + yyyy;
            return true;
        case '6':
            out = yyyy + "-" + mm + "-" + dd;
            return true;
        case '7':
            out = yyyy + "-" + mm + "-" + dd + " " + Two(t.hour) + c + Two(t.minute) + c + Two(t.second);
            return true;
        default:
            return false;
    }
}

std::string FullPath(const std::string& path, const std::string& currentDir) {
    const std::string p = Utils::ReplaceChar(path, '/', '\\');
    if (p.compare(0, 4, "\\\\?\\") == 0 || p.compare(0, 4, "\\\\.\\") == 0) return path;
    const std::string cwd = Utils::ReplaceChar(currentDir, '/', '\\');

    std::string absolute;
    if (IsNetwork(p) || IsDriveAbsolute(p)) {
        absolute = p;
    } else if (HasDrive(p)) {
        if (HasDrive(cwd) && Utils::UpperChar(cwd[0]) == Utils::UpperChar(p[0]))
            absolute = cwd + "\\" + p.substr(2);
        else
            absolute = p.substr(0, 2) + "\\" + p.substr(2);
    } else if (!p.empty() && p[0] == '\\') {
        absolute = cwd.substr(0, RootLength(cwd)) + p;
    } else {
        absolute = cwd + "\\" + p;
    }

    const size_t rootLength = RootLength(absolute);
    const bool network = IsNetwork(absolute);
    std::vector<std::string> segments;
    size_t start = rootLength;
    while (start < absolute.size()) {
        size_t end = absolute.find('\\', start);
        if (end == npos) end = absolute.size();
        const std::string segment = absolute.substr(start, end - start);
        if (segment == "..") {
            if (!segments.empty()) segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        start = end + 1;
    }
    const bool endsWithSeparator = !absolute.empty() && absolute.back() == '\\';
    if (!endsWithSeparator && !segments.empty()) {
        std::string& last = segments.back();
        size_t n = last.size();
        while (n > 0 && (last[n - 1] == '.' || last[n - 1] == ' ')) --n;
        last.resize(n);
        if (last.empty()) segments.pop_back();
    }

    std::string result = absolute.substr(0, rootLength);
    if (!network || !segments.empty()) result += "\\";
    for (size_t i = 0; i < segments.size(); ++i) {
        if (i > 0) result += "\\";
        result += segments[i];
    }
    if (endsWithSeparator && !segments.empty()) result += "\\";
    return result;
}

std::string ExpandPlaceholders(const std::string& text, const std::string& suffix, bool resolveRelative,
                               bool expandFolders, const PlaceholderValues& v) {
    std::string result = text;
    if (text.find('<') != npos) {
        Expansion e(text);
        std::string& t = e.Text();

        // Date: the first "<Date=" only, and only with a ">" after it.
        const size_t date = FindCI(t, "<DATE=", 0);
        if (date != npos && t.find('>', date + 6) != npos) {
            std::string value;
            if (DatePlaceholderValue(t[date + 6], v, value)) t.replace(date, 8, value);
        }

        e.ReplaceAll("<LoggedUserName>", v.loggedUserName);
        e.ReplaceAll("<UserName>", v.registeredOwner);
        e.ReplaceAll("<CompanyName>", v.companyName);
        e.ReplaceAll("<ComputerName>", v.computerName);
        e.ReplaceAll("<CurrentDomainName>", v.domainName);
        e.ReplaceAll("<LastExecutableExitCode>", "0");
        e.ReplaceAll("<ReqFreeDiskSpaceMB>", "0");

        // Installer data, which the launcher does not hold.
        for (const char* name : {"<EnteredUserName>", "<EnteredCompanyName>", "<EnteredSerialNum>",
                                 "<EnteredStartProgramMenu>", "<VendorCompanyName>", "<ProjectName>",
                                 "<ProgramDescriptiveName>", "<ProgramVersion>", "<SelectedLanguage>"})
            e.ReplaceAll(name, "");

        std::string beforeFolders = t;
        if (expandFolders) {
            e.ReplaceAll("<UnInstallExePath>", "");
            if (FindCI(t, "<RUNTIMEDIR_", 0) != npos)
                for (int n = 1; n <= 8; ++n)
                    e.ReplaceFolder("<RunTimeDir_" + std::to_string(n) + ">", v.runTimeDirs[static_cast<size_t>(n - 1)],
                                    suffix);
            e.ReplaceFolder("<Application Folder>", v.installDir, suffix);
            e.ReplaceFolder("<Common Folder>", v.installCommonDir, suffix);
            e.ReplaceFolder("<Auxiliary Folder>", v.installAuxDir, suffix);
            e.ReplaceFolder("<Windows Directory>", v.windowsDir, suffix);
            e.ReplaceFolder("<System Directory>", v.systemDir, suffix);
            e.ReplaceFolder("<System16 Directory>", v.system16Dir, suffix);

            // A path that names one of those folders explicitly does not
            // also get the install folder in front.
            if (t != beforeFolders) {
                e.ReplaceAll("<InstallDir>", "");
                e.ReplaceAll("<InstallCommonDir>", "");
                e.ReplaceAll("<InstallAuxDir>", "");
            }
            // Only marks a path as absolute.
            e.ReplaceAll("<AbsoluteDir>", "");

            e.ReplaceFolder("<InstallDir>", v.installDir, suffix);
            e.ReplaceFolder("<InstallCommonDir>", v.installCommonDir, suffix);
            e.ReplaceFolder("<InstallAuxDir>", v.installAuxDir, suffix);

            e.ReplaceFolder("<WinDir>", v.windowsDir, suffix);
            e.ReplaceFolder("<WinSysDir>", v.systemDir, suffix);
            e.ReplaceFolder("<WinSys32Dir>", v.systemDir, suffix);
            e.ReplaceFolder("<WinSys16Dir>", v.system16Dir, suffix);

            e.ReplaceAll("<InstallDrive>", DriveOf(v.installDir));
            e.ReplaceAll("<WinDrive>", DriveOf(v.windowsDir));
            e.ReplaceAll("<WinSysDrive>", DriveOf(v.systemDir));
            e.ReplaceAll("<OriginDrive>", DriveOf(v.originDir));
            e.ReplaceAll("<InstallDisk>", DiskOf(v.installDir));
            e.ReplaceAll("<WinDisk>", DiskOf(v.windowsDir));
            e.ReplaceAll("<WinSysDisk>", DiskOf(v.systemDir));
            e.ReplaceAll("<OriginDisk>", DiskOf(v.originDir));

            e.ReplaceFolder("<StartMenuDir>", v.startMenuDir, suffix);
            e.ReplaceFolder("<ProgramFilesDir>", v.programFilesDir, suffix);
            e.ReplaceFolder("<CommonFilesDir>", v.commonFilesDir, suffix);
            e.ReplaceFolder("<FontDir>", v.fontDir, suffix);
            e.ReplaceFolder("<SrcDir>", v.exeDir, suffix);
            e.ReplaceFolder("<OriginDir>", v.originDir, suffix);
            e.ReplaceFolder("<TempDir>", v.tempDir, suffix);
            e.ReplaceFolder("<ServiceDir>", v.exeDir, suffix);

            e.ReplaceFolder("<UserDir>", v.userDir, suffix);
            e.ReplaceFolder("<UserAppDataDir>", v.userAppDataDir, suffix);
            e.ReplaceFolder("<UserLocalAppDataDir>", v.userLocalAppDataDir, suffix);
            e.ReplaceFolder("<MyDocumentsDir>", v.myDocumentsDir, suffix);
            e.ReplaceFolder("<UserStartMenuDir>", v.userStartMenuDir, suffix);
            e.ReplaceFolder("<UserStartProgramMenuDir>", v.userStartProgramMenuDir, suffix);
            e.ReplaceFolder("<UserDesktopDir>", v.userDesktopDir, suffix);
            e.ReplaceFolder("<DocumentsAndSettingsDir>", v.documentsAndSettingsDir, suffix);
            e.ReplaceFolder("<AllUsersDir>", v.allUsersDir, suffix);
            e.ReplaceFolder("<AllUsersAppDataDir>", v.allUsersAppDataDir, suffix);
            e.ReplaceFolder("<AllUsersDocumentsDir>", v.allUsersDocumentsDir, suffix);
            e.ReplaceFolder("<AllUsersStartMenuDir>", v.allUsersStartMenuDir, suffix);
            e.ReplaceFolder("<AllUsersStartProgramMenuDir>", v.allUsersStartProgramMenuDir, suffix);
            e.ReplaceFolder("<AllUsersDesktopDir>", v.allUsersDesktopDir, suffix);
        }
        if (e.TooLong()) return text;
        result = !expandFolders || t == beforeFolders ? beforeFolders : Utils::CollapseBackslashes(t, false, v.isLead);
    }

    if (resolveRelative && HasDotDot(result)) {
        if ((result[0] == ',' || result[0] == '|') && SUB::Count(result) >= 1)
            result = ResolveListFields(result, v.currentDir);
        else
            result = FullPath(result, v.currentDir);
    }
    return result;
}

}  // namespace Placeholders
