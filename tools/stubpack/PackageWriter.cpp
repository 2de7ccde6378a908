#include "PackageWriter.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <system_error>
#include <vector>

#include "DosTime.h"
#include "InfoStrings.h"
#include "OutputFile.h"
#include "PackInputs.h"
#include "RecordEncoder.h"
#include "package/Checksum.h"
#include "package/PackageFormat.h"
#include "package/PackageHeader.h"
#include "package/PartHashes.h"

namespace fs = std::filesystem;
using namespace PackageFormat;

namespace Stubpack {

namespace {

constexpr int64_t kMaxRecordSize = 256 * 1024 * 1024;
constexpr uint8_t kUserFlags = kFlagAskTempDrive | kFlagActivityBar | kFlagAgentLog;

std::string UpperAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

// The info strings as they are written: each length-prefixed.
std::string InfoBytes(const InfoStrings& info) {
    std::string bytes = LengthPrefixed(info.languageSections, false) + LengthPrefixed(info.packageDescriptor, false);
    if (info.count > 2) bytes += LengthPrefixed(info.downloadDescriptor, false);
    return bytes;
}

struct Plan {
    int64_t imageSize = 0;
    uint64_t tokenSeed = 0;
    std::string infoBytes;  // the length-prefixed info strings
    int infoCount = 2;
    std::vector<int64_t> fileSizes;
    int runFile = -1;
    std::string runParameters;
    PackageHeader header;  // template: every field but InfoOffset, flags for parts, checksum
};

std::string CheckImage(const std::string& path, int64_t& size) {
    ByteSource image = ByteSource::FromFile(path);
    if (!image.IsOpen()) return "cannot read launcher \"" + path + "\"";
    if (!PackageHeader::IsExecutable(image)) {
        return "launcher \"" + path +
               "\" does not have its PE header at offset 256 (\"MZ\" at 0, \"PE\" at 256); "
               "only a launcher built with that layout can carry a package";
    }
    uint8_t field[8];
    if (!image.ReadExact(kPackageEndHighPos, field, sizeof field) ||
        std::any_of(std::begin(field), std::end(field), [](uint8_t b) { return b != 0; })) {
        return "launcher \"" + path + "\": bytes 248..255 are not free (does it already carry a package?)";
    }
    size = image.Size();
    return std::string();
}

std::string CheckOptions(const PackOptions& o) {
    if (o.outputPath.empty()) return "no output file given";
    if (o.headerLength < 24 || o.headerLength > kHeaderLength) return "header length must be 24..74";
    if (o.recordSize < 1 || o.recordSize > kMaxRecordSize) return "record size must be 1 byte .. 256 MiB";
    if (o.partSize < 0) return "part size must not be negative";
    if (o.spanned && o.stubPath.empty()) return "the spanned-media form needs a launcher";
    if (!o.trailingPath.empty() && (o.stubPath.empty() || !o.writeEndOffset)) {
        return "trailing data needs a launcher and PackageEndOffset";
    }
    if ((o.headerFlags & ~kUserFlags) != 0) return "header flag bits 1 and 2 are set by the layout only";
    return std::string();
}

std::string PlanFiles(const PackOptions& o, Plan& plan) {
    std::vector<std::string> seen;
    for (const PackFile& file : o.files) {
        // Names normally come checked from AddFile / AddFolder; callers of
        // the library may fill the list themselves.
        std::string normalized;
        std::string error;
        if (!NormalizeRecordName(file.recordName, normalized, error)) return error;
        if (normalized != file.recordName) return "record name \"" + file.recordName + "\" must use \"\\\"";
        const std::string upper = UpperAscii(file.recordName);
        if (std::find(seen.begin(), seen.end(), upper) != seen.end()) {
            return "record name \"" + file.recordName + "\" is given twice";
        }
        seen.push_back(upper);
        std::error_code ec;
        const uintmax_t size = fs::file_size(fs::path(file.sourcePath), ec);
        std::ifstream probe(file.sourcePath, std::ios::binary);
        if (ec || !probe.is_open()) return "cannot read file \"" + file.sourcePath + "\"";
        plan.fileSizes.push_back(static_cast<int64_t>(size));
    }
    if (!o.runCommand.empty()) {
        const size_t star = o.runCommand.find(kRunCommandMark);
        std::string name = o.runCommand.substr(0, star);
        std::replace(name.begin(), name.end(), '/', '\\');
        plan.runParameters = star == std::string::npos ? std::string() : o.runCommand.substr(star + 1);
        if (plan.runParameters.find('|') != std::string::npos) return "run parameters must not contain \"|\"";
        const auto it = std::find(seen.begin(), seen.end(), UpperAscii(name));
        if (it == seen.end()) return "run command names \"" + name + "\", which is not a packaged file";
        plan.runFile = static_cast<int>(it - seen.begin());
    }
    return std::string();
}

void PlanHeader(const PackOptions& o, Plan& plan) {
    PackageHeader& h = plan.header;
    h.SetInfoCount(static_cast<uint8_t>(plan.infoCount));
    h.SetFilesCount(static_cast<int32_t>(o.files.size()));
    h.SetPackageMagic(kPackageMagic);
    for (int i = 0; i < kClusterSizeCount; ++i) {
        const uint64_t cluster = static_cast<uint64_t>(kSmallestClusterSize) << i;
        uint64_t total = 0;
        for (int64_t size : plan.fileSizes) total += (static_cast<uint64_t>(size) + cluster - 1) / cluster * cluster;
        h.SetSpaceByClusterSize(i, static_cast<uint32_t>(std::min<uint64_t>(total, UINT32_MAX)));
    }
    h.SetHeaderFlags(o.headerFlags);
    h.SetDownloadFirst(o.downloadFirst);
    h.SetAskBeforeDownload(o.askBeforeDownload);
    h.SetMakeAgentCopy(o.makeAgentCopy);
    h.SetThisIs_AutoUpdateProg(o.autoUpdateProg);
    h.SetHeaderLength(o.headerLength);
}

// One file being written and what its header needs to know about it.
struct Part {
    explicit Part(const std::string& path) : file(path) {}
    OutputFile file;
    bool hasImage = false;
    bool launcherOnly = false;  // the spanned form's launcher: texts, no records
    int records = 0;
    int32_t infoOffset = 0;
};

class Writer {
public:
    Writer(const PackOptions& o, const Plan& plan) : o_(o), plan_(plan) {}

    std::string Run(PackResult* result) {
        std::string error;
        const std::string firstPart = o_.spanned ? PartPath(o_.outputPath, 1) : o_.outputPath;
        if (!StartPart(firstPart, !o_.stubPath.empty(), plan_.infoBytes, error)) return error;
        if (o_.partSize > 0 && Current().file.Size() + o_.headerLength > o_.partSize) {
            return "part size " + std::to_string(o_.partSize) + " is too small for the launcher and the texts (" +
                   std::to_string(Current().file.Size() + o_.headerLength) + " bytes)";
        }
        for (size_t i = 0; i < o_.files.size(); ++i) {
            if (!WriteFileRecords(i, error)) return error;
        }
        if (!FinishPart(Current(), false, error)) return error;
        if (o_.spanned && !WriteSpannedLauncher(error)) return error;

        // Parts first, the file the user starts last.
        for (auto it = parts_.rbegin(); it != parts_.rend(); ++it) {
            if (!(*it)->file.Rename(error)) return error;
        }
        if (result) {
            result->writtenFiles.clear();
            for (const auto& part : parts_) result->writtenFiles.push_back(part->file.FinalPath());
            result->recordCount = records_;
        }
        return std::string();
    }

private:
    Part& Current() { return *parts_.back(); }

    // The launcher the user starts from the first medium: texts only, with
    // the SHA-256 of every finished part in its descriptor's field 7 - the
    // parts it can prove - so it is written last and listed first.
    bool WriteSpannedLauncher(std::string& error) {
        std::vector<std::string> digests;
        for (const auto& part : parts_) {
            ByteSource source = ByteSource::FromFile(part->file.TempPath());
            const std::string digest = source.IsOpen() ? PartHashes::DigestOf(source, nullptr) : std::string();
            if (digest.empty()) {
                error = "cannot read back part \"" + part->file.FinalPath() + "\"";
                return false;
            }
            digests.push_back(digest);
        }
        InfoStrings info;
        error = BuildInfoStrings(o_, plan_.tokenSeed, info, PartHashes::Join(digests));
        if (!error.empty()) return false;
        std::vector<std::unique_ptr<Part>> dataParts = std::move(parts_);
        parts_.clear();
        if (!StartPart(o_.outputPath, true, InfoBytes(info), error)) return false;
        Current().launcherOnly = true;
        if (!FinishPart(Current(), false, error)) return false;
        for (auto& part : dataParts) parts_.push_back(std::move(part));
        return true;
    }

    bool StartPart(const std::string& path, bool withImage, const std::string& infoBytes, std::string& error) {
        parts_.push_back(std::make_unique<Part>(path));
        Part& part = Current();
        if (!part.file.Open(error)) return false;
        if (withImage) {
            if (!part.file.CopyFrom(o_.stubPath, error)) return false;
            if (part.file.Size() != plan_.imageSize) {
                error = "launcher \"" + o_.stubPath + "\" changed while packing";
                return false;
            }
            part.hasImage = true;
        }
        part.infoOffset = static_cast<int32_t>(part.file.Size());
        return infoBytes.empty() || part.file.Write(infoBytes, error);
    }

    bool WriteFileRecords(size_t index, std::string& error) {
        const PackFile& file = o_.files[index];
        std::ifstream in(file.sourcePath, std::ios::binary);
        if (!in.is_open()) {
            error = "cannot read file \"" + file.sourcePath + "\"";
            return false;
        }
        const uint32_t dosTime = o_.fileTimes ? FileDosDateTime(file.sourcePath) : 0;
        int64_t remaining = plan_.fileSizes[index];
        std::string chunk;
        for (;;) {
            const int64_t take = std::min(remaining, o_.recordSize);
            chunk.resize(static_cast<size_t>(take));
            if (take > 0) in.read(&chunk[0], static_cast<std::streamsize>(take));
            if (in.gcount() != static_cast<std::streamsize>(take) && take > 0) {
                error = "file \"" + file.sourcePath + "\" changed while packing";
                return false;
            }
            remaining -= take;
            const bool last = remaining == 0;
            // The run mark goes on the last record of the program, so the run
            // command appears only once the whole program is extracted.
            std::string fieldZero = file.recordName;
            if (last && static_cast<int>(index) == plan_.runFile) {
                fieldZero += kRunCommandMark + plan_.runParameters;
            }
            std::string record;
            if (!EncodeRecord(RecordHead(fieldZero, dosTime), chunk, o_.compress, record, error)) return false;
            if (!PlaceRecord(record, file.recordName, error)) return false;
            if (last) break;
        }
        if (in.peek() != std::char_traits<char>::eof()) {
            error = "file \"" + file.sourcePath + "\" changed while packing";
            return false;
        }
        return true;
    }

    bool PlaceRecord(const std::string& record, const std::string& name, std::string& error) {
        const int64_t need = static_cast<int64_t>(record.size()) + o_.headerLength;
        if (o_.partSize > 0 && Current().file.Size() + need > o_.partSize) {
            if (Current().records == 0) {
                error = "a record of \"" + name + "\" (" + std::to_string(record.size()) +
                        " bytes) does not fit into a part of " + std::to_string(o_.partSize) +
                        " bytes; use a smaller record size";
                return false;
            }
            if (!FinishPart(Current(), true, error)) return false;
            const int nextPart = static_cast<int>(parts_.size()) + 1;
            if (!StartPart(PartPath(o_.outputPath, nextPart), false, std::string(), error)) return false;
        }
        ++Current().records;
        ++records_;
        return Current().file.Write(record, error);
    }

    bool FinishPart(Part& part, bool moreParts, std::string& error) {
        OutputFile& out = part.file;
        PackageHeader header = plan_.header;
        header.SetInfoOffset(part.infoOffset);
        uint8_t flags = header.HeaderFlags();
        if (moreParts) flags |= kFlagMorePartsFollow;
        if (part.launcherOnly) flags |= kFlagSpannedMedia;
        header.SetHeaderFlags(flags);

        const int64_t headerStart = out.Size();
        std::string bytes(reinterpret_cast<const char*>(header.bytes().data()),
                          static_cast<size_t>(o_.headerLength - 4));
        uint8_t length[4];
        PutI32(length, o_.headerLength);
        bytes.append(reinterpret_cast<const char*>(length), sizeof length);
        if (!out.Write(bytes, error)) return false;
        const int64_t packageEnd = out.Size();
        const bool isMainOutput = out.FinalPath() == o_.outputPath;
        if (isMainOutput && !o_.trailingPath.empty() && !out.CopyFrom(o_.trailingPath, error)) return false;
        if (!out.Close(error)) return false;

        if (part.hasImage && o_.writeEndOffset) {
            uint8_t end[8];
            PutU32(end, static_cast<uint32_t>(static_cast<uint64_t>(packageEnd) >> 32));
            PutU32(end + 4, static_cast<uint32_t>(packageEnd));
            if (!out.Patch(kPackageEndHighPos, end, sizeof end, error)) return false;
        }
        // The header lies outside the summed range, so the checksum of the
        // finished file can be patched in afterwards.
        const uint32_t sum =
            o_.checksum ? Checksum::PackageChecksum(out.TempPath(), o_.headerLength) : kChecksumNotChecked;
        uint8_t sumBytes[4];
        PutU32(sumBytes, sum);
        return out.Patch(headerStart + static_cast<int64_t>(kPackageChecksumPos), sumBytes, sizeof sumBytes, error);
    }

    const PackOptions& o_;
    const Plan& plan_;
    std::vector<std::unique_ptr<Part>> parts_;
    int records_ = 0;
};

}  // namespace

std::string PartPath(const std::string& outputPath, int part) {
    char number[16];
    std::snprintf(number, sizeof number, ".%03d", part);
    return outputPath + number;
}

std::string Pack(const PackOptions& options, PackResult* result) {
    std::string error = CheckOptions(options);
    if (!error.empty()) return error;

    Plan plan;
    if (!options.stubPath.empty()) {
        error = CheckImage(options.stubPath, plan.imageSize);
        if (!error.empty()) return error;
    }
    if (!options.trailingPath.empty()) {
        std::ifstream probe(options.trailingPath, std::ios::binary);
        if (!probe.is_open()) return "cannot read trailing data \"" + options.trailingPath + "\"";
    }
    error = PlanFiles(options, plan);
    if (!error.empty()) return error;

    InfoStrings info;
    plan.tokenSeed = std::random_device{}();
    error = BuildInfoStrings(options, plan.tokenSeed, info);
    if (!error.empty()) return error;
    plan.infoCount = info.count;
    for (const std::string* text : {&info.languageSections, &info.packageDescriptor, &info.downloadDescriptor}) {
        if (static_cast<int64_t>(text->size()) > kMaxInfoStringLength) return "the texts are larger than 16 MiB";
    }
    plan.infoBytes = InfoBytes(info);
    if (plan.imageSize + static_cast<int64_t>(plan.infoBytes.size()) > INT32_MAX) {
        return "launcher and texts exceed the 2 GiB that InfoOffset can address";
    }
    PlanHeader(options, plan);

    Writer writer(options, plan);
    return writer.Run(result);
}

}  // namespace Stubpack
