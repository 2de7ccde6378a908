#include "support/HttpTestServer.h"

#include <windows.h>

#include <cstdlib>

#include "support/TempFolder.h"

namespace httptest {

namespace {

// A fixture's state folder (named by the environment variable) as a
// Windows path with a trailing backslash.
std::string StateFolder(const char* variable = "SUITE_HTTP_STATE") {
    return testsupport::HostFolderFromEnvironment(variable);
}

// The port a server wrote to its file; empty when unknown.
std::string Port(const std::string& state, const std::string& file) {
    if (state.empty()) return "";
    std::string port = testsupport::ReadWholeFile(state + file);
    while (!port.empty() && (port.back() == '\n' || port.back() == '\r')) port.pop_back();
    return port;
}

}  // namespace

std::string BaseUrl() {
    const std::string port = Port(StateFolder(), "port");
    return port.empty() ? "" : "http://127.0.0.1:" + port;
}

std::string Url(const std::string& path) { return BaseUrl() + path; }

std::string HttpsUrl(Tls server, const std::string& path) {
    const char* const names[] = {"localhost.port", "othername.port", "untrusted.port"};
    const std::string port = Port(StateFolder("SUITE_HTTPS_STATE"), names[static_cast<int>(server)]);
    return port.empty() ? "" : "https://localhost:" + port + path;
}

std::string GenUrl(const std::string& name, const std::string& query) { return Url("/gen/" + name + "?" + query); }

std::string GenBytes(uint64_t size, uint64_t seed) {
    std::string bytes(static_cast<size_t>(size), '\0');
    for (uint64_t i = 0; i < size; ++i)
        bytes[static_cast<size_t>(i)] = static_cast<char>((i * 31 + seed * 7 + (i >> 9)) & 0xFF);
    return bytes;
}

std::string FilesFolder() {
    const std::string state = StateFolder();
    return state.empty() ? state : state + "files\\";
}

bool Publish(const std::string& name, const std::string& bytes) {
    const std::string folder = FilesFolder();
    return !folder.empty() && testsupport::WriteWholeFile(folder + name, bytes);
}

}  // namespace httptest
