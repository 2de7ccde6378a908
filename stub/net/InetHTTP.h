// InetHTTP.h - module InetHTTP, pure part: the rules of an HTTP
// download that need no system - the address prefix, the display name, the
// announced size, the part-file name and which old part files to clear, the
// chunk size, the progress range and when a transfer counts as complete.
#pragma once

#include <cstdint>
#include <string>

namespace InetHTTP {

// The announced size when the response carries no Content-Length.
constexpr uint32_t kUnknownSize = 0xFFFFFFFFu;
// The largest chunk read at once (the size of the read buffer).
constexpr uint32_t kMaxChunk = 8192;
// A download into memory (a descriptor, an inform file) is small: a body
// larger than this fails instead of filling memory.
constexpr uint64_t kMemoryCap = 1048576;
// A body of unknown size written to a file fails once it passes this, so an
// endless response cannot fill the disk. Larger than any setup we ship.
constexpr uint64_t kUnknownSizeFileCap = 1073741824;

// Why an address could not be opened, when WinINet's error `code` is one of
// its certificate or secure-connection errors (an https server whose
// certificate is for another name, from an issuer the system does not
// trust, expired, revoked, ...): "certificate check failed (error <code>): "
// or "secure connection failed (error <code>): " and what was wrong.
// Returns the empty text for every other code: those keep the plain
// message.
std::string SecureFailureText(uint32_t code);

// The text after the last "/", "\" or ":" of url (all of url when it has
// none).
std::string DisplayName(const std::string& url);

// The address actually opened: url as given when it contains "http://"
// anywhere or begins with "https://" (letter case ignored in both), so TLS
// addresses stay TLS; otherwise "http://" + url.
std::string WithHttpPrefix(const std::string& url);

// Reads a Content-Length header value: decimal digits only (blanks around
// them are ignored), at most 64 bits. Returns false, leaving `length`
// unchanged, for anything else.
bool ParseContentLength(const std::string& text, uint64_t& length);

// The announced size of a response whose Content-Length is `length`
// (hasLength false: no header). Returns false when the length does not fit
// the transfer's unsigned 32-bit size: above 4294967294, the last value
// being kUnknownSize. On true, `size` is the length, or kUnknownSize
// without a header; on false `size` is unchanged.
bool AnnouncedSize(bool hasLength, uint64_t length, uint32_t& size);

// The part file of a download: target + "." + the decimal form of
// (size + stamp) taken as an unsigned 32-bit sum.
std::string PartFileName(const std::string& target, uint32_t size, uint32_t stamp);

// True when `name` (a bare file name, no folder) is a part file of the
// target whose bare file name is `targetName`: targetName, ".", then one or
// more decimal digits and nothing else. The comparison of the target part
// ignores letter case (file names on Windows do), nothing is a wildcard:
// "App.exe" is no part file of "App", nor "X.exe" of "X.exe".
bool IsPartFileName(const std::string& targetName, const std::string& name);

// size div 10, kept within 1 to kMaxChunk.
uint32_t ChunkSize(uint32_t size);

// The progress range at the start of a transfer: position round(done /
// chunk) + 1 and maximum ceil(size / chunk) + 1. chunk must be 1 or more.
struct ProgressRange {
    int32_t position = 0;
    int32_t maximum = 0;
};
ProgressRange StartRange(uint64_t done, uint32_t chunk, uint32_t size);

// How a transfer loop ended.
struct TransferEnd {
    bool aborted = false;      // AbortTransfers was seen
    bool readFailed = false;   // a read reported failure
    bool writeFailed = false;  // the part file could not be written, or a cap was passed
    uint64_t received = 0;     // bytes read in all
};

// True when the body arrived whole: nothing failed, no abort, and - with an
// announced size - exactly that many bytes; without one (kUnknownSize) the
// end of the body reached normally is the whole body.
bool TransferComplete(uint32_t size, const TransferEnd& end);

// True when `received` bytes already pass the cap of this download: into
// memory (toFile false) kMemoryCap, into a file of unknown size
// kUnknownSizeFileCap; a file of known size has no cap beyond its size.
bool PastCap(bool toFile, uint32_t size, uint64_t received);

}  // namespace InetHTTP
