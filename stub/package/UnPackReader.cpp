#include "package/UnPackReader.h"

#include <zlib.h>

#include <cstring>
#include <new>

TRecordReader::TRecordReader(ByteSource& file, std::function<void()> yield, size_t headLimit)
    : file_(file), yield_(std::move(yield)), headLimit_(headLimit) {}

TRecordReader::~TRecordReader() = default;

int64_t TRecordReader::Read(int64_t position, TRecordSink* sink) {
    try {
        return ReadItem(position, sink);
    } catch (const std::bad_alloc&) {
        // A 32-bit launcher may run out of address space anywhere in here;
        // the engine shows a decompression failure with this text.
        sink_ = nullptr;
        throw EZLibError::OutOfMemory();
    }
}

int64_t TRecordReader::ReadItem(int64_t position, TRecordSink* sink) {
    uint32_t raw = 0;
    if (!file_.ReadU32(position, raw)) return -1;
    const int64_t length = static_cast<int32_t>(raw);
    const int64_t size = length < 0 ? -length : length;
    compressed_ = length > 0;

    sink_ = sink;
    head_.clear();
    headDone_ = false;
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
        int64_t piece = size - done < static_cast<int64_t>(UnPack::kReadChunk)
                            ? size - done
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
    const void* nul = std::memchr(data, '\0', size);
    if (nul == nullptr) {
        AddToHead(data, size);
        return;
    }
    const size_t headPart = static_cast<size_t>(static_cast<const char*>(nul) - data);
    AddToHead(data, headPart);
    headDone_ = true;
    sink_->Head(head_);
    if (headPart + 1 < size) sink_->Content(data + headPart + 1, size - headPart - 1);
}

void TRecordReader::AddToHead(const char* data, size_t size) {
    if (size > headLimit_ - head_.size()) {
        throw EZLibError(Z_DATA_ERROR, "record head longer than " + std::to_string(headLimit_) + " bytes");
    }
    head_.append(data, size);
}
