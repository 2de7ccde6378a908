// Downloads one address into one file with HTTP_DownloadFile_Incremental and
// prints how long it took; used by bench/download-bench.sh.
//   fixture_download_driver URL TARGET
// Prints "ms=<milliseconds>", then "pause_us=<microseconds>": the mean cost
// of the 2 ms message-flowing pause each pass of the download begins with
// (measured over 200 pauses after the download), and, on failure,
// "error=<text>"; exit code 0 on success, 1 on a failed download, 2 for
// wrong arguments.
#include <windows.h>

#include <cstdio>
#include <string>

#include "base/UtilsWindows.h"
#include "net/InetHTTPWin.h"
#include "net/VProgBarWin.h"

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
    QueryPerformanceCounter(&start);
    for (int i = 0; i < 200; ++i) Utils::YieldX(2);
    QueryPerformanceCounter(&end);
    std::printf("pause_us=%lld\n",
                static_cast<long long>((end.QuadPart - start.QuadPart) * 1000000 / 200 / frequency.QuadPart));
    if (!error.empty()) std::printf("error=%s\n", error.c_str());
    InetHTTP::UnloadWinInet();
    return error.empty() ? 0 : 1;
}
