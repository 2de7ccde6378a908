// InetHTTPWin.h - module InetHTTP: HTTP downloads for the launcher (the setup
// of a download-first package, the agent's descriptor and new setup) over
// the system's WinINet, bound by name from the system folder on first use.
// A download runs on the calling GUI thread and lets the thread's messages
// run between chunks; a message handler may stop it with
// SetAbortTransfers(true). Every request asks the server to close the
// connection after its answer ("Connection: close"): no connection is kept
// once a transfer has ended.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

class TProgBar;

namespace InetHTTP {

// Downloads url into targetFile, or, when targetFile is empty, into
// `content` (at most 1 MiB). An address without "http://" (and not
// beginning with "https://") gets "http://" in front. `owner` above 10 is a
// window shown once the size is known; `progress` (may be nullptr) gets
// the range 1..chunks+1 and one step per chunk.
//
// The body goes to the part file targetFile + "." + (size + stamp) - after
// every older part file of the target (targetFile + "." + digits, nothing
// else) was deleted - and replaces targetFile only when it arrived whole:
// exactly the announced Content-Length, or, without one, up to a normal
// end (at most 1 GiB). Otherwise targetFile stays as it was and the part
// file stays on disk.
//
// Returns with `errorText` empty on success; on failure `errorText` says
// why (the texts "Unable to initialize "WinINet.dll"", "Unable to open
// Internet Connection: " + url [+ " (reason)" when an https server's
// certificate or the secure connection failed, see SecureFailureText;
// certificates are always checked], url + " --- File Not Found !", display name
// + " --- Error downloading file" [+ " (reason)"], "Download Aborted") and
// one trace line is written. `content` is cleared first and holds the body
// only after a successful download into memory.
void HTTP_DownloadFile_Incremental(HWND owner, const std::string& url, const std::string& targetFile,
                                   std::string& errorText, TProgBar* progress, std::string& content);

// The Content-Length of url (opened as given) as a signed 32-bit number;
// -1 when it cannot be had (no connection, no header, or a length beyond
// 2147483647). Writes one trace line when the request was answered.
int32_t HTTP_GetFileSize(const std::string& url);

// Opens url (as given) once in a session of its own and closes it without
// reading. Reports nothing.
void HTTP_TouchUrl(const std::string& url);

// True when the system's connected-state query succeeds. Otherwise false
// and `reason` is the system's text for the last error code (reason is
// assigned in both cases, empty on true).
bool IsInternetConnected(std::string& reason);
bool IsInternetConnected();

// The process's stop request for running transfers (AbortTransfers): the
// main window sets it when it is asked to close or torn down; callers clear
// it before a download.
bool AbortTransfers();
void SetAbortTransfers(bool value);

// Releases "WinINet.dll" at program end; the next call that needs it loads
// and binds it again.
void UnloadWinInet();

}  // namespace InetHTTP
