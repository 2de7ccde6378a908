#include "package/FileSignatureWin.h"

#include <cstdint>

#include "base/CryptoApi.h"
#include "base/WinHandles.h"

namespace SignedFileCheck {

namespace {

// True when n fits the DWORD lengths of CryptoAPI (always in 32-bit builds).
bool FitsDword(size_t n) { return n == static_cast<DWORD>(n); }

class SystemCrypto : public FileSignature::Crypto {
public:
    explicit SystemCrypto(const CryptoApi::Functions& f) : f_(f) {
        // A verify-only context: no key container, never any user interface.
        if (!f_.acquireContext(provider_.Receive(), nullptr, nullptr, PROV_RSA_AES, CRYPT_VERIFYCONTEXT)) {
            provider_.Release();
        }
    }

    bool Begin() override {
        hash_.Reset();
        if (!provider_) return false;
        if (!f_.createHash(provider_.Get(), CALG_SHA_256, 0, 0, hash_.Receive())) {
            hash_.Release();
            return false;
        }
        return true;
    }

    bool Update(const void* data, size_t size) override {
        return hash_ && FitsDword(size) &&
               f_.hashData(hash_.Get(), static_cast<const BYTE*>(data), static_cast<DWORD>(size), 0);
    }

    bool Finish(std::string& digest) override {
        BYTE value[32];
        DWORD length = sizeof value;
        const bool ok = hash_ && f_.getHashParam(hash_.Get(), HP_HASHVAL, value, &length, 0) && length == sizeof value;
        hash_.Reset();
        if (ok) digest.assign(reinterpret_cast<const char*>(value), length);
        return ok;
    }

    bool VerifyRsaSha256(const Certificate::KeyInfo& key, const std::string& data,
                         const std::string& signature) override {
        if (!provider_ || !FitsDword(key.keyBits.size()) || !FitsDword(signature.size())) return false;
        std::string algorithm = key.algorithm;
        std::string parameters = key.parameters;
        std::string bits = key.keyBits;
        CERT_PUBLIC_KEY_INFO info = {};
        info.Algorithm.pszObjId = &algorithm[0];
        info.Algorithm.Parameters.cbData = static_cast<DWORD>(parameters.size());
        info.Algorithm.Parameters.pbData = parameters.empty() ? nullptr : reinterpret_cast<BYTE*>(&parameters[0]);
        info.PublicKey.cbData = static_cast<DWORD>(bits.size());
        info.PublicKey.pbData = reinterpret_cast<BYTE*>(&bits[0]);
        info.PublicKey.cUnusedBits = 0;
        WinHandles::UniqueCryptKey publicKey;
        if (!f_.importPublicKeyInfo(provider_.Get(), X509_ASN_ENCODING, &info, publicKey.Receive())) {
            publicKey.Release();
            return false;
        }
        if (!Begin() || !Update(data.data(), data.size())) return false;
        // CryptoAPI takes the signature in little-endian byte order, the
        // reverse of how PKCS#1 and PKCS#7 store it.
        std::string reversed(signature.rbegin(), signature.rend());
        const bool ok = f_.verifySignature(hash_.Get(), reinterpret_cast<const BYTE*>(reversed.data()),
                                           static_cast<DWORD>(reversed.size()), publicKey.Get(), nullptr, 0) != FALSE;
        hash_.Reset();
        return ok;
    }

private:
    const CryptoApi::Functions& f_;
    WinHandles::UniqueCryptProvider provider_;
    WinHandles::UniqueCryptHash hash_;
};

}  // namespace

FileSignature::Rule Check(ByteSource& file, const std::vector<std::string>& pins) {
    const CryptoApi::Functions* functions = CryptoApi::Get();
    if (functions == nullptr) return FileSignature::Rule::kReadError;
    SystemCrypto crypto(*functions);
    return FileSignature::Check(file, pins, crypto);
}

FileSignature::Rule CheckPath(const std::string& path, const std::vector<std::string>& pins) {
    ByteSource file = ByteSource::FromFile(path);
    return Check(file, pins);
}

}  // namespace SignedFileCheck
