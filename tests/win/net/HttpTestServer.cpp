#include "HttpTestServer.h"

#include <windows.h>

#include <cstdlib>

#include "support/TempFolder.h"

namespace httptest {

namespace {

// The fixture's state folder as a Windows path with a trailing backslash.
std::string StateFolder() { return testsupport::HostFolderFromEnvironment("SUITE_HTTP_STATE"); }

}  // namespace

std::string BaseUrl() {
    const std::string state = StateFolder();
    if (state.empty()) return "";
    std::string port = testsupport::ReadFile(state + "port");
    while (!port.empty() && (port.back() == '\n' || port.back() == '\r')) port.pop_back();
    if (port.empty()) return "";
    return "http://127.0.0.1:" + port;
}

std::string Url(const std::string& path) { return BaseUrl() + path; }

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
    return !folder.empty() && testsupport::WriteFile(folder + name, bytes);
}

}  // namespace httptest
