#include "PublisherKey.h"

#include <fstream>
#include <iterator>

#include "package/Certificate.h"

namespace Stubpack {

namespace {

const char kBegin[] = "-----BEGIN CERTIFICATE-----";
const char kEnd[] = "-----END CERTIFICATE-----";

int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Decodes base64 text, skipping line breaks and blanks; false on any other
// character or a wrong padding.
bool DecodeBase64(const std::string& text, std::string& out) {
    out.clear();
    uint32_t bits = 0;
    int count = 0;
    int padding = 0;
    for (char c : text) {
        if (c == '\r' || c == '\n' || c == ' ' || c == '\t') continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        const int value = Base64Value(c);
        if (value < 0 || padding > 0) return false;
        bits = (bits << 6) | static_cast<uint32_t>(value);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out += static_cast<char>((bits >> count) & 0xFF);
        }
    }
    return padding <= 2 && count < 6;
}

}  // namespace

std::string PinOfCertificate(const std::string& bytes, std::string& pin) {
    std::string der = bytes;
    const size_t begin = bytes.find(kBegin);
    if (begin != std::string::npos) {
        const size_t body = begin + sizeof(kBegin) - 1;
        const size_t end = bytes.find(kEnd, body);
        if (end == std::string::npos) return "the PEM certificate has no END line";
        if (bytes.find(kBegin, end) != std::string::npos) {
            return "more than one certificate (give each key with its own --publisher-key)";
        }
        if (!DecodeBase64(bytes.substr(body, end - body), der)) return "the PEM certificate is not valid base64";
    }
    Certificate::Fields fields;
    if (!Certificate::ReadBytes(der, fields)) return "not an X.509 certificate (PEM or DER)";
    pin = Certificate::KeyPin(fields.key);
    return std::string();
}

std::string PinOfCertificateFile(const std::string& path, std::string& pin) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot read the certificate \"" + path + "\"";
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string error = PinOfCertificate(bytes, pin);
    return error.empty() ? error : "certificate \"" + path + "\": " + error;
}

}  // namespace Stubpack
