#include "package/UnPack.h"

#include <cmath>

#include "base/UtilsText.h"
#include "base/VSUB.h"
#include "package/PackageFormat.h"

namespace UnPack {

using namespace PackageFormat;

namespace {

constexpr char kFirstPartSuffix[] = ".001";

}  // namespace

std::string PartBaseName(const std::string& firstPart) {
    if (Utils::EndsWith(kFirstPartSuffix, firstPart)) {
        return firstPart.substr(0, firstPart.size() - (sizeof kFirstPartSuffix - 1));
    }
    return firstPart;
}

std::string PartFileName(const std::string& baseName, int part) {
    // Three digits at least, as printf's "%03d" (which would carry the whole
    // printf formatting into the launcher).
    const std::string number =
        part < 0 ? "-" + Utils::ZeroPadInt(-static_cast<int64_t>(part), 2) : Utils::ZeroPadInt(part, 3);
    return baseName + "." + number;
}

bool ChecksumAccepted(uint32_t computed, uint32_t stored) {
    return computed == stored || computed == kChecksumNotChecked || stored == kChecksumNotChecked;
}

bool PartAccepted(const PackageHeader& header, uint32_t computed) {
    return header.HasPackageMagic() && ChecksumAccepted(computed, header.PackageChecksum());
}

RecordTarget ReadRecordHead(const std::string& head) {
    RecordTarget target;
    const std::string fieldZero = SUB::Get(head, 0, "");
    const size_t star = fieldZero.find(kRunCommandMark);
    if (star != std::string::npos) {
        target.fileName = fieldZero.substr(0, star);
        target.setsRunCommand = true;
        target.runCommand = fieldZero;
    } else {
        target.fileName = fieldZero;
        if (head.find(kRunCommandMark) != std::string::npos) {
            target.setsRunCommand = true;
            target.runCommand = head;
        }
    }
    int64_t time = 0;
    if (Utils::TryParseInt64(SUB::Get(head, 1, ""), time) && time > 0 && time <= 0xFFFFFFFFll) {
        target.dosTime = static_cast<uint32_t>(time);
    }
    return target;
}

bool SplitRecordBody(std::string& body, std::string& head) {
    const size_t nul = body.find('\0');
    if (nul == std::string::npos) return false;
    head.assign(body, 0, nul);
    body.erase(0, nul + 1);
    return true;
}

bool IsAgentCarrierName(const std::string& packageFile) {
    return Utils::EndsWith(".exe", packageFile, true) || Utils::EndsWith(".exe.001", packageFile, true);
}

void ClearPackageEndOffset(std::string& piece, int64_t offset) { ClearFileBytes(piece, offset, kPackageEndLowPos, 4); }

void ClearFileBytes(std::string& piece, int64_t offset, int64_t from, int64_t count) {
    for (int64_t at = from; at < from + count; ++at) {
        if (at >= offset && at - offset < static_cast<int64_t>(piece.size()))
            piece[static_cast<size_t>(at - offset)] = 0;
    }
}

std::string AgentHeader(PackageHeader header) {
    header.SetThisIs_AutoUpdateProg(true);
    header.SetHeaderLength(kHeaderLength);
    return std::string(reinterpret_cast<const char*>(header.bytes().data()), header.bytes().size());
}

std::string DiskPromptText(const std::string& prompt, int part) {
    return Utils::Replace(prompt, "<DISK_NUM>", std::to_string(part));
}

std::string WriteDetailsText(const std::string& lastErrorText, uint64_t dataSize, int64_t fileSize, double bytesFree) {
    const std::string freeText = Utils::FloatFixed(std::floor(bytesFree), 0);
    return lastErrorText + "<P>" + "  Data Size: <T>" + std::to_string(dataSize) + " Bytes<P>" + "  File Size:  <T>" +
           std::to_string(fileSize) + " Bytes<P>" + "  Bytes Free: <T>" + freeText + " Bytes";
}

}  // namespace UnPack
