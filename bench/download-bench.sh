#!/bin/sh
# Download benchmark: a 20 MB file (random bytes, generated here) served by
# the loopback test server, fetched several times by our download
# (HTTP_DownloadFile_Incremental in fixture_download_driver, under Wine) and
# by curl, in the same run. Prints the median times, both throughputs, the
# ratio ours / curl and the peak memory of both (maximum resident set; ours
# is the whole Wine process).
#
# Ours reads one chunk of at most 8192 bytes per pass and begins every pass
# with a 2 ms pause that lets the window messages run: about 2560 passes for
# 20 MB, so the pauses alone cap the rate near 4 MB/s by design.
#
#   bench/download-bench.sh        (BUILD, BENCH_RUNS to override)
#
# Needs a built win64 tree (make win64). Not part of "make test".
set -eu

top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$top/build}
RUNS=${BENCH_RUNS:-3}
WINE=/usr/lib/wine/wine64
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

driver="$build/win64/bin/fixture_download_driver.exe"
server="$build/win64/native/loopserver"
for need in "$driver" "$server" /usr/bin/time; do
  if [ ! -x "$need" ] && [ ! -f "$need" ]; then
    echo "download-bench: $need is missing (run 'make win64'; /usr/bin/time comes with the package time)" >&2
    exit 1
  fi
done
command -v curl >/dev/null 2>&1 || { echo "download-bench: curl is missing" >&2; exit 1; }

work="$build/download-bench"
http="$work/http"
state="$work/wine"
rm -rf "$work"
mkdir -p "$work"
cleanup() {
  "$top/tests/harness/http-fixture" stop "$http" >/dev/null 2>&1 || true
  "$top/tests/harness/wine-fixture" stop "$state" >/dev/null 2>&1 || true
}
trap cleanup EXIT INT TERM

"$top/tests/harness/http-fixture" start "$http" "$server" >/dev/null
head -c 20971520 /dev/urandom >"$http/files/big.bin"
url="http://127.0.0.1:$(cat "$http/port")/files/big.bin"

"$top/tests/harness/wine-fixture" start "$state" >"$work/wine-start.log" 2>&1 || { cat "$work/wine-start.log" >&2; exit 1; }
. "$state/run/env"
export WINEPREFIX DISPLAY

median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

: >"$work/ours.ms"
: >"$work/pause.us"
: >"$work/ours.kb"
: >"$work/curl.ms"
: >"$work/curl.kb"
i=0
while [ $i -lt "$RUNS" ]; do
  i=$((i + 1))
  /usr/bin/time -f '%M' -o "$work/time.txt" "$WINE" "$driver" "$url" 'C:\big.bin' >"$work/driver.txt"
  grep '^ms=' "$work/driver.txt" | cut -d= -f2 >>"$work/ours.ms"
  grep '^pause_us=' "$work/driver.txt" | cut -d= -f2 >>"$work/pause.us"
  cat "$work/time.txt" >>"$work/ours.kb"
  cmp -s "$WINEPREFIX/drive_c/big.bin" "$http/files/big.bin" || { echo "download-bench: our copy differs" >&2; exit 1; }
  /usr/bin/time -f '%M' -o "$work/time.txt" curl -s -o "$work/curl.bin" -w '%{time_total}\n' "$url" |
    awk '{ printf "%d\n", $1 * 1000 }' >>"$work/curl.ms"
  cat "$work/time.txt" >>"$work/curl.kb"
  cmp -s "$work/curl.bin" "$http/files/big.bin" || { echo "download-bench: curl's copy differs" >&2; exit 1; }
done

ours=$(median <"$work/ours.ms")
theirs=$(median <"$work/curl.ms")
[ "$theirs" -gt 0 ] || theirs=1
awk -v o="$ours" -v c="$theirs" -v p="$(median <"$work/pause.us")" -v ok="$(median <"$work/ours.kb")" -v ck="$(median <"$work/curl.kb")" 'BEGIN {
  mb = 20971520 / 1048576
  printf "20 MB over loopback, median of runs\n"
  printf "  ours : %6d ms  %8.2f MB/s  peak %6.1f MiB (Wine process)\n", o, mb / (o / 1000), ok / 1024
  printf "  curl : %6d ms  %8.2f MB/s  peak %6.1f MiB\n", c, mb / (c / 1000), ck / 1024
  printf "  throughput ratio ours / curl: %.3f\n", c / o
  passes = 20971520 / 8192
  printf "  where our time goes: %d passes of 8192 bytes; one 2 ms message pause costs %.2f ms here,\n", passes, p / 1000
  printf "  so the pauses take %.1f s (%.0f%%), reading and writing the rest\n", passes * p / 1e6, 100 * passes * p / 1e3 / o
}'
