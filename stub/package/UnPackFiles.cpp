#include "package/UnPackFiles.h"

#include <windows.h>

#include "base/FilesWrite.h"
#include "base/TraceStream.h"
#include "base/Utils.h"
#include "package/ByteSource.h"
#include "package/FileSignature.h"
#include "package/PackageHeader.h"
#include "package/UnPackReader.h"

namespace UnPack {

namespace {

int g_failedWrites = 0;

// The full form of a path as Windows resolves it ("." and ".." steps, runs
// of dots, device names); empty when it cannot be resolved.
std::string FullPath(const std::string& path) {
    const DWORD needed = GetFullPathNameA(path.c_str(), 0, nullptr, nullptr);
    if (needed == 0) return std::string();
    std::string full(needed, '\0');
    const DWORD n = GetFullPathNameA(path.c_str(), needed, &full[0], nullptr);
    if (n == 0 || n >= needed) return std::string();
    full.resize(n);
    return full;
}

// IsSafeRecordName decides on the name (device names included); asking
// Windows how it resolves the final path is a second guard that also
// refuses a path it cannot resolve at all.
bool StaysInside(const std::string& folder, const std::string& name, const std::string& path) {
    if (!IsSafeRecordName(name)) return false;
    const std::string root = Utils::SetTrailingBackslash(FullPath(folder), true);
    const std::string full = FullPath(path);
    return root.size() > 1 && full.size() > root.size() && Utils::StartsWith(root, full, true);
}

}  // namespace

void MakeTargetFolder(const WriteContext& context) {
    if (Files::CreateFolderWithParents(context.targetFolder)) return;
    const std::string text =
        context.targetFolder + "<P><P>Unable to create Directory!<P><P>" + Utils::GetLastErrorText();
    context.dialogs->ShowError(text, "");
}

int FailedWrites() { return g_failedWrites; }

void CountFailedWrite(const WriteContext& context, const std::string& path, const std::string& errorText,
                      uint64_t dataSize, bool refused) {
    if (++g_failedWrites != 1) return;
    const int64_t fileSize = refused ? 0 : Files::FileSizeByName(path);
    const double bytesFree = Files::FreeDiskSpace(refused ? context.targetFolder : path);
    const std::string text = path + "<P><P>Unable to save Extracted File!<P><P>" +
                             WriteDetailsText(errorText, dataSize, fileSize, bytesFree);
    context.dialogs->ShowError(text, "");
}

void WriteAgentCopy(const WriteContext& context, const std::string& packageFile, const std::string& agentName,
                    int64_t infoEnd) {
    const std::string name = Utils::ExtractFileName(agentName);
    const std::string path = context.targetFolder + "\\" + name;
    if (name.empty() || !StaysInside(context.targetFolder, name, path)) return;

    ByteSource package = ByteSource::FromFile(packageFile);
    if (infoEnd <= 0 || infoEnd > package.Size()) return;
    const std::string header = AgentHeader(PackageHeader::Read(package));
    FileSignature::PeLayout layout;
    const bool hasCertEntry = FileSignature::ReadPeLayout(package, layout) == FileSignature::Rule::kVerified &&
                              (layout.tableOffset != 0 || layout.tableSize != 0);
    WinHandles::UniqueHandle out = Files::CreateNewForWriting(path);
    if (!out) {
        CountFailedWrite(context, path, Utils::GetLastErrorText(), static_cast<uint64_t>(infoEnd) + header.size(),
                         false);
        return;
    }
    bool ok = true;
    std::string piece(kReadChunk, '\0');
    for (int64_t at = 0; ok && at < infoEnd; at += static_cast<int64_t>(piece.size())) {
        if (infoEnd - at < static_cast<int64_t>(piece.size())) piece.resize(static_cast<size_t>(infoEnd - at));
        ok = package.ReadExact(at, &piece[0], piece.size());
        ClearPackageEndOffset(piece, at);
        if (hasCertEntry) ClearFileBytes(piece, at, layout.certEntryOffset, 8);
        ok = ok && Files::WriteAll(out.Get(), piece.data(), piece.size());
    }
    ok = ok && Files::WriteAll(out.Get(), header.data(), header.size());
    const Files::PackedFileDate date = Files::GetFileDate(packageFile);
    if (ok && date != 0) Files::SetFileDate(out.Get(), date);
    VDebug::Trace() << GetCurrentProcessId() << " New AU-Agent: " << path << VDebug::endl;
}

}  // namespace UnPack

void TRecordWriter::Begin(const UnPack::RecordTarget& target) {
    Abandon();
    begun_ = true;
    path_ = context_.targetFolder + "\\" + target.fileName;
    dosTime_ = target.dosTime;
    if (!UnPack::IsSafeRecordName(target.fileName) || !EnterFolder(Utils::ExtractFolder(path_))) {
        // Nothing outside the folder is touched, not even to read its size.
        refused_ = failed_ = true;
        SetLastError(ERROR_INVALID_NAME);
        errorText_ = Utils::GetLastErrorText();
        return;
    }
    const auto named = context_.created->emplace(Utils::UpperCase(path_), false);
    const bool first = named.second;
    if (first && context_.progress) context_.progress(1, 0, 0, 0, 0, nullptr);
    // A file planted under the name before the extraction is never written
    // into (neither by this record nor by a later one of the name), so it
    // never runs with the genuine bytes appended.
    if (first) {
        file_ = Files::CreateNewForWriting(path_);
        named.first->second = static_cast<bool>(file_);
    } else if (named.first->second) {
        file_ = Files::ContinueWriting(path_);
    } else {
        SetLastError(ERROR_FILE_EXISTS);
    }
    if (!file_) {
        failed_ = true;
        errorText_ = Utils::GetLastErrorText();
        folder_.clear();  // made again for the next file, should it have gone
    }
}

bool TRecordWriter::EnterFolder(const std::string& folder) {
    if (!folder_.empty() && folder == folder_) return true;
    if (root_.empty()) root_ = Utils::SetTrailingBackslash(UnPack::FullPath(context_.targetFolder), true);
    const std::string full = Utils::SetTrailingBackslash(UnPack::FullPath(folder), true);
    if (root_.size() <= 1 || full.size() <= 1 || !Utils::StartsWith(root_, full, true)) return false;
    // Packages of whole folder trees name their files with folders. One that
    // cannot be made is not remembered: the open fails and tells why.
    if (Files::DirectoryExists(folder) || Files::CreateFolderWithParents(folder)) folder_ = folder;
    return true;
}

void TRecordWriter::Write(const char* data, size_t size) {
    if (!begun_) return;
    dataSize_ += size;
    if (failed_) return;
    if (!Files::WriteAll(file_.Get(), data, size)) {
        failed_ = true;
        errorText_ = Utils::GetLastErrorText();
    }
}

bool TRecordWriter::End() {
    if (!begun_) return true;
    if (!failed_ && dosTime_ != 0) Files::SetFileDate(file_.Get(), dosTime_);
    file_.Reset();
    const bool ok = !failed_;
    if (failed_) UnPack::CountFailedWrite(context_, path_, errorText_, dataSize_, refused_);
    Abandon();
    return ok;
}

void TRecordWriter::Abandon() {
    file_.Reset();
    begun_ = failed_ = refused_ = false;
    path_.clear();
    errorText_.clear();
    dosTime_ = 0;
    dataSize_ = 0;
}
