#include "net/InetHTTP.h"

#include <cctype>

#include "base/UtilsText.h"

namespace InetHTTP {

std::string SecureFailureText(uint32_t code) {
    // WinINet's numbers (INTERNET_ERROR_BASE 12000 + n); the system has no
    // message text for most of them.
    struct Known {
        uint32_t code;
        bool certificate;
        const char* text;
    };
    static const Known kKnown[] = {
        {12037, true, "the server's certificate has expired or is not yet valid"},
        {12038, true, "the server's certificate is for another host name"},
        {12040, false, "the server redirected the secure address to an insecure one"},
        {12044, false, "the server asks for a client certificate"},
        {12045, true, "the server's certificate is not issued by a trusted certification authority"},
        {12055, true, "the server's certificate has errors"},
        {12056, true, "the revocation status of the server's certificate is unavailable"},
        {12057, true, "the server's certificate could not be checked (unknown issuer or revocation check failed)"},
        {12157, false, "the TLS connection could not be set up"},
        {12169, true, "the server's certificate is invalid"},
        {12170, true, "the server's certificate has been revoked"},
    };
    for (const Known& known : kKnown) {
        if (known.code == code) {
            return std::string(known.certificate ? "certificate check failed" : "secure connection failed") +
                   " (error " + std::to_string(code) + "): " + known.text;
        }
    }
    return "";
}

std::string DisplayName(const std::string& url) {
    const size_t last = url.find_last_of("/\\:");
    return last == std::string::npos ? url : url.substr(last + 1);
}

std::string WithHttpPrefix(const std::string& url) {
    const std::string upper = Utils::UpperCase(url);
    if (upper.find("HTTP://") != std::string::npos || upper.compare(0, 8, "HTTPS://") == 0) return url;
    return "http://" + url;
}

bool ParseContentLength(const std::string& text, uint64_t& length) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t')) ++begin;
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
    if (begin == end) return false;
    uint64_t value = 0;
    for (size_t i = begin; i < end; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (!std::isdigit(c)) return false;
        const uint64_t digit = c - '0';
        if (value > (UINT64_MAX - digit) / 10) return false;
        value = value * 10 + digit;
    }
    length = value;
    return true;
}

bool AnnouncedSize(bool hasLength, uint64_t length, uint32_t& size) {
    if (!hasLength) {
        size = kUnknownSize;
        return true;
    }
    if (length >= kUnknownSize) return false;
    size = static_cast<uint32_t>(length);
    return true;
}

std::string PartFileName(const std::string& target, uint32_t size, uint32_t stamp) {
    return target + "." + std::to_string(static_cast<uint32_t>(size + stamp));
}

bool IsPartFileName(const std::string& targetName, const std::string& name) {
    if (targetName.empty() || name.size() < targetName.size() + 2) return false;
    if (!Utils::SameText(name.substr(0, targetName.size()), targetName)) return false;
    if (name[targetName.size()] != '.') return false;
    for (size_t i = targetName.size() + 1; i < name.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return false;
    }
    return true;
}

uint32_t ChunkSize(uint32_t size) {
    const uint32_t chunk = size / 10;
    if (chunk < 1) return 1;
    return chunk > kMaxChunk ? kMaxChunk : chunk;
}

ProgressRange StartRange(uint64_t done, uint32_t chunk, uint32_t size) {
    ProgressRange range;
    range.position = static_cast<int32_t>((done + chunk / 2) / chunk + 1);
    range.maximum = static_cast<int32_t>((static_cast<uint64_t>(size) + chunk - 1) / chunk + 1);
    return range;
}

bool TransferComplete(uint32_t size, const TransferEnd& end) {
    if (end.aborted || end.readFailed || end.writeFailed) return false;
    if (size == kUnknownSize) return true;
    return end.received == size;
}

bool PastCap(bool toFile, uint32_t size, uint64_t received) {
    if (!toFile) return received > kMemoryCap;
    if (size == kUnknownSize) return received > kUnknownSizeFileCap;
    return false;
}

}  // namespace InetHTTP
