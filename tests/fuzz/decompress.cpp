// DecompressBuf, PeekHead and the streaming inflater over arbitrary zlib
// streams: the streaming form gives the same bytes as the whole-buffer form.
#include "FuzzSupport.h"
#include "package/ZLibOpen.h"

namespace {

constexpr size_t kLimit = 1 << 18;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first byte chooses the piece size the stream is fed in.
    if (size == 0) return 0;
    const size_t piece = 1 + data[0] % 64;
    const std::string compressed = Fuzz::Text(data + 1, size - 1);

    bool wholeOk = true;
    std::string whole;
    size_t yields = 0;
    try {
        whole = ZLibOpen::DecompressBuf(
            compressed, [&yields] { ++yields; }, kLimit);
        FUZZ_CHECK(whole.size() <= kLimit);
    } catch (const EZLibError& e) {
        wholeOk = false;
        FUZZ_CHECK(e.Status() < 0);
    }

    bool streamOk = true;
    std::string streamed;
    try {
        // One stream for every input: Reset must leave nothing behind.
        static TZStream stream(4096);
        stream.Reset(ZLibOpen::GrowthStep(compressed.size()), kLimit, nullptr);
        const TZStream::Output out = [&streamed](const char* p, size_t n) {
            FUZZ_CHECK(n <= 4096);
            streamed.append(p, n);
        };
        for (size_t at = 0; at < compressed.size(); at += piece) {
            stream.Feed(compressed.data() + at, std::min(piece, compressed.size() - at), out);
        }
        stream.Finish(out);
        FUZZ_CHECK(stream.Total() == streamed.size());
    } catch (const EZLibError& e) {
        streamOk = false;
        FUZZ_CHECK(e.Status() < 0);
    }
    FUZZ_CHECK(wholeOk == streamOk);
    if (wholeOk) FUZZ_CHECK(whole == streamed);

    // PeekHead: the text before the first NUL of the output.
    const std::string head = ZLibOpen::PeekHead(compressed, 4096);
    FUZZ_CHECK(head.find('\0') == std::string::npos && head.size() < 4096);
    if (wholeOk && !head.empty()) FUZZ_CHECK(whole.compare(0, head.size() + 1, head + std::string(1, '\0')) == 0);
    return 0;
}
