// TGFileInfo.h - read-only view of the package carried by one file (the
// launcher itself, a downloaded setup file or a part file): its header, its
// info strings and the localised texts.
//
// Info strings, each a delimited list (class SUB):
//   LanguageSections   - a list of sections; a section is a list whose
//                        field 0 is the language name ("English") and whose
//                        other fields are key=value texts;
//   PackageDescriptor  - INFO address, INFO file name, agent name, update
//                        token (scrambled), "1" = silent setup, the
//                        publisher's key pins, the package version, the
//                        SHA-256 of each part of a spanned package (fields
//                        5 to 7 may be absent; readers ignore later ones);
//   DownloadDescriptor - (only with InfoCount 3) setup base address, setup
//                        file name, "1" = always download, download token
//                        (scrambled), setup size in bytes as text.
//
// Every instance answers its texts in the one language section chosen for
// the whole process at the first Text call (see Text).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "package/ByteSource.h"
#include "package/PackageHeader.h"

class TGFileInfo {
public:
    // An empty instance: header all 0, texts empty.
    TGFileInfo() = default;

    // Reads the package of the file at path. A missing file, a file without
    // a package (short, wrong PackageMagic) or a damaged one gives empty
    // texts; the header then holds whatever was read (all 0 when nothing).
    explicit TGFileInfo(const std::string& path);

    // The same for a file's bytes held in memory.
    static TGFileInfo FromBytes(const std::string& fileBytes);

    // The same for an opened source.
    static TGFileInfo FromSource(ByteSource& file);

    // ---- header ----
    const PackageHeader& Header() const { return header_; }
    // True when the header carries PackageMagic.
    bool HasPackage() const { return header_.HasPackageMagic(); }
    int InfoCount() const { return header_.InfoCount(); }
    int32_t FilesCount() const { return header_.FilesCount(); }
    uint32_t PackageChecksum() const { return header_.PackageChecksum(); }
    int32_t HeaderLength() const { return header_.HeaderLength(); }
    uint8_t HeaderFlags() const { return header_.HeaderFlags(); }
    // HeaderFlags bits 0..4.
    bool AskBeforeTempDrive() const;
    bool MorePartsFollow() const;
    bool SpannedMedia() const;
    bool ShowActivityBar() const;
    bool AgentLogTrace() const;
    bool DownloadFirst() const { return header_.DownloadFirst(); }
    bool AskBeforeDownload() const { return header_.AskBeforeDownload(); }
    bool MakeAgentCopy() const { return header_.MakeAgentCopy(); }
    bool ThisIs_AutoUpdateProg() const { return header_.ThisIs_AutoUpdateProg(); }

    // ---- info strings (empty when absent) ----
    const std::string& LanguageSections() const { return languageSections_; }
    const std::string& PackageDescriptor() const { return packageDescriptor_; }
    const std::string& DownloadDescriptor() const { return downloadDescriptor_; }

    // PackageDescriptor fields (empty when absent).
    std::string InfoURL() const;
    // Field 1 without its folder part (DescriptorName::InfoNamePart: up to
    // the last "\", "/" or ":", double-byte characters kept whole).
    std::string InfoFileName() const;
    std::string AgentName() const;
    std::string UpdateTokenRaw() const;
    // UnscrambleText of the update token (a random number text when broken).
    std::string UpdateToken() const;
    // Field 4 equals "1".
    bool SilentSetup() const;
    // Field 5: the pins of the keys that may sign the files this launcher
    // runs, each the SHA-256 of a certificate's SubjectPublicKeyInfo as 64
    // hexadecimal digits, ',' between them. True when the field holds
    // anything at all: a field that names no well-formed pin still demands a
    // signature (which then never matches), rather than switching it off.
    bool HasPublisherPin() const;
    // The entries of field 5, trimmed and in lower case, empty ones left
    // out; an empty list without a pin.
    std::vector<std::string> PublisherKeyPins() const;
    // Field 6, the version this package installs: true and `version` set
    // when it is a decimal number from 0 to 2147483647; false (version
    // untouched) when absent or anything else.
    bool PackageVersion(int32_t& version) const;
    // The same three readings of a PackageDescriptor text (for a holder of
    // the text alone, such as the running agent).
    static bool DescriptorHasPin(const std::string& packageDescriptor);
    static std::vector<std::string> DescriptorPins(const std::string& packageDescriptor);
    static bool DescriptorVersion(const std::string& packageDescriptor, int32_t& version);
    // Field 7 (PartHashes.h): the SHA-256 of each part file of a spanned
    // package, as the packaging tool wrote it; empty in older packages.
    std::string PartHashesField() const;

    // DownloadDescriptor fields (empty when absent).
    std::string DownloadURL() const;
    std::string DownloadFileName() const;
    // Field 2 equals "1".
    bool DownloadAlways() const;
    std::string DownloadTokenRaw() const;
    // UnscrambleText of the download token (a random number text when broken).
    std::string DownloadToken() const;
    std::string DownloadSize() const;

    // The name of the ORIGINAL descriptor (DescriptorName::OriginalNamePart):
    // InfoFileName without every extension (from its first dot on) plus
    // ".original".
    std::string OriginalFileName() const;

    // True when both download tokens decode and are equal. A token that
    // fails its check never matches (the plain UnscrambleText comparison
    // would let two broken tokens match by chance).
    bool SameToken(const TGFileInfo& other) const;

    // ---- texts ----
    // The text for key in the process's language section, or def. The
    // section is chosen at the first call in the process from this
    // instance's LanguageSections (SLangId::SelectLanguageSection, the
    // user's language, else "English", else a single section, else none) and
    // kept for every instance afterwards, also when none was found. A key
    // present with an empty value gives the empty text.
    std::string Text(const std::string& key, const std::string& def) const;
    // Text("Charset", "0") as an integer; 0 when it is no number.
    int Charset() const;
    // Text("FontSize", "8") as an integer; 8 when it is no number.
    int FontSize() const;
    // Text("FontName", "Tahoma").
    std::string FontName() const;

    // Forgets the process's language choice, so that the next Text call
    // chooses again. For tests only: the launcher chooses once per process.
    static void ForgetLanguageChoice();

    // ---- disk space ----
    // SpaceByClusterSize entry for a drive with that cluster size: entry 0,
    // or the last entry i (1..8) whose threshold 256 << i the cluster size
    // reaches. A cluster size of 0 (unknown) gives entry 0.
    double SpaceForClusterSize(uint64_t clusterSize) const;
#if defined(_WIN32)
    // SpaceForClusterSize of the cluster size of the drive of path (its
    // first three characters as the root); entry 0 when the system cannot
    // tell. Defined in the Win32 library stub_package_win.
    double SpaceRequired(const std::string& path) const;
#endif

private:
    void Load(ByteSource& file);

    PackageHeader header_;
    std::string languageSections_;
    std::string packageDescriptor_;
    std::string downloadDescriptor_;
};
