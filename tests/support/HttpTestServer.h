// The loopback HTTP server of the download tests, seen from a Windows test:
// where it listens and where its files live. The fixture "http" starts it
// and hands its state folder over in the environment variable
// SUITE_HTTP_STATE (a host path; Wine shows it below drive Z:).
#pragma once

#include <cstdint>
#include <string>

namespace httptest {

// The server's base address ("http://127.0.0.1:<port>"); empty when the
// fixture's state cannot be read - tests then fail, never skip.
std::string BaseUrl();

// base + path (path begins with "/").
std::string Url(const std::string& path);

// The TLS servers of the fixture "https" (state in SUITE_HTTPS_STATE), each
// serving the same files as the plain server, at "https://localhost:<port>":
// kTrusted with a certificate for "localhost" from the test CA, which the
// run's Wine prefix trusts; kOtherName with one for another host name from
// that CA; kUntrusted with one for "localhost" from a CA trusted nowhere.
enum class Tls { kTrusted, kOtherName, kUntrusted };

// base of that server + path; empty when the fixture's state cannot be read.
std::string HttpsUrl(Tls server, const std::string& path);

// The address of a generated body: "/gen/<name>?" + query.
std::string GenUrl(const std::string& name, const std::string& query);

// The bytes the server generates for size and seed.
std::string GenBytes(uint64_t size, uint64_t seed);

// Puts a file into the server's folder, served as "/files/<name>". Returns
// false when it cannot be written.
bool Publish(const std::string& name, const std::string& bytes);

// The server's folder as a Windows path with a trailing backslash; empty
// when unknown.
std::string FilesFolder();

}  // namespace httptest
