#include "setup/DownloadFirst.h"

#include "base/UtilsText.h"
#include "package/ByteSource.h"
#include "package/FileSignature.h"
#include "package/PackageFormat.h"
#include "package/PackageHeader.h"
#include "setup/StubSetup.h"

namespace StubSetup {

bool MakeAgentImage(std::string& image) {
    ByteSource source = ByteSource::FromMemory(image);
    const uint64_t end = PackageHeader::PackageEndOffset(source);
    if (end < static_cast<uint64_t>(PackageFormat::kHeaderLength) || end > image.size()) return false;
    const size_t headerStart = static_cast<size_t>(end) - PackageFormat::kHeaderLength;
    const uint32_t magic = PackageFormat::GetU32(
        reinterpret_cast<const uint8_t*>(image.data() + headerStart + PackageFormat::kPackageMagicPos));
    if (magic != PackageFormat::kPackageMagic) return false;
    // The signature appended after the package is dropped: its
    // certificate-table entry goes too.
    FileSignature::PeLayout layout;
    if (FileSignature::ReadPeLayout(source, layout) == FileSignature::Rule::kVerified &&
        layout.certEntryOffset + 8 <= static_cast<int64_t>(end)) {
        image.replace(static_cast<size_t>(layout.certEntryOffset), 8, 8, '\0');
    }
    image.resize(static_cast<size_t>(end));
    image[headerStart + PackageFormat::kAutoUpdateProgPos] = 1;
    return true;
}

std::string DownloadQuestionText(const std::string& question, const std::string& sizeText) {
    const int64_t bytes = Utils::StrToInt64Def(Utils::Trim(sizeText), 0);
    return Utils::Replace(question, "<SIZE>", MegabyteText(static_cast<double>(bytes)));
}

std::string DownloadTargetName(const std::string& tempFolder, uint32_t processId, const std::string& fileName) {
    return tempFolder + "DL" + std::to_string(processId) + "_" + fileName;
}

}  // namespace StubSetup
