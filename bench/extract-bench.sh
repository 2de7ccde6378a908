#!/bin/sh
# Extraction benchmark: two payloads, each as a package of ours, as an NSIS
# installer (zlib, amd64-unicode stub, silent) and through the floor, all
# extracted under Wine in turn, several rounds:
#
#   large  50 MB of random bytes (stored) and 13 MB of line-numbered text
#   many   5,000 files of 1 to 20 KB of text in 50 folders, where the costs
#          per file (name checks, folders, opening, closing, dates) dominate
#
# Ours runs through the test driver around ExtractPackage; its time is the
# engine's own "UnCompressTime" trace line. The floor is bench/extract-floor.c:
# the least a Windows program does to write the same files from the same
# records (read, inflate with the same zlib, create, write, date), timed from
# inside the same way ("FloorTime"). NSIS's time is its wall time minus the
# wall time of a bare Wine process. Peak memory is the maximum resident set of
# the Wine process. All outputs are compared with the payload first.
#
# Prints, per payload, the medians, ours / NSIS, ours / floor and the peak
# memories against the targets: large ours <= 1.2 x floor and <= 0.25 x NSIS,
# many ours <= 0.5 x NSIS, ours' peak at most 8 MiB above NSIS's.
#
#   bench/extract-bench.sh            (BENCH_DIR, BENCH_RUNS, BENCH_PAYLOADS
#                                      ="large many" to override)
#
# Not part of "make test": it takes a few minutes and measures, it does not
# judge a build. On a shared machine the wall times move with the load (the
# script prints it); take the medians of a quiet moment.
set -eu

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BENCH_DIR=${BENCH_DIR:-$ROOT/build-bench}
RUNS=${BENCH_RUNS:-7}
PAYLOADS=${BENCH_PAYLOADS:-large many}
WINE=/usr/lib/wine/wine64
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

say() { printf '%s\n' "$*" >&2; }

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# --- tools ------------------------------------------------------------------
need_packages=""
command -v makensis >/dev/null 2>&1 || need_packages="$need_packages nsis"
[ -x /usr/bin/time ] || need_packages="$need_packages time"
if [ -n "$need_packages" ]; then
  say "installing:$need_packages"
  as_root apt-get install -y $need_packages >&2
fi

# --- our programs (Release builds of their own) -----------------------------
mkdir -p "$BENCH_DIR"
say "building stubpack, the launcher, the extraction driver and the floor"
cmake -S "$ROOT" -B "$BENCH_DIR/host" -DSUITE_FLAVOR=host -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BENCH_DIR/host" --target stubpack -j2 >/dev/null
cmake -S "$ROOT" -B "$BENCH_DIR/win64" -DSUITE_FLAVOR=win64 -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/toolchain-mingw-x86_64.cmake" >/dev/null
cmake --build "$BENCH_DIR/win64" --target stub fixture_unpack_driver -j2 >/dev/null
STUBPACK="$BENCH_DIR/host/tools/stubpack/stubpack"
LAUNCHER="$BENCH_DIR/win64/bin/stub.exe"
DRIVER="$BENCH_DIR/win64/bin/fixture_unpack_driver.exe"
FLOOR="$BENCH_DIR/extract-floor.exe"
x86_64-w64-mingw32-gcc -O2 -o "$FLOOR" "$ROOT/bench/extract-floor.c" /usr/x86_64-w64-mingw32/lib/libz.a
printf 'int main(void) { return 0; }\n' >"$BENCH_DIR/bare.c"
x86_64-w64-mingw32-gcc -O2 -o "$BENCH_DIR/bare.exe" "$BENCH_DIR/bare.c"

# --- payloads and packages ------------------------------------------------------
make_large() {
  head -c 50000000 /dev/urandom >"$1/random.bin"
  awk 'BEGIN {
    for (i = 1; ; i++) {
      s = sprintf("%09d The quick brown fox jumps over the lazy dog, line %d of the benchmark text.\n", i, i)
      n += length(s); if (n > 13000000) exit; printf "%s", s
    }
  }' >"$1/text.txt"
}

# 50 folders of 100 files, 1 to 20 KB each, of words drawn at random (text
# that compresses about threefold, like source code and documents).
make_many() {
  awk -v root="$1" 'BEGIN {
    srand(29)
    split("alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu xi omicron pi rho " \
          "sigma tau upsilon phi chi psi omega install update folder record package", words, " ")
    for (d = 0; d < 50; d++) {
      dir = sprintf("%s/dir%02d", root, d)
      system("mkdir -p " dir)
      for (f = 0; f < 100; f++) {
        path = sprintf("%s/file%03d.txt", dir, f)
        size = 1024 + int(rand() * 19 * 1024)
        n = 0
        while (n < size) {
          s = sprintf("%s %d %s %s\n", words[1 + int(rand() * 30)], int(rand() * 100000),
                      words[1 + int(rand() * 30)], words[1 + int(rand() * 30)])
          if (n + length(s) > size) s = substr(s, 1, size - n)
          printf "%s", s >path
          n += length(s)
        }
        close(path)
      }
    }
  }'
}

for payload in $PAYLOADS; do
  dir="$BENCH_DIR/$payload"
  rm -rf "$dir"
  mkdir -p "$dir/payload"
  say "generating and packing the $payload payload"
  "make_$payload" "$dir/payload"
  "$STUBPACK" --stub "$LAUNCHER" --out "$dir/ours.exe" --folder "$dir/payload" >/dev/null
  makensis -V1 "-DOUTFILE=$dir/nsis.exe" "-DPAYLOAD=$dir/payload" "$ROOT/bench/nsis-bench.nsi" >&2
done

# --- Wine ------------------------------------------------------------------------
STATE="$BENCH_DIR/wine"
"$ROOT/tests/harness/wine-fixture" start "$STATE" >&2
trap '"$ROOT/tests/harness/wine-fixture" stop "$STATE" >/dev/null 2>&1 || true' EXIT INT TERM
. "$STATE/run/env"

winpath() { printf 'Z:%s' "$1" | tr / '\\'; }

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# run_timed <file> <program> [args...]: runs under Wine; appends
# "<wall ms> <peak KiB>" to <file>; the program's output is left in
# $BENCH_DIR/last.out.
run_timed() {
  runs=$1
  shift
  start=$(now_ms)
  /usr/bin/time -f '%M' -o "$BENCH_DIR/peak.kib" "$WINE" "$@" >"$BENCH_DIR/last.out" 2>&1 || true
  end=$(now_ms)
  echo "$((end - start)) $(tail -n 1 "$BENCH_DIR/peak.kib")" >>"$runs"
}

# one_round <payload>: bare, ours, floor and NSIS once each; the outputs stay
# until the next round.
one_round() {
  dir="$BENCH_DIR/$1"
  run_timed "$dir/bare.runs" "$BENCH_DIR/bare.exe"
  rm -rf "$dir/out-ours" "$dir/out-floor" "$dir/out-nsis"
  run_timed "$dir/ours.runs" "$DRIVER" "$(winpath "$dir/ours.exe")" "$(winpath "$dir/out-ours")" \
    "trace=$(winpath "$dir/ours.trace")"
  sed -n 's/^UnCompressTime: \([0-9]*\) MS.*/\1/p' "$dir/ours.trace" | tr -d '\r' >>"$dir/ours.ms"
  run_timed "$dir/floor.runs" "$FLOOR" "$(winpath "$dir/ours.exe")" "$(winpath "$dir/out-floor")"
  sed -n 's/^FloorTime: \([0-9]*\) MS.*/\1/p' "$BENCH_DIR/last.out" | tr -d '\r' >>"$dir/floor.ms"
  run_timed "$dir/nsis.runs" "$dir/nsis.exe" /S "/D=$(winpath "$dir/out-nsis")"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
column() { awk -v c="$2" '{ print $c }' "$1"; }
load() { cut -d ' ' -f 1-3 /proc/loadavg; }

LOAD_BEFORE=$(load)
for payload in $PAYLOADS; do
  dir="$BENCH_DIR/$payload"
  say "$payload: warming up and checking the outputs"
  one_round "$payload"
  for out in ours floor nsis; do
    diff -r -q "$dir/payload" "$dir/out-$out" >&2 || { say "$payload: $out's output differs from the payload"; exit 1; }
  done
  rm -f "$dir"/*.runs "$dir"/*.ms

  say "$payload: measuring ($RUNS rounds)"
  i=0
  while [ $i -lt "$RUNS" ]; do
    one_round "$payload"
    i=$((i + 1))
  done
  rm -rf "$dir/out-ours" "$dir/out-floor" "$dir/out-nsis"
done
LOAD_AFTER=$(load)

printf 'Extraction benchmark under Wine, medians of %d rounds, %s cores, load average %s before, %s after\n' \
  "$RUNS" "$(nproc)" "$LOAD_BEFORE" "$LOAD_AFTER"
for payload in $PAYLOADS; do
  dir="$BENCH_DIR/$payload"
  if [ "$payload" = large ]; then
    what="50 MB random + 13 MB text (2 files)"
    nsis_target=0.25
    floor_target=1.2
  else
    what="5,000 files of 1-20 KB in 50 folders"
    nsis_target=0.5
    floor_target=0
  fi
  awk -v what="$what" -v nsistarget="$nsis_target" -v floortarget="$floor_target" \
      -v bare="$(column "$dir/bare.runs" 1 | median)" \
      -v ours="$(median <"$dir/ours.ms")" -v ourskib="$(column "$dir/ours.runs" 2 | sort -n | tail -n 1)" \
      -v floor="$(median <"$dir/floor.ms")" -v floorkib="$(column "$dir/floor.runs" 2 | sort -n | tail -n 1)" \
      -v nsiswall="$(column "$dir/nsis.runs" 1 | median)" \
      -v nsiskib="$(column "$dir/nsis.runs" 2 | sort -n | tail -n 1)" \
      -v oursize="$(stat -c %s "$dir/ours.exe")" -v nsissize="$(stat -c %s "$dir/nsis.exe")" '
  function verdict(ok) { return ok ? "met" : "missed" }
  BEGIN {
    nsis = nsiswall - bare
    vsnsis = nsis > 0 ? ours / nsis : 0
    vsfloor = floor > 0 ? ours / floor : 0
    mem = (ourskib - nsiskib) / 1024
    printf "%s; packages: ours %.1f MB, NSIS %.1f MB\n", what, oursize / 1e6, nsissize / 1e6
    printf "  ours  UnCompressTime %5d ms   peak %6.1f MiB\n", ours, ourskib / 1024
    printf "  floor FloorTime      %5d ms   peak %6.1f MiB\n", floor, floorkib / 1024
    printf "  NSIS  wall - bare    %5d ms   peak %6.1f MiB   (wall %d ms, bare Wine process %d ms)\n",
           nsis, nsiskib / 1024, nsiswall, bare
    printf "  ours / NSIS   %.2f   (target <= %.2f: %s)\n", vsnsis, nsistarget, verdict(vsnsis <= nsistarget)
    if (floortarget > 0)
      printf "  ours / floor  %.2f   (target <= %.2f: %s)\n", vsfloor, floortarget, verdict(vsfloor <= floortarget)
    else
      printf "  ours / floor  %.2f\n", vsfloor
    printf "  peak memory   ours - NSIS %+.1f MiB (target <= +8: %s)\n", mem, verdict(mem <= 8)
  }'
done
