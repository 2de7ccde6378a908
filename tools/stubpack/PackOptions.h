// PackOptions.h - everything stubpack needs to write one package: the
// launcher image, the files, the texts, the descriptor fields, the header
// bytes and the layout of the output files.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Stubpack {

// One packaged file: where it is read from and its name in the package
// (relative, "\" between folders).
struct PackFile {
    std::string sourcePath;
    std::string recordName;
};

// One language section: its name ("English") and its key=value texts, in
// the order they were given.
struct LanguageSection {
    std::string name;
    std::vector<std::pair<std::string, std::string>> texts;
};

constexpr int64_t kDefaultRecordSize = 4 * 1024 * 1024;

struct PackOptions {
    // Launcher executable to copy in front of the package; empty: a package
    // without an image (a part file).
    std::string stubPath;
    // The file to write (further parts get ".002", ".003" ... appended; the
    // spanned form also ".001").
    std::string outputPath;

    std::vector<PackFile> files;
    // Program to start after extraction: a packaged file's name, optionally
    // followed by "*" and its parameters. Empty: none.
    std::string runCommand;

    std::vector<LanguageSection> languages;

    // PackageDescriptor. The token is given in plain text and scrambled.
    std::string infoURL;
    std::string infoFileName;
    std::string agentName;
    std::string updateToken;
    bool silentSetup = false;
    // Fields 5 and 6: the key pins (64 lower-case hex digits each) and the
    // version the package installs (decimal text). Both are written only
    // when one of them is given, so older packages stay as they were.
    std::vector<std::string> publisherKeyPins;
    std::string packageVersion;

    // DownloadDescriptor, written only when hasDownload is set.
    bool hasDownload = false;
    std::string downloadURL;
    std::string downloadFileName;
    bool downloadAlways = false;
    std::string downloadToken;
    std::string downloadSize;

    // Header bytes. headerFlags carries the bits the user chooses (ask
    // before the temp drive, activity bar, agent log); the part bits are
    // set by the layout.
    uint8_t headerFlags = 0;
    bool downloadFirst = false;
    bool askBeforeDownload = false;
    bool makeAgentCopy = false;
    bool autoUpdateProg = false;
    // false: PackageChecksum 1234 ("not checked").
    bool checksum = true;
    // 74, or a shorter header as older builds wrote it (24..74).
    int headerLength = 74;

    // Records: zlib (stored when that does not shrink a record) or stored;
    // content bytes per record; DOS modification times or 0.
    bool compress = true;
    int64_t recordSize = kDefaultRecordSize;
    bool fileTimes = true;

    // Layout: parts of at most partSize bytes (0: one file); the spanned
    // media form; data to append after the package; PackageEndOffset in
    // files that carry the image.
    int64_t partSize = 0;
    bool spanned = false;
    std::string trailingPath;
    bool writeEndOffset = true;
};

// What Pack wrote.
struct PackResult {
    std::vector<std::string> writtenFiles;
    int recordCount = 0;
};

}  // namespace Stubpack
