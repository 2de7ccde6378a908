#include "package/UnPackReader.h"

#include <zlib.h>

#include <cstring>
#include <new>

#include "package/PackageFormat.h"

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
    const char* lengthBytes = nullptr;
    if (Fetch(position, 4, true, lengthBytes) < 4) return -1;
    const int64_t length = static_cast<int32_t>(PackageFormat::GetU32(reinterpret_cast<const uint8_t*>(lengthBytes)));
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

    const int64_t start = position + 4;
    // Never past the bytes the part holds: a damaged length reads no more.
    const int64_t present = file_.Size() > start ? file_.Size() - start : 0;
    int64_t done = 0;
    while (done < size) {
        int64_t piece = size - done < static_cast<int64_t>(UnPack::kReadChunk)
                            ? size - done
                            : static_cast<int64_t>(UnPack::kReadChunk);
        if (piece > present - done) piece = present - done;
        const char* data = nullptr;
        const size_t got = piece <= 0 ? 0 : Fetch(start + done, static_cast<size_t>(piece), false, data);
        done += static_cast<int64_t>(got);
        if (got > 0 && sink_) {
            if (compressed_) {
                inflater_->Feed(data, got, split);
            } else {
                Split(data, got);
            }
        }
        if (yield_) yield_();
        if (got == 0) break;
    }
    if (sink_ && compressed_) inflater_->Finish(split);
    sink_ = nullptr;
    return start + size;
}

size_t TRecordReader::Fetch(int64_t offset, size_t count, bool whole, const char*& data) {
    const int64_t windowEnd = windowStart_ + static_cast<int64_t>(windowSize_);
    const int64_t held = offset >= windowStart_ && offset < windowEnd ? windowEnd - offset : 0;
    if (held == 0 || (whole && held < static_cast<int64_t>(count))) {
        if (window_.empty()) window_.resize(UnPack::kReadChunk);
        windowStart_ = offset;
        windowSize_ = file_.ReadAt(offset, &window_[0], window_.size());
    }
    const size_t available = static_cast<size_t>(windowStart_ + static_cast<int64_t>(windowSize_) - offset);
    data = window_.data() + (offset - windowStart_);
    return available < count ? available : count;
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
