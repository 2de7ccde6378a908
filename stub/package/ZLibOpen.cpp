/*
 * Inflates zlib streams for package records in two ways. TZStream takes input as it arrives and
 * hands output on one fixed window at a time. DecompressBuf inflates a whole buffer into
 * fixed-size pieces that are joined once at the end. PeekHead inflates only until the first NUL.
 * Each ends zlib's stream however it leaves, and the first two turn a preset-dictionary request
 * into a data error and every failure into an EZLibError with zlib's text.
 */
#include "package/ZLibOpen.h"

#include <zlib.h>

#include <climits>
#include <memory>
#include <new>
#include <utility>
#include <vector>

// zError gives zlib's fixed text for the status; the status itself is kept for Status().
EZLibError::EZLibError(int status) : message_(zError(status)), status_(status) {}

EZLibError::EZLibError(int status, const std::string& detail)
    : message_(std::string(zError(status)) + " (" + detail + ")"), status_(status) {}

EZLibError EZLibError::OutOfMemory() { return EZLibError(Z_MEM_ERROR); }

namespace {

// A preset dictionary is nothing a package may ask for; zlib's own one-shot
// uncompress treats it as damage the same way.
int Normalised(int status) { return status == Z_NEED_DICT ? Z_DATA_ERROR : status; }

}  // namespace

struct TZStream::State {
    // Value-initialised so that zalloc, zfree and opaque are null, which makes inflateInit_ use
    // zlib's default allocator.
    z_stream z{};
};

// A window size of 0 is raised to 1 so that next_out always has a byte to point at. The stream is
// set up once here and only reset between records.
TZStream::TZStream(size_t windowSize) : state_(new State), window_(windowSize == 0 ? 1 : windowSize, '\0') {
    const int status = inflateInit_(&state_->z, ZLibOpen::kRequestedVersion, static_cast<int>(sizeof(z_stream)));
    if (status != Z_OK) throw EZLibError(status);
}

TZStream::~TZStream() { inflateEnd(&state_->z); }

void TZStream::Reset(size_t yieldStep, uint64_t outputLimit, Yield yield) {
    // inflateReset keeps the allocated state, so one TZStream serves record after record without
    // another inflateInit_.
    inflateReset(&state_->z);
    state_->z.next_out = reinterpret_cast<Bytef*>(&window_[0]);
    state_->z.avail_out = static_cast<uInt>(window_.size());
    // A step of 0 would make the while loop in Account never end, so it is raised to 1.
    yieldStep_ = yieldStep == 0 ? 1 : yieldStep;
    outputLimit_ = outputLimit;
    yield_ = std::move(yield);
    total_ = 0;
    sinceYield_ = 0;
    ended_ = false;
}

void TZStream::FlushWindow(const Output& out) {
    z_stream& z = state_->z;
    // The part of the window inflate has filled since the last flush. With an empty out the bytes
    // are dropped, but the window is still emptied.
    const size_t used = window_.size() - z.avail_out;
    if (used > 0 && out) out(window_.data(), used);
    z.next_out = reinterpret_cast<Bytef*>(&window_[0]);
    z.avail_out = static_cast<uInt>(window_.size());
}

void TZStream::Account(size_t before) {
    // before is avail_out just ahead of inflate, so the difference is this call's output. Example:
    // 262144 falling to 100000 adds 162144 to total_.
    const size_t produced = before - state_->z.avail_out;
    total_ += produced;
    // An outputLimit_ of 0 means no limit.
    if (outputLimit_ != 0 && total_ > outputLimit_) throw EZLibError(Z_MEM_ERROR);
    sinceYield_ += produced;
    // One call may produce several steps' worth of output. yield runs once for each step, and the
    // remainder carries over to the next call.
    while (sinceYield_ >= yieldStep_) {
        sinceYield_ -= yieldStep_;
        if (yield_) yield_();
    }
}

void TZStream::Feed(const char* data, size_t size, const Output& out) {
    z_stream& z = state_->z;
    while (size > 0 && !ended_) {
        // avail_in is 32 bits wide, so input beyond UINT_MAX bytes goes in portions.
        const size_t portion = size < UINT_MAX ? size : UINT_MAX;
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
        z.avail_in = static_cast<uInt>(portion);
        for (;;) {
            // A full window is flushed before inflate runs again, so inflate always has room to
            // write.
            if (z.avail_out == 0) FlushWindow(out);
            const size_t before = z.avail_out;
            const int status = Normalised(inflate(&z, Z_NO_FLUSH));
            Account(before);
            if (status == Z_STREAM_END) {
                ended_ = true;
                FlushWindow(out);
                return;
            }
            // Z_BUF_ERROR with the input used up only asks for more input.
            if (status < 0 && !(status == Z_BUF_ERROR && z.avail_in == 0)) throw EZLibError(status);
            // The portion is done once inflate has taken all of its input and still has window
            // room. With the window full, inflate may hold more output, so the loop flushes and
            // calls it again.
            if (z.avail_in == 0 && z.avail_out != 0) break;
        }
        data += portion;
        size -= portion;
    }
}

void TZStream::Finish(const Output& out) {
    z_stream& z = state_->z;
    // No more input, so inflate can only drain what it already holds.
    z.next_in = nullptr;
    z.avail_in = 0;
    while (!ended_) {
        if (z.avail_out == 0) FlushWindow(out);
        const size_t before = z.avail_out;
        const int status = Normalised(inflate(&z, Z_NO_FLUSH));
        Account(before);
        if (status == Z_STREAM_END) {
            ended_ = true;
        } else if (status < 0) {
            throw EZLibError(status);  // Z_BUF_ERROR: the stream was cut short
        } else if (z.avail_out == before) {
            throw EZLibError(Z_BUF_ERROR);
        }
    }
    // Hands on the last, partial window once the stream has ended.
    FlushWindow(out);
}

namespace ZLibOpen {

namespace {

constexpr size_t kStepUnit = 256;

// Ends the inflate stream whichever way the decompression leaves.
class InflateStream {
public:
    InflateStream() {
        const int status = inflateInit_(&z_, kRequestedVersion, static_cast<int>(sizeof(z_stream)));
        if (status != Z_OK) throw EZLibError(status);
    }
    ~InflateStream() { inflateEnd(&z_); }
    InflateStream(const InflateStream&) = delete;
    InflateStream& operator=(const InflateStream&) = delete;

    z_stream& z() { return z_; }

private:
    z_stream z_{};
};

// Feeds `input` to the stream; avail_in is 32 bits wide, so an input beyond
// 4 GiB goes in portions.
class InputFeed {
public:
    explicit InputFeed(const std::string& input) : input_(input) {}
    void Refill(z_stream& z) {
        // Refills only after zlib has taken the previous portion, and does nothing once all of the
        // input was handed over.
        if (z.avail_in != 0 || fed_ == input_.size()) return;
        const size_t left = input_.size() - fed_;
        const size_t portion = left < UINT_MAX ? left : UINT_MAX;
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input_.data() + fed_));
        z.avail_in = static_cast<uInt>(portion);
        fed_ += portion;
    }

private:
    const std::string& input_;
    size_t fed_ = 0;
};

}  // namespace

size_t GrowthStep(size_t inputSize) {
    // Rounds up to whole units. 1000 bytes gives 3 units plus 1, so 1024; 0 bytes gives 0 units,
    // so 256.
    const size_t units = inputSize / kStepUnit + (inputSize % kStepUnit != 0 ? 1 : 0);
    return units == 0 ? kStepUnit : units * kStepUnit;
}

std::string DecompressBuf(const std::string& compressed, const YieldHook& yield, size_t outputLimit) {
    const size_t step = GrowthStep(compressed.size());
    // 0 means no limit beyond the largest string.
    const size_t limit = outputLimit != 0 ? outputLimit : std::string().max_size();
    // Each piece is one growth step; pieces are never moved, so a growing
    // output costs no copying until the single join at the end.
    std::vector<std::unique_ptr<char[]>> pieces;
    size_t total = 0;
    try {
        InflateStream stream;
        z_stream& z = stream.z();
        InputFeed feed(compressed);
        for (;;) {
            if (z.avail_out == 0) {
                // There is no yield before the first piece, so the hook runs once per growth.
                if (!pieces.empty() && yield) yield();
                const size_t capacity = pieces.size() * step;
                // Never computes capacity + step, so it cannot overflow. Example: limit 1000, step
                // 256 and 3 pieces give capacity 768, leaving 232 < 256, so a fourth piece is
                // refused.
                if (capacity > limit || limit - capacity < step) throw EZLibError(Z_MEM_ERROR);
                pieces.emplace_back(new char[step]);
                z.next_out = reinterpret_cast<Bytef*>(pieces.back().get());
                z.avail_out = static_cast<uInt>(step);
            }
            feed.Refill(z);
            const int status = Normalised(inflate(&z, Z_NO_FLUSH));
            // Every piece but the last is full, so the bytes written are all the pieces less the
            // room left in the last one.
            total = pieces.size() * step - z.avail_out;
            if (status == Z_STREAM_END) break;
            // Z_OK with room left means the input ran out: the next call
            // answers Z_BUF_ERROR, the stream was cut short.
            if (status < 0) throw EZLibError(status);
        }
        std::string out;
        out.reserve(total);
        size_t left = total;
        for (std::unique_ptr<char[]>& piece : pieces) {
            // Only the remainder counts for the last piece; every earlier piece is a full step.
            const size_t n = left < step ? left : step;
            out.append(piece.get(), n);
            left -= n;
            // Each piece is freed as soon as it is copied, so pieces and string overlap in memory
            // only one piece at a time.
            piece.reset();
        }
        return out;
    } catch (const std::bad_alloc&) {
        // A failed allocation of a piece or of the joined string becomes zlib's memory error. By
        // this point InflateStream's destructor has already ended the stream.
        throw EZLibError(Z_MEM_ERROR);
    }
}

std::string PeekHead(const std::string& compressed, size_t maxBytes) {
    try {
        InflateStream stream;
        z_stream& z = stream.z();
        InputFeed feed(compressed);
        // Zero-filled, so the find below may hit an unwritten NUL past the output. Only a NUL
        // before produced counts.
        std::string out(maxBytes, '\0');
        z.next_out = reinterpret_cast<Bytef*>(&out[0]);
        z.avail_out = static_cast<uInt>(maxBytes < UINT_MAX ? maxBytes : UINT_MAX);
        int status = Z_OK;
        while (status == Z_OK && z.avail_out != 0) {
            feed.Refill(z);
            const uInt before = z.avail_out;
            status = inflate(&z, Z_NO_FLUSH);
            // Measured from the start of out, so produced counts all output so far, not just this
            // call's.
            const size_t produced = static_cast<size_t>(z.next_out - reinterpret_cast<Bytef*>(&out[0]));
            const size_t nul = out.find('\0', 0);
            if (nul < produced) return out.substr(0, nul);
            // No new output and no input left: the stream is cut short, and no NUL can turn up.
            if (z.avail_out == before && z.avail_in == 0) break;
        }
        // Reached when the buffer filled without a NUL, or when inflate returned anything but
        // Z_OK, including the stream's end and any error.
        return std::string();
    } catch (...) {
        // Any exception, such as bad_alloc for out or a failed stream setup, yields an empty head.
        return std::string();
    }
}

}  // namespace ZLibOpen
