#include "package/UnPackReader.h"

#include <cstring>

TRecordReader::TRecordReader(ByteSource& file, std::function<void()> yield)
    : file_(file), yield_(std::move(yield)) {}

TRecordReader::~TRecordReader() = default;

int64_t TRecordReader::Read(int64_t position, TRecordSink* sink) {
    uint32_t raw = 0;
    if (!file_.ReadU32(position, raw)) return -1;
    const int64_t length = static_cast<int32_t>(raw);
    const int64_t size = length < 0 ? -length : length;
    compressed_ = length > 0;

    sink_ = sink;
    head_.clear();
    headDone_ = false;
    headTooLong_ = false;
    const TZStream::Output split = [this](const char* data, size_t n) { Split(data, n); };
    if (sink_ && compressed_) {
        if (!inflater_) inflater_.reset(new TZStream());
        inflater_->Reset(ZLibOpen::GrowthStep(static_cast<size_t>(size)), UnPack::kMaxRecordContent, yield_);
    }
    if (chunk_.empty()) chunk_.resize(UnPack::kReadChunk);

    const int64_t start = position + 4;
    // Never past the bytes the part holds: a damaged length reads no more.
    const int64_t present = file_.Size() > start ? file_.Size() - start : 0;
    int64_t done = 0;
    while (done < size) {
        int64_t piece = size - done < static_cast<int64_t>(UnPack::kReadChunk) ? size - done
                                                                                : static_cast<int64_t>(UnPack::kReadChunk);
        if (piece > present - done) piece = present - done;
        const size_t got = piece <= 0 ? 0 : file_.ReadAt(start + done, &chunk_[0], static_cast<size_t>(piece));
        done += static_cast<int64_t>(got);
        if (got > 0 && sink_) {
            if (compressed_) {
                inflater_->Feed(chunk_.data(), got, split);
            } else {
                Split(chunk_.data(), got);
            }
        }
        if (yield_) yield_();
        if (got == 0) break;
    }
    if (sink_ && compressed_) inflater_->Finish(split);
    sink_ = nullptr;
    return start + size;
}

void TRecordReader::Split(const char* data, size_t size) {
    if (headDone_) {
        sink_->Content(data, size);
        return;
    }
    if (headTooLong_) return;
    const void* nul = std::memchr(data, '\0', size);
    const size_t headPart = nul == nullptr ? size : static_cast<size_t>(static_cast<const char*>(nul) - data);
    if (head_.size() + headPart > UnPack::kMaxRecordHead) {
        headTooLong_ = true;
        std::string().swap(head_);
        return;
    }
    head_.append(data, headPart);
    if (nul == nullptr) return;
    headDone_ = true;
    sink_->Head(head_);
    if (headPart + 1 < size) sink_->Content(data + headPart + 1, size - headPart - 1);
}
