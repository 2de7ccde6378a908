// ZLibOpen.h - module ZLibOpen: zlib decompression of a package's file
// records, and EZLibError, the one exception that leaves a module (the
// extraction engine reports it to the user with zlib's own text).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <exception>
#include <string>

// A zlib failure: Status() is zlib's (negative) status code, what() zlib's
// message text for that status ("data error", "insufficient memory", ...),
// followed by " (" + detail + ")" when a detail is given.
//
// It derives from std::exception directly and keeps its text in a
// std::string: std::runtime_error would bring a second string
// implementation into every program that extracts.
class EZLibError : public std::exception {
public:
    explicit EZLibError(int status);
    EZLibError(int status, const std::string& detail);
    // zlib's memory error ("insufficient memory"), also for memory running
    // out outside zlib while a record is extracted.
    static EZLibError OutOfMemory();
    int Status() const { return status_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
    int status_;
};

// One zlib stream inflated as its bytes arrive, the output handed on in
// pieces of at most a fixed window - the extraction engine writes a record's
// content as it is decompressed instead of holding it whole. Initialised with
// version "1.1.4" like DecompressBuf. Not copyable; one stream at a time,
// Reset for the next.
class TZStream {
public:
    using Output = std::function<void(const char* data, size_t size)>;
    using Yield = std::function<void()>;

    // Throws EZLibError when zlib cannot set up a stream.
    explicit TZStream(size_t windowSize = 262144);
    ~TZStream();
    TZStream(const TZStream&) = delete;
    TZStream& operator=(const TZStream&) = delete;

    // Starts a new stream: `yield` (may be empty) runs once per `yieldStep`
    // bytes of output, the rhythm in which DecompressBuf lets messages run;
    // output beyond `outputLimit` bytes throws EZLibError("insufficient
    // memory"), as a buffer that cannot grow would.
    void Reset(size_t yieldStep, uint64_t outputLimit, Yield yield);

    // Inflates `size` bytes of input, handing full windows to `out`. Input
    // after the end of the stream is ignored. Throws EZLibError (zlib's text)
    // on damage; the stream is then of no further use until Reset.
    void Feed(const char* data, size_t size, const Output& out);

    // After the last input: hands on the rest of the output. Throws
    // EZLibError("buffer error") when the stream has not reached its end.
    void Finish(const Output& out);

    // Output bytes of the current stream so far.
    uint64_t Total() const { return total_; }

private:
    void Account(size_t before);
    void FlushWindow(const Output& out);

    struct State;
    std::unique_ptr<State> state_;
    std::string window_;
    size_t yieldStep_ = 1;
    uint64_t outputLimit_ = 0;
    Yield yield_;
    uint64_t total_ = 0;
    uint64_t sinceYield_ = 0;
    bool ended_ = false;
};

namespace ZLibOpen {

// Called while a long decompression runs, so the GUI thread's messages keep
// flowing (the engine passes a 0 ms YieldX). May be empty.
using YieldHook = std::function<void()>;

// The version the inflate stream asks zlib for. Packages are written in the
// stream format of that release; any 1.x zlib reads it.
constexpr const char kRequestedVersion[] = "1.1.4";

// The step by which the output buffer grows: the input size rounded up to a
// multiple of 256, at least 256.
size_t GrowthStep(size_t inputSize);

// Returns the whole zlib stream `compressed` decompressed. The output buffer
// starts at GrowthStep(size) bytes and grows by that step each time inflate
// stops short of the stream's end; before each growth `yield` runs once.
// Growing never moves what was already written (the pieces are joined once
// at the end). Throws EZLibError (nothing returned, every buffer released)
// for any zlib error: a corrupt stream, one that ends early ("buffer
// error"), one asking for a preset dictionary ("data error"), and a buffer
// that cannot grow - out of memory, or past `outputLimit` bytes when that
// is not 0 - ("insufficient memory").
std::string DecompressBuf(const std::string& compressed, const YieldHook& yield = nullptr, size_t outputLimit = 0);

// The text before the first NUL of the decompressed stream, found by
// decompressing only as far as needed (at most `maxBytes` of output); empty
// when no NUL turns up by then or the stream breaks first. Never throws.
// Used to name the file of a record whose decompression failed.
std::string PeekHead(const std::string& compressed, size_t maxBytes = 65536);

}  // namespace ZLibOpen
