// Downloads one address into one file with HTTP_DownloadFile_Incremental and
// prints how long it took; used by bench/download-bench.sh.
//   fixture_download_driver URL TARGET
// Prints "ms=<milliseconds>" and, on failure, "error=<text>"; exit code 0
// on success, 1 on a failed download, 2 for wrong arguments.
#include <windows.h>

#include <cstdio>
#include <string>

#include "net/InetHTTP.h"
#include "net/VProgBar.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: fixture_download_driver URL TARGET\n");
        return 2;
    }
    LARGE_INTEGER frequency;
    LARGE_INTEGER start;
    LARGE_INTEGER end;
    QueryPerformanceFrequency(&frequency);
    TProgBar progress(nullptr);
    std::string error;
    std::string content;
    InetHTTP::SetAbortTransfers(false);
    QueryPerformanceCounter(&start);
    InetHTTP::HTTP_DownloadFile_Incremental(nullptr, argv[1], argv[2], error, &progress, content);
    QueryPerformanceCounter(&end);
    std::printf("ms=%lld\n", static_cast<long long>((end.QuadPart - start.QuadPart) * 1000 / frequency.QuadPart));
    if (!error.empty()) std::printf("error=%s\n", error.c_str());
    InetHTTP::UnloadWinInet();
    return error.empty() ? 0 : 1;
}
