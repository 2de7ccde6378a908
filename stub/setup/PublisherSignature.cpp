#include "setup/PublisherSignature.h"

#include "base/Utils.h"
#include "package/FileSignature.h"
#include "package/FileSignatureWin.h"
#include "package/TGFileInfo.h"

namespace StubSetup {

std::string CheckPublisherSignature(const std::string& ownPackageDescriptor, ByteSource& file, const std::string& name,
                                    std::string* decision) {
    const bool pinned = TGFileInfo::DescriptorHasPin(ownPackageDescriptor);
    const FileSignature::Rule rule =
        pinned ? SignedFileCheck::Check(file, TGFileInfo::DescriptorPins(ownPackageDescriptor))
               : FileSignature::Rule::kVerified;
    const std::string line = FileSignature::DecisionLine(name, pinned, rule);
    Utils::TraceLine(line);
    if (decision != nullptr) *decision = line;
    return rule == FileSignature::Rule::kVerified ? std::string() : FileSignature::RefusalText(rule);
}

std::string CheckPublisherSignatureOf(const std::string& ownPackageDescriptor, const std::string& path,
                                      const std::string& name, std::string* decision) {
    ByteSource file = ByteSource::FromFile(path);
    return CheckPublisherSignature(ownPackageDescriptor, file, name, decision);
}

}  // namespace StubSetup
