#include "base/CryptoApi.h"

#include "base/SystemLibrary.h"
#include "base/WinHandles.h"

namespace CryptoApi {

namespace {

template <class Fn>
bool BindTo(Fn& slot, const char* library, const char* name) {
    slot = SystemLibrary::BindAs<Fn>(library, name);
    return slot != nullptr;
}

}  // namespace

const Functions* Get() {
    static bool s_tried = false;
    static bool s_complete = false;
    static Functions s_functions = {};
    if (!s_tried) {
        s_tried = true;
        Functions& f = s_functions;
        s_complete = BindTo(f.acquireContext, "advapi32.dll", "CryptAcquireContextA") &&
                     BindTo(f.releaseContext, "advapi32.dll", "CryptReleaseContext") &&
                     BindTo(f.createHash, "advapi32.dll", "CryptCreateHash") &&
                     BindTo(f.hashData, "advapi32.dll", "CryptHashData") &&
                     BindTo(f.getHashParam, "advapi32.dll", "CryptGetHashParam") &&
                     BindTo(f.destroyHash, "advapi32.dll", "CryptDestroyHash") &&
                     BindTo(f.verifySignature, "advapi32.dll", "CryptVerifySignatureA") &&
                     BindTo(f.destroyKey, "advapi32.dll", "CryptDestroyKey") &&
                     BindTo(f.importPublicKeyInfo, "crypt32.dll", "CryptImportPublicKeyInfo");
    }
    return s_complete ? &s_functions : nullptr;
}

}  // namespace CryptoApi

namespace WinHandles {
namespace CryptoRelease {

// An owner only ever holds a handle made through CryptoApi::Get(), so the
// functions are there whenever a handle is.
void Context(HCRYPTPROV provider) {
    if (const CryptoApi::Functions* f = CryptoApi::Get()) f->releaseContext(provider, 0);
}
void Hash(HCRYPTHASH hash) {
    if (const CryptoApi::Functions* f = CryptoApi::Get()) f->destroyHash(hash);
}
void Key(HCRYPTKEY key) {
    if (const CryptoApi::Functions* f = CryptoApi::Get()) f->destroyKey(key);
}

}  // namespace CryptoRelease
}  // namespace WinHandles
