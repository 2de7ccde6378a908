// CryptoApi.h - the CryptoAPI functions the launcher uses to check a
// signature, each bound by name from the system folder (SystemLibrary), never
// imported: a launcher that checks nothing must not need them to start.
//
// Every function here exists on Windows XP SP3 (advapi32.dll and
// crypt32.dll); the SHA-256 hash needs the provider type PROV_RSA_AES,
// which XP SP3 ships ("Microsoft Enhanced RSA and AES Cryptographic
// Provider", chosen by the NULL provider name). CryptQueryObject and
// WinVerifyTrust are avoided on purpose: they load further libraries by
// bare name, and XP's WinVerifyTrust fails SHA-256 file digests.
#pragma once

#include <windows.h>
// After windows.h.
#include <wincrypt.h>

namespace CryptoApi {

struct Functions {
    // advapi32.dll
    BOOL(WINAPI* acquireContext)(HCRYPTPROV*, LPCSTR, LPCSTR, DWORD, DWORD);
    BOOL(WINAPI* releaseContext)(HCRYPTPROV, DWORD);
    BOOL(WINAPI* createHash)(HCRYPTPROV, ALG_ID, HCRYPTKEY, DWORD, HCRYPTHASH*);
    BOOL(WINAPI* hashData)(HCRYPTHASH, const BYTE*, DWORD, DWORD);
    BOOL(WINAPI* getHashParam)(HCRYPTHASH, DWORD, BYTE*, DWORD*, DWORD);
    BOOL(WINAPI* destroyHash)(HCRYPTHASH);
    BOOL(WINAPI* verifySignature)(HCRYPTHASH, const BYTE*, DWORD, HCRYPTKEY, LPCSTR, DWORD);
    BOOL(WINAPI* destroyKey)(HCRYPTKEY);
    // crypt32.dll
    BOOL(WINAPI* importPublicKeyInfo)(HCRYPTPROV, DWORD, PCERT_PUBLIC_KEY_INFO, HCRYPTKEY*);
};

// The functions, bound on the first call. Returns nullptr when any of them
// is missing (a system without CryptoAPI: every signature check then fails
// as a crypto error, never passes).
const Functions* Get();

}  // namespace CryptoApi
