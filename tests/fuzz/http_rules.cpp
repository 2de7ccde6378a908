// The rules of an HTTP download and of the download-first launch on
// arbitrary values: address prefix, display name, Content-Length and the
// announced size, part-file names, chunk and progress, completion and caps,
// the download question and name, and the agent image cut from an arbitrary
// launcher file. The input is decoded with FuzzedDataProvider; the bytes
// left at the end are the launcher image (patched into a carrier with an
// end offset and the package magic when the first option bit says so).
#include <fuzzer/FuzzedDataProvider.h>

#include "FuzzSupport.h"
#include "net/InetHTTP.h"
#include "package/PackageFormat.h"
#include "setup/DownloadFirst.h"

namespace {

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

bool StartsWithCI(const std::string& text, size_t at, const std::string& prefix) {
    if (text.size() < at + prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (Upper(text[at + i]) != Upper(prefix[i])) return false;
    }
    return true;
}

bool ContainsCI(const std::string& text, const std::string& part) {
    for (size_t at = 0; at + part.size() <= text.size(); ++at) {
        if (StartsWithCI(text, at, part)) return true;
    }
    return false;
}

bool AllDigits(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// A decimal text of 64 bits at most; false when it is longer.
bool Decimal64(const std::string& digits, uint64_t& value) {
    value = 0;
    for (char c : digits) {
        const uint64_t d = static_cast<uint64_t>(c - '0');
        if (value > (UINT64_MAX - d) / 10u) return false;
        value = value * 10u + d;
    }
    return true;
}

void PutU32(std::string& image, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) image[at + i] = static_cast<char>((v >> (8 * i)) & 0xFFu);
}

// The image made a carrier: "MZ", "PE" at 256, the end offset at 248..255,
// the package magic where the header before that end holds it.
void MakeCarrier(std::string& image, uint64_t end) {
    if (image.size() < 258) image.resize(258, '\0');
    image[0] = 'M';
    image[1] = 'Z';
    image[256] = 'P';
    image[257] = 'E';
    PutU32(image, 248, static_cast<uint32_t>(end >> 32));
    PutU32(image, 252, static_cast<uint32_t>(end));
    const uint64_t magicAt = end - PackageFormat::kHeaderLength + PackageFormat::kPackageMagicPos;
    if (end >= static_cast<uint64_t>(PackageFormat::kHeaderLength) && magicAt + 4 <= image.size() &&
        (magicAt + 4 <= 248 || magicAt >= 258)) {
        PutU32(image, static_cast<size_t>(magicAt), PackageFormat::kPackageMagic);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const uint8_t options = in.ConsumeIntegral<uint8_t>();
    const std::string url = in.ConsumeRandomLengthString(256);
    const std::string lengthText = in.ConsumeRandomLengthString(40);
    const std::string targetName = in.ConsumeRandomLengthString(64);
    const std::string name = in.ConsumeRandomLengthString(64);
    const uint64_t length = in.ConsumeIntegral<uint64_t>();
    const uint32_t size32 = in.ConsumeIntegral<uint32_t>();
    const uint32_t stamp = in.ConsumeIntegral<uint32_t>();
    const uint64_t received = in.ConsumeIntegral<uint64_t>();
    const uint32_t chunkIn = in.ConsumeIntegral<uint32_t>();

    // DisplayName: the tail after the last separator.
    const std::string display = InetHTTP::DisplayName(url);
    FUZZ_CHECK(display.find_first_of("/\\:") == std::string::npos);
    FUZZ_CHECK(url.size() >= display.size() && url.compare(url.size() - display.size(), display.size(), display) == 0);
    const size_t lastSep = url.find_last_of("/\\:");
    FUZZ_CHECK(display == (lastSep == std::string::npos ? url : url.substr(lastSep + 1)));

    // WithHttpPrefix: only an address without a scheme gets "http://".
    const std::string opened = InetHTTP::WithHttpPrefix(url);
    if (ContainsCI(url, "http://") || StartsWithCI(url, 0, "https://")) {
        FUZZ_CHECK(opened == url);
    } else {
        FUZZ_CHECK(opened == "http://" + url);
    }

    // Content-Length: digits (blanks around), 64 bits; false keeps the value.
    uint64_t parsed = 0x5A5A5A5A5A5A5A5Aull;
    const bool parsedOk = InetHTTP::ParseContentLength(lengthText, parsed);
    // Blanks: spaces and tabs.
    const size_t first = lengthText.find_first_not_of(" \t");
    const size_t last = lengthText.find_last_not_of(" \t");
    const std::string core = first == std::string::npos ? "" : lengthText.substr(first, last - first + 1);
    uint64_t expected = 0;
    if (parsedOk) {
        FUZZ_CHECK(core.find_first_not_of("0123456789") == std::string::npos);
        if (AllDigits(core)) FUZZ_CHECK(Decimal64(core, expected) && parsed == expected);
    } else {
        FUZZ_CHECK(parsed == 0x5A5A5A5A5A5A5A5Aull);
        FUZZ_CHECK(!(AllDigits(core) && Decimal64(core, expected)));
    }

    // AnnouncedSize: fits below kUnknownSize, or no header at all.
    uint32_t announced = 0xA5A5A5A5u;
    const bool hasLength = (options & 2u) != 0;
    const bool fits = InetHTTP::AnnouncedSize(hasLength, length, announced);
    if (!hasLength) {
        FUZZ_CHECK(fits && announced == InetHTTP::kUnknownSize);
    } else if (length <= 4294967294ull) {
        FUZZ_CHECK(fits && announced == length);
    } else {
        FUZZ_CHECK(!fits && announced == 0xA5A5A5A5u);
    }

    // Part files: the name made is a part file of its target; the test
    // wants target, ".", digits and nothing else.
    const std::string part = InetHTTP::PartFileName(targetName, size32, stamp);
    FUZZ_CHECK(part == targetName + "." + std::to_string(static_cast<uint32_t>(size32 + stamp)));
    // (An empty target name has no part files.)
    if (!targetName.empty() && targetName.find_first_of("/\\") == std::string::npos) {
        FUZZ_CHECK(InetHTTP::IsPartFileName(targetName, part));
        std::string lower = part;
        for (char& c : lower) {
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
        }
        FUZZ_CHECK(InetHTTP::IsPartFileName(targetName, lower));
    }
    const bool isPart = InetHTTP::IsPartFileName(targetName, name);
    if (isPart) {
        FUZZ_CHECK(name.size() > targetName.size() + 1 && name[targetName.size()] == '.');
        FUZZ_CHECK(AllDigits(name.substr(targetName.size() + 1)));
        for (size_t i = 0; i < targetName.size(); ++i) FUZZ_CHECK(Upper(name[i]) == Upper(targetName[i]));
    }
    if (!targetName.empty() && name.size() > targetName.size() + 1 &&
        name.compare(0, targetName.size(), targetName) == 0 && name[targetName.size()] == '.' &&
        AllDigits(name.substr(targetName.size() + 1))) {
        FUZZ_CHECK(isPart);
    }
    FUZZ_CHECK(!InetHTTP::IsPartFileName(targetName, targetName));

    // Chunk and progress.
    const uint32_t chunk = InetHTTP::ChunkSize(size32);
    FUZZ_CHECK(chunk >= 1 && chunk <= InetHTTP::kMaxChunk);
    FUZZ_CHECK(chunk == std::min<uint32_t>(std::max<uint32_t>(size32 / 10u, 1u), InetHTTP::kMaxChunk));
    const uint32_t rangeChunk = chunkIn == 0 ? 1 : chunkIn;
    const uint64_t done = received % (uint64_t(1) << 40);
    const InetHTTP::ProgressRange range = InetHTTP::StartRange(done, rangeChunk, size32);
    const uint64_t floorPos = done / rangeChunk + 1;
    const uint64_t ceilMax = (static_cast<uint64_t>(size32) + rangeChunk - 1) / rangeChunk + 1;
    if (floorPos + 1 <= INT32_MAX) {
        FUZZ_CHECK(static_cast<uint64_t>(range.position) == floorPos ||
                   static_cast<uint64_t>(range.position) == floorPos + 1);
    }
    if (ceilMax <= INT32_MAX) FUZZ_CHECK(static_cast<uint64_t>(range.maximum) == ceilMax);

    // Completion and caps.
    InetHTTP::TransferEnd end;
    end.aborted = (options & 4u) != 0;
    end.readFailed = (options & 8u) != 0;
    end.writeFailed = (options & 16u) != 0;
    end.received = (options & 32u) != 0 ? size32 : received;
    const bool whole = !end.aborted && !end.readFailed && !end.writeFailed &&
                       (size32 == InetHTTP::kUnknownSize || end.received == size32);
    FUZZ_CHECK(InetHTTP::TransferComplete(size32, end) == whole);
    if (received > InetHTTP::kMemoryCap) FUZZ_CHECK(InetHTTP::PastCap(false, size32, received));
    if (received < InetHTTP::kMemoryCap) FUZZ_CHECK(!InetHTTP::PastCap(false, size32, received));
    if (received > InetHTTP::kUnknownSizeFileCap) {
        FUZZ_CHECK(InetHTTP::PastCap(true, InetHTTP::kUnknownSize, received));
    }
    if (received < InetHTTP::kUnknownSizeFileCap) {
        FUZZ_CHECK(!InetHTTP::PastCap(true, InetHTTP::kUnknownSize, received));
    }

    // Download-first names and the question.
    FUZZ_CHECK(StubSetup::DownloadTargetName(targetName, stamp, name) ==
               targetName + "DL" + std::to_string(stamp) + "_" + name);
    const std::string question = StubSetup::DownloadQuestionText(url, lengthText);
    if (url.find("<SIZE>") == std::string::npos) FUZZ_CHECK(question == url);

    // The agent image: cut at the end offset with the fifth byte from the
    // end set, or left alone.
    std::string image = in.ConsumeRemainingBytesAsString();
    if ((options & 1u) != 0) MakeCarrier(image, length % (image.size() + 100u));
    const std::string before = image;
    if (StubSetup::MakeAgentImage(image)) {
        const size_t cut = image.size();
        FUZZ_CHECK(cut >= static_cast<size_t>(PackageFormat::kHeaderLength) && cut <= before.size());
        FUZZ_CHECK(image[cut - 5] == 1);
        FUZZ_CHECK(image.compare(0, cut - 5, before, 0, cut - 5) == 0);
        FUZZ_CHECK(image.compare(cut - 4, 4, before, cut - 4, 4) == 0);
        FUZZ_CHECK(before.compare(0, 2, "MZ") == 0);
        const size_t magicAt = cut - PackageFormat::kHeaderLength + PackageFormat::kPackageMagicPos;
        FUZZ_CHECK(PackageFormat::GetU32(reinterpret_cast<const uint8_t*>(before.data() + magicAt)) ==
                   PackageFormat::kPackageMagic);
    } else {
        FUZZ_CHECK(image == before);
    }
    return 0;
}
