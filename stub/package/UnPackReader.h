// UnPackReader.h - module UnPack, pure part: reading the length-prefixed
// items of a package part (info strings and file records) and taking a file
// record apart as its bytes arrive: inflated when compressed, split at its
// first NUL into the record head and the content.
//
// The content is handed on piece by piece, never held whole: a record of
// any size costs a few hundred KiB of memory, and no fresh buffer per
// record (on some systems touching new memory costs more than the disk).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "package/ByteSource.h"
#include "package/ZLibOpen.h"

namespace UnPack {

// Records are read in pieces of at most this size, and the thread's messages
// run after each piece, so a large record never freezes the window.
constexpr size_t kReadChunk = 65536;

// A record's content may not inflate beyond this: what one buffer of the
// 32-bit launcher could ever hold. A decompression bomb ends there with
// EZLibError("insufficient memory") instead of filling the disk.
constexpr uint64_t kMaxRecordContent = 0x7FFFFFFFu;

// A record head may not be longer than this. A real head is a few hundred
// bytes ("|name|time|", the name a path below MAX_PATH, perhaps "*" and the
// setup's parameters); a head that could still work is bounded by the
// command line the run command ends on (32767 characters), so 32 KiB
// refuses no package that could be installed, while a damaged or crafted
// body can no longer fill memory with a head that never ends.
constexpr size_t kMaxRecordHead = 32768;

}  // namespace UnPack

// Receives the parts of one file record.
class TRecordSink {
public:
    virtual ~TRecordSink() = default;
    // The record head (the text before the first NUL of the body), once,
    // before any content. Not called for a body without NUL, nor when the
    // head is longer than kMaxRecordHead (the record's content is then not
    // handed on either).
    virtual void Head(const std::string& head) = 0;
    // The next piece of the content.
    virtual void Content(const char* data, size_t size) = 0;
};

// Reads the items of one part. Keeps its buffers from item to item.
class TRecordReader {
public:
    // `yield` (may be empty) lets the thread's messages run; the reader calls
    // it after every piece read and during long decompressions. `headLimit`
    // is the longest record head accepted.
    TRecordReader(ByteSource& file, std::function<void()> yield, size_t headLimit = UnPack::kMaxRecordHead);
    ~TRecordReader();
    TRecordReader(const TRecordReader&) = delete;
    TRecordReader& operator=(const TRecordReader&) = delete;

    // Reads the item at `position`: its 32-bit length (> 0: a zlib body of
    // that size, < 0: a stored body of the absolute size) and then the body
    // in pieces of at most kReadChunk (system reads of kReadChunk that may
    // span several items), stopping early when a read brings nothing
    // (the part is shorter than the length says: what is there is used).
    // With `sink` the body is a file record: inflated when compressed (the
    // messages also run once per ZLibOpen::GrowthStep(size) bytes of output)
    // and handed to the sink; without it the bytes are only read.
    // Returns position + 4 + size as the length says, or -1 when not even
    // the length can be read (nothing else is read then). Throws EZLibError
    // for a damaged or cut-short zlib body, for one that inflates beyond
    // kMaxRecordContent, for a head longer than `headLimit` ("data error
    // (record head longer than N bytes)", also in a stored body, before the
    // sink sees any of it) and for memory running out anywhere in reading,
    // inflating or the sink ("insufficient memory"); the sink may then have
    // received part of the record.
    int64_t Read(int64_t position, TRecordSink* sink);

    // True when the last item read was a compressed one.
    bool LastWasCompressed() const { return compressed_; }

private:
    int64_t ReadItem(int64_t position, TRecordSink* sink);
    // Points `data` at up to `count` (at most kReadChunk) bytes of the part
    // from `offset` and returns how many: 0 at the end of the part or when
    // the read fails. The bytes come from the last read when it holds some
    // of them (with `whole`, all `count`), else from one new read of
    // kReadChunk bytes at `offset`: the lengths and bodies of small records
    // arrive together, several of them per system read, and nothing is read
    // twice.
    size_t Fetch(int64_t offset, size_t count, bool whole, const char*& data);
    void Split(const char* data, size_t size);
    void AddToHead(const char* data, size_t size);

    ByteSource& file_;
    std::function<void()> yield_;
    std::string window_;  // the bytes of the last read, from windowStart_ on
    int64_t windowStart_ = 0;
    size_t windowSize_ = 0;
    std::unique_ptr<TZStream> inflater_;
    TRecordSink* sink_ = nullptr;
    size_t headLimit_;
    std::string head_;
    bool headDone_ = false;
    bool compressed_ = false;
};
