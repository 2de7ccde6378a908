#include "package/PartHashes.h"

#include "base/Sha256.h"

namespace PartHashes {

namespace {

constexpr size_t kDigestLength = 64;
constexpr size_t kPiece = 65536;

bool IsDigest(const std::string& text) {
    if (text.size() != kDigestLength) return false;
    for (char c : text) {
        if ((c < '0' || c > '9') && (c < 'a' || c > 'f')) return false;
    }
    return true;
}

}  // namespace

std::string Join(const std::vector<std::string>& digests) {
    std::string field;
    for (const std::string& digest : digests) {
        if (!field.empty()) field += ',';
        field += digest;
    }
    return field;
}

bool Parse(const std::string& field, std::vector<std::string>& digests) {
    digests.clear();
    size_t start = 0;
    while (start <= field.size()) {
        size_t end = field.find(',', start);
        if (end == std::string::npos) end = field.size();
        const std::string item = field.substr(start, end - start);
        if (!IsDigest(item)) {
            digests.clear();
            return false;
        }
        digests.push_back(item);
        start = end + 1;
    }
    return true;
}

bool PartMatches(const std::vector<std::string>& digests, int part, const std::string& actual) {
    if (part < 1 || static_cast<size_t>(part) > digests.size()) return false;
    return IsDigest(actual) && digests[static_cast<size_t>(part) - 1] == actual;
}

std::string DigestOf(ByteSource& source, const std::function<void()>& between) {
    Utils::Sha256 digest;
    std::string piece(kPiece, '\0');
    for (int64_t at = 0; at < source.Size();) {
        const size_t got = source.ReadAt(at, &piece[0], piece.size());
        if (got == 0) return std::string();
        digest.Update(piece.data(), got);
        at += static_cast<int64_t>(got);
        if (between) between();
    }
    return digest.FinishHex();
}

}  // namespace PartHashes
