#include "CommandLine.h"

#include <cstdint>
#include <functional>
#include <map>

#include "PackInputs.h"
#include "PublisherKey.h"
#include "PackageWriter.h"
#include "package/PackageFormat.h"

namespace Stubpack {

std::string HelpText() {
    return R"(stubpack - append a setup package to a launcher (stub.exe)

Usage: stubpack --out FILE [--stub LAUNCHER] [options]
       stubpack --help

The output is the launcher followed by the package: the texts, the
descriptor fields, one record per packaged file (zlib-compressed) and the
header. Every output is written under a temporary name and renamed when
complete. On any error nothing is changed and the exit code is 2 for a
wrong argument (or a file it names that cannot be read), 1 otherwise.

Output
  --out FILE             the file to write (required).
                           --out dist/setup.exe
  --stub LAUNCHER        the launcher to copy in front of the package; it must
                         have its PE header at offset 256 (the stub build does
                         this). Without it the output is a part file without
                         an image.
                           --stub dist/stub.exe

Files (record names are relative, "\" between folders; absolute names,
drive letters, ":", ".." and device names such as NUL, CON.txt or COM1
are refused: the launcher would not write them)
  --folder DIR[=PREFIX]  pack every file below DIR, named relative to DIR
                         (with PREFIX\ in front when given).
                           --folder build/app      --folder docs=help
  --file PATH[=NAME]     pack one file, named NAME (default: its file name).
                           --file out/setup.exe=setup.exe
  --run NAME[*PARAMS]    the packaged file to start after extraction, and its
                         parameters.
                           --run "setup.exe*/S /lang=de"

Texts (language sections; "|" and "^" may not appear in names or texts)
  --lang-file FILE       INI-style texts: "[English]" opens a section,
                         "s0=My Setup" lines add texts (key and value
                         trimmed), ";" starts a comment.
                           --lang-file texts/languages.ini
  --text LANG:KEY=VALUE  one text, VALUE kept as written; added to its
                         section, or replacing a key given before.
                           --text "German:s0=Installation"

Package descriptor
  --info-url URL         web address of the INFO descriptor.
                           --info-url http://example.com/app/
  --info-file NAME       file name of the INFO descriptor.
                           --info-file app.ini
  --agent-name NAME      file name of the auto-update agent.
                           --agent-name appupd.exe
  --update-token TEXT    the update token in plain text; written scrambled.
                           --update-token S3cret-42
  --silent               the setup runs silently, as with /hide.
  --publisher-key CERT   pin the key of a code-signing certificate (PEM or
                         DER; repeat for several, e.g. the next key before
                         the current one expires). A launcher with a pin runs
                         only files signed (SHA-256 Authenticode) by one of
                         the pinned keys.
                           --publisher-key signing.pem
  --package-version N    the version this package installs (decimal, at most
                         2147483647): the number the INFO file's VersionNew
                         announces for it. A pinned agent installs an update
                         only when this is present, equals VersionNew and is
                         above the installed version.
                           --package-version 7

Download descriptor (any of these adds it: the package then has 3 info strings)
  --download-url URL     base address of the setup file.
                           --download-url http://example.com/dl
  --download-file NAME   file name of the setup file.
                           --download-file full.exe
  --download-always      always download, even when a file of that name lies
                         next to the launcher.
  --download-token TEXT  the download token in plain text; written scrambled;
                         a downloaded setup file must carry the same one.
                           --download-token Dl-7731
  --download-size BYTES  size of the setup file, shown in the download question.
                           --download-size 52428800

Header
  --ask-temp-drive       ask before extracting to the temp drive (flag bit 0).
  --activity-bar         show the activity bar while extracting (flag bit 3).
  --agent-log            the agent writes its log file (flag bit 4).
  --download-first       the setup is not packaged but downloaded first.
  --ask-before-download  ask the user before that download.
  --make-agent-copy      write the auto-update agent while preparing the setup.
  --auto-update-agent    this output is the auto-update agent itself.
  --no-checksum          write checksum 1234 ("not checked") instead of the sum.
  --header-length N      write the shorter header of an older build (24..74,
                         default 74); only for testing readers.
                           --header-length 62

Records
  --store                store the files without compression.
  --record-size SIZE     content bytes per record (default 4M); bigger files
                         are split into several records of the same name, which
                         bounds the memory the extraction needs.
                           --record-size 1M
  --no-times             write no modification times (the extracted files get
                         the time they are written).

Layout
  --split-size SIZE      write parts of at most SIZE bytes: OUT, OUT.002,
                         OUT.003 ...
                           --split-size 650M
  --spanned              spanned media: OUT holds only the launcher and the
                         texts and restarts from the temporary folder; the
                         files go to OUT.001, OUT.002 ..., whose SHA-256 OUT
                         lists (the launcher reads no part it cannot prove;
                         sign OUT after packing)
                           --spanned --split-size 1440K
  --trailing FILE        append FILE after the package (for example a
                         signature block); PackageEndOffset in the launcher
                         marks where the package ends.
                           --trailing build/signature.bin
  --no-end-offset        leave PackageEndOffset 0 (the header is then found at
                         the end of the file).

SIZE is a number of bytes, optionally followed by K, M or G (1024-based).

Examples
  A setup from a folder, German and English texts, with an update agent:
    stubpack --stub stub.exe --out setup.exe --folder build/app \
             --run "setup.exe*/S" --lang-file languages.ini \
             --info-url http://example.com/app/ --info-file app.ini \
             --agent-name appupd.exe --update-token S3cret-42 --make-agent-copy

  A small launcher that downloads the setup after asking:
    stubpack --stub stub.exe --out websetup.exe --download-first \
             --ask-before-download --download-url http://example.com/dl \
             --download-file full.exe --download-token Dl-7731 \
             --download-size 52428800 --text "English:s0=My App"

  Spanned over floppy-sized media, stored records, no checksum:
    stubpack --stub stub.exe --out disk/setup.exe --folder app --spanned \
             --split-size 1440K --record-size 512K --store --no-checksum
)";
}

bool ParseSize(const std::string& text, int64_t& value) {
    if (text.empty()) return false;
    size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
    if (digits == 0 || digits > 18) return false;
    int shift = 0;
    const std::string suffix = text.substr(digits);
    if (suffix == "K" || suffix == "k")
        shift = 10;
    else if (suffix == "M" || suffix == "m")
        shift = 20;
    else if (suffix == "G" || suffix == "g")
        shift = 30;
    else if (!suffix.empty())
        return false;
    const int64_t number = std::stoll(text.substr(0, digits));
    if (number > (INT64_C(1) << (62 - shift))) return false;
    value = number << shift;
    return true;
}

namespace {

// Splits "left<sep>right"; without sep the whole text is left.
void SplitAt(const std::string& text, char sep, std::string& left, std::string& right) {
    const size_t at = text.find(sep);
    left = text.substr(0, at);
    right = at == std::string::npos ? std::string() : text.substr(at + 1);
}

}  // namespace

ParseOutcome ParseCommandLine(const std::vector<std::string>& args, PackOptions& o, std::string& error) {
    using Handler = std::function<std::string(const std::string&)>;
    const std::map<std::string, std::function<void()>> switches = {
        {"--silent", [&] { o.silentSetup = true; }},
        {"--download-always", [&] { o.hasDownload = o.downloadAlways = true; }},
        {"--ask-temp-drive", [&] { o.headerFlags |= PackageFormat::kFlagAskTempDrive; }},
        {"--activity-bar", [&] { o.headerFlags |= PackageFormat::kFlagActivityBar; }},
        {"--agent-log", [&] { o.headerFlags |= PackageFormat::kFlagAgentLog; }},
        {"--download-first", [&] { o.downloadFirst = true; }},
        {"--ask-before-download", [&] { o.askBeforeDownload = true; }},
        {"--make-agent-copy", [&] { o.makeAgentCopy = true; }},
        {"--auto-update-agent", [&] { o.autoUpdateProg = true; }},
        {"--no-checksum", [&] { o.checksum = false; }},
        {"--store", [&] { o.compress = false; }},
        {"--no-times", [&] { o.fileTimes = false; }},
        {"--spanned", [&] { o.spanned = true; }},
        {"--no-end-offset", [&] { o.writeEndOffset = false; }},
    };
    auto text = [](std::string& field) {
        return Handler([&field](const std::string& v) {
            field = v;
            return std::string();
        });
    };
    auto download = [&o](std::string& field) {
        return Handler([&o, &field](const std::string& v) {
            field = v;
            o.hasDownload = true;
            return std::string();
        });
    };
    auto size = [](int64_t& field, const char* what) {
        return Handler([&field, what](const std::string& v) {
            return ParseSize(v, field) ? std::string() : std::string(what) + " \"" + v + "\" is not a size";
        });
    };
    const std::map<std::string, Handler> valued = {
        {"--out", text(o.outputPath)},
        {"--stub", text(o.stubPath)},
        {"--run", text(o.runCommand)},
        {"--trailing", text(o.trailingPath)},
        {"--info-url", text(o.infoURL)},
        {"--info-file", text(o.infoFileName)},
        {"--agent-name", text(o.agentName)},
        {"--update-token", text(o.updateToken)},
        {"--publisher-key",
         [&o](const std::string& v) {
             std::string pin;
             const std::string error = PinOfCertificateFile(v, pin);
             if (error.empty()) o.publisherKeyPins.push_back(pin);
             return error;
         }},
        {"--package-version",
         [&o](const std::string& v) {
             int64_t n = 0;
             if (v.empty() || v.size() > 10 || v.find_first_not_of("0123456789") != std::string::npos ||
                 !ParseSize(v, n) || n > INT32_MAX) {
                 return "package version \"" + v + "\" is not a number from 0 to 2147483647";
             }
             o.packageVersion = std::to_string(n);
             return std::string();
         }},
        {"--download-url", download(o.downloadURL)},
        {"--download-file", download(o.downloadFileName)},
        {"--download-token", download(o.downloadToken)},
        {"--download-size", download(o.downloadSize)},
        {"--record-size", size(o.recordSize, "record size")},
        {"--split-size", size(o.partSize, "split size")},
        {"--header-length",
         [&o](const std::string& v) {
             int64_t n = 0;
             if (!ParseSize(v, n) || n > 1000) return "header length \"" + v + "\" is not a number";
             o.headerLength = static_cast<int>(n);
             return std::string();
         }},
        {"--folder",
         [&o](const std::string& v) {
             std::string dir, prefix;
             SplitAt(v, '=', dir, prefix);
             return AddFolder(o, dir, prefix);
         }},
        {"--file",
         [&o](const std::string& v) {
             std::string path, name;
             SplitAt(v, '=', path, name);
             return AddFile(o, path, name);
         }},
        {"--lang-file", [&o](const std::string& v) { return AddLanguageFile(o, v); }},
        {"--text",
         [&o](const std::string& v) {
             std::string language, rest, key, value;
             SplitAt(v, ':', language, rest);
             if (v.find(':') == std::string::npos || rest.find('=') == std::string::npos) {
                 return "--text \"" + v + "\" is not LANG:KEY=VALUE";
             }
             SplitAt(rest, '=', key, value);
             return SetText(o, language, key, value);
         }},
    };

    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") return ParseOutcome::kHelp;
        const auto sw = switches.find(arg);
        if (sw != switches.end()) {
            sw->second();
            continue;
        }
        const auto va = valued.find(arg);
        if (va == valued.end()) {
            error = "unknown argument \"" + arg + "\" (see --help)";
            return ParseOutcome::kError;
        }
        if (i + 1 >= args.size()) {
            error = arg + " needs a value (see --help)";
            return ParseOutcome::kError;
        }
        error = va->second(args[++i]);
        if (!error.empty()) return ParseOutcome::kError;
    }
    if (o.outputPath.empty()) {
        error = "--out is required (see --help)";
        return ParseOutcome::kError;
    }
    return ParseOutcome::kPack;
}

int RunStubpack(const std::vector<std::string>& args, std::string& out, std::string& err) {
    PackOptions options;
    std::string error;
    switch (ParseCommandLine(args, options, error)) {
        case ParseOutcome::kHelp:
            out = HelpText();
            return 0;
        case ParseOutcome::kError:
            err = "stubpack: " + error + "\n";
            return 2;
        case ParseOutcome::kPack:
            break;
    }
    PackResult result;
    error = Pack(options, &result);
    if (!error.empty()) {
        err = "stubpack: " + error + "\n";
        return 1;
    }
    for (const std::string& file : result.writtenFiles) out += "stubpack: wrote " + file + "\n";
    return 0;
}

}  // namespace Stubpack
