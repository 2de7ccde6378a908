#include "package/UnPackWin.h"

#include <windows.h>

#include <exception>
#include <new>
#include <utility>
#include <vector>

#include "base/TraceStream.h"
#include "base/Utils.h"
#include "base/WinHandles.h"
#include "package/ByteSource.h"
#include "package/Checksum.h"
#include "package/PackageFormat.h"
#include "package/PackageHeader.h"
#include "package/PartHashes.h"
#include "package/TGFileInfo.h"
#include "package/UnPack.h"
#include "package/UnPackFiles.h"
#include "package/UnPackReader.h"
#include "package/ZLibOpen.h"

namespace UnPack {

namespace {

using namespace PackageFormat;

// Waits in the engine let the thread's messages run (the window stays
// alive, and the AutoPlay answer of the disk prompt is given meanwhile).
constexpr int kPartWaitMs = 500;

// While records are read, the messages run at most this often. Every
// record, read piece and growth step of the output offers a turn, which for
// small files means several per file; each turn is a round trip to the
// window system (on Wine one to its server, and a yield of the processor),
// more than writing a small file costs. A window that answers within 10 ms
// is as responsive as one that answers at once.
constexpr DWORD kMessageTurnMs = 10;

// zlib's text for a decompression failure, and the same text for memory
// running out anywhere else in the extraction. Called only inside a handler
// of std::exception: the exception in flight is told apart by rethrowing it,
// which needs no run-time type information (the shipped build has none).
std::string FailureText() {
    try {
        throw;
    } catch (const std::bad_alloc&) {
        return EZLibError::OutOfMemory().what();
    } catch (const std::exception& e) {
        return e.what();
    }
}

// The box of a record that cannot be extracted: what failed, "Unable to
// decompress Packaged File!" and zlib's text, captioned with the package's
// "Error" text. Never throws: with memory short the box may not appear, and
// the trace line written before it is all that remains.
void ShowExtractionFailure(Dialogs& dialogs, const std::string& what, const std::string& reason,
                           const std::string& packageFile) noexcept {
    try {
        const std::string text = what + "<P><P>Unable to decompress Packaged File!<P><P>zlib: " + reason;
        const std::string errorCaption = TGFileInfo(packageFile).Text("Error", "Error");
        dialogs.ShowError(text, errorCaption);
    } catch (...) {
    }
}

class Extraction {
public:
    Extraction(const std::string& packageFile, const std::string& agentName, bool forcePrompt,
               const std::string& caption, const std::string& prompt, WriteContext context, std::string& runCommand,
               bool& checksumOk, const std::vector<std::string>* partDigests)
        : partDigests_(partDigests),
          packageFile_(packageFile),
          agentName_(agentName),
          forcePrompt_(forcePrompt),
          caption_(caption),
          prompt_(prompt),
          context_(std::move(context)),
          runCommand_(runCommand),
          checksumOk_(checksumOk) {}

    void Run() {
        const std::string baseName = PartBaseName(packageFile_);
        std::string partPath = packageFile_;
        try {
            for (;;) {
                if (Files::FileExists(partPath)) {
                    // Held from the check to the end of its reading: what was
                    // proven is what is read.
                    WinHandles::UniqueHandle held;
                    if (!ProvePart(partPath, held) || !ExtractPart(partPath)) break;
                }
                if (!header_.HasFlag(kFlagMorePartsFollow)) break;
                // A medium inserted for the next part must not start its AutoPlay.
                context_.dialogs->CancelAutoPlay();
                ++part_;
                partPath = PartFileName(baseName, part_);
                if (forcePrompt_ || !Files::FileExists(partPath)) AskForPart(partPath);
                Notify(1, 0);
                if (!continue_) {
                    outcome_ = Outcome::DiskDeclined;
                    break;
                }
            }
        } catch (const std::exception& e) {
            // Out of memory outside a record (a header, the agent copy):
            // shown like a damaged record, and nothing runs.
            Utils::TraceException(e, "ExtractPackage");
            ShowExtractionFailure(*context_.dialogs, packageFile_, FailureText(), packageFile_);
            continue_ = false;
            outcome_ = Outcome::DecompressionFailed;
        }
        if (!continue_) runCommand_.clear();
        if (outcome_ == Outcome::Complete && !checksumOk_) outcome_ = Outcome::BadChecksum;
    }

    Outcome Result() const { return outcome_; }

    void Notify(int32_t mode, int32_t maximum) {
        if (!context_.progress) return;
        if (mode == 0) {
            context_.progress(0, 0, maximum, 0, 1, nullptr);
        } else {
            context_.progress(1, 0, 0, 0, 0, nullptr);
        }
    }

private:
    // With part digests given: holds the part against writing, deleting and
    // renaming (shared for reading only) and compares its SHA-256 with the
    // digest listed for it. False (the checksum result false) when the part
    // cannot be held or differs; true without digests.
    bool ProvePart(const std::string& partPath, WinHandles::UniqueHandle& held) {
        if (partDigests_ == nullptr) return true;
        held.Reset(CreateFileA(partPath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
        std::string digest;
        if (held) {
            ByteSource source = ByteSource::FromFile(partPath);
            digest = PartHashes::DigestOf(source, [this] { OfferMessageTurn(); });
        }
        if (PartHashes::PartMatches(*partDigests_, part_, digest)) return true;
        VDebug::Trace() << "ExtractPackage: part " << part_ << " (" << partPath
                        << ") is not the part the launcher was packed with" << VDebug::endl;
        checksumOk_ = false;
        return false;
    }

    // One part: its header, its checksum, its records and, for the first
    // part, the agent copy. False when the extraction ends here (checksum
    // mismatch or a record that cannot be decompressed).
    bool ExtractPart(const std::string& partPath) {
        {
            ByteSource headerSource = ByteSource::FromFile(partPath);
            header_ = PackageHeader::Read(headerSource);
        }
        if (part_ == 1) VDebug::Trace() << "FileInfo.FilesCount=" << header_.FilesCount() << VDebug::endl;
        const uint32_t sum =
            header_.HasPackageMagic() ? Checksum::PackageChecksum(partPath, header_.HeaderLength()) : 0;
        checksumOk_ = PartAccepted(header_, sum);
        if (!checksumOk_) return false;

        ByteSource file = ByteSource::FromFile(partPath);
        const int64_t dataEnd = PackageHeader::PackageDataEnd(file);
        VDebug::Trace() << "FileLen=" << dataEnd << VDebug::endl;
        if (part_ == 1) Notify(0, header_.FilesCount());
        MakeTargetFolder(context_);

        if (!ExtractRecords(file, partPath, header_.InfoOffset(), dataEnd)) return false;
        if (part_ == 1 && IsAgentCarrierName(packageFile_)) {
            file = ByteSource();
            WriteAgentCopy(context_, packageFile_, agentName_, infoEnd_);
        }
        return true;
    }

    bool ExtractRecords(ByteSource& file, const std::string& partPath, int64_t position, int64_t dataEnd) {
        TRecordReader reader(file, [this] { OfferMessageTurn(); });
        RecordSink sink(*this);
        while (RecordFollows(position, dataEnd, header_.HeaderLength())) {
            OfferMessageTurn();
            const bool fileRecord = records_ + 1 > header_.InfoCount();
            int64_t next = -1;
            try {
                next = reader.Read(position, fileRecord ? &sink : nullptr);
            } catch (const EZLibError& e) {
                sink.writer.Abandon();
                ReportDecompressionFailure(e, file, position, partPath);
                continue_ = false;
                outcome_ = Outcome::DecompressionFailed;
                return false;
            }
            if (next < 0) break;
            sink.writer.End();
            position = next;
            ++records_;
            if (records_ == header_.InfoCount()) infoEnd_ = position;
        }
        return true;
    }

    // A file record: the head sets the run command and names the file the
    // content goes to. A record without NUL or with an empty head writes
    // nothing.
    struct RecordSink : TRecordSink {
        explicit RecordSink(Extraction& owner) : owner(owner), writer(owner.context_) {}
        void Head(const std::string& head) override {
            if (head.empty()) return;
            const RecordTarget target = ReadRecordHead(head);
            if (target.setsRunCommand) owner.runCommand_ = target.runCommand;
            writer.Begin(target);
        }
        void Content(const char* data, size_t size) override { writer.Write(data, size); }
        Extraction& owner;
        TRecordWriter writer;
    };

    void ReportDecompressionFailure(const EZLibError& e, ByteSource& file, int64_t position,
                                    const std::string& partPath) {
        Utils::TraceException(e, "ExtractPackage", partPath);
        // The file's name sits at the start of the stream; it often survives
        // damage further on.
        std::string start(kReadChunk, '\0');
        start.resize(file.ReadAt(position + 4, &start[0], start.size()));
        const std::string head = ZLibOpen::PeekHead(start, kMaxRecordHead + 1);
        const std::string name = head.empty() ? std::string() : ReadRecordHead(head).fileName;
        const std::string what = name.empty() ? partPath + " (record " + std::to_string(records_ + 1) + ")"
                                              : context_.targetFolder + "\\" + name;
        ShowExtractionFailure(*context_.dialogs, what, e.what(), packageFile_);
    }

    // Lets the thread's messages run (Utils::YieldX) unless they ran less than
    // kMessageTurnMs ago.
    void OfferMessageTurn() {
        if (GetTickCount() - lastMessageTurn_ < kMessageTurnMs) return;
        Utils::YieldX(0);
        lastMessageTurn_ = GetTickCount();
    }

    void AskForPart(const std::string& partPath) {
        Files::EjectCD(partPath);
        const std::string text = DiskPromptText(prompt_, part_);
        do {
            continue_ = context_.dialogs->AskOkCancel(text, caption_);
            Utils::Delay(0, kPartWaitMs);
        } while (!Files::FileExists(partPath) && continue_);
    }

    const std::vector<std::string>* const partDigests_;
    const std::string packageFile_;
    const std::string agentName_;
    const bool forcePrompt_;
    const std::string caption_;
    const std::string prompt_;
    const WriteContext context_;
    std::string& runCommand_;
    bool& checksumOk_;

    int part_ = 1;
    int records_ = 0;  // counted over all parts, info strings included
    int64_t infoEnd_ = 0;
    PackageHeader header_;
    bool continue_ = true;
    Outcome outcome_ = Outcome::Complete;
    DWORD lastMessageTurn_ = GetTickCount() - kMessageTurnMs;  // the first offer is taken
};

}  // namespace

ExtractResult ExtractPackage(const std::string& packageFile, const std::string& targetFolder, Dialogs& dialogs,
                             const ExtractOptions& options) {
    ExtractResult result;
    const int64_t started = Utils::GetMilliseconds();
    bool checksumOk = false;
    try {
        WriteContext context;
        context.targetFolder = targetFolder;
        context.dialogs = &dialogs;
        context.progress = options.Progress;
        context.created = std::make_shared<std::map<std::string, bool>>();
        Extraction extraction(packageFile, options.AgentName, options.ForcePrompt, options.Caption, options.Prompt,
                              std::move(context), result.RunCommand, checksumOk, options.PartDigests);
        extraction.Notify(0, 0);
        extraction.Run();
        result.Ended = extraction.Result();
    } catch (const std::exception& e) {
        Utils::TraceException(e, "ExtractPackage");
        ShowExtractionFailure(dialogs, packageFile, FailureText(), packageFile);
        result.RunCommand.clear();
        result.Ended = Outcome::DecompressionFailed;
    }
    VDebug::Trace() << "UnCompressTime: " << (Utils::GetMilliseconds() - started) << " MS" << VDebug::endl;
    VDebug::Trace() << VDebug::endl;
    Utils::Delay(0, kPartWaitMs);
    return result;
}

int FailedWriteCount() { return FailedWrites(); }

}  // namespace UnPack
