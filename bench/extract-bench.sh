#!/bin/sh
# Extraction benchmark: the same payload (50 MB of random bytes and 13 MB of
# line-numbered text, generated here) as a package of ours and as an NSIS
# installer (zlib, amd64-unicode stub, silent), both extracted under Wine
# several times.
#
# Ours runs through the test driver around ExtractPackage; its time is the
# engine's own "UnCompressTime" trace line. NSIS's time is its wall time
# minus the wall time of a bare Wine process. Prints the medians, the ratio
# ours / NSIS and both peak memories (maximum resident set of the Wine
# process); targets: ratio <= 0.7, ours at most 8 MiB above NSIS.
#
#   bench/extract-bench.sh            (BENCH_DIR, BENCH_RUNS to override)
#
# Not part of "make test": it takes a minute and measures, it does not judge
# a build.
set -eu

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BENCH_DIR=${BENCH_DIR:-$ROOT/build-bench}
RUNS=${BENCH_RUNS:-5}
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
say "building stubpack, the launcher and the extraction driver"
cmake -S "$ROOT" -B "$BENCH_DIR/host" -DSUITE_FLAVOR=host -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BENCH_DIR/host" --target stubpack -j2 >/dev/null
cmake -S "$ROOT" -B "$BENCH_DIR/win64" -DSUITE_FLAVOR=win64 -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/toolchain-mingw-x86_64.cmake" >/dev/null
cmake --build "$BENCH_DIR/win64" --target stub fixture_unpack_driver -j2 >/dev/null
STUBPACK="$BENCH_DIR/host/tools/stubpack/stubpack"
LAUNCHER="$BENCH_DIR/win64/bin/stub.exe"
DRIVER="$BENCH_DIR/win64/bin/fixture_unpack_driver.exe"
printf 'int main(void) { return 0; }\n' >"$BENCH_DIR/bare.c"
x86_64-w64-mingw32-gcc -O2 -o "$BENCH_DIR/bare.exe" "$BENCH_DIR/bare.c"

# --- payload and the two packages ---------------------------------------------
PAYLOAD="$BENCH_DIR/payload"
rm -rf "$PAYLOAD" "$BENCH_DIR/ours" "$BENCH_DIR/nsis"
mkdir -p "$PAYLOAD" "$BENCH_DIR/ours" "$BENCH_DIR/nsis"
say "generating the payload"
head -c 50000000 /dev/urandom >"$PAYLOAD/random.bin"
awk 'BEGIN {
  for (i = 1; ; i++) {
    s = sprintf("%09d The quick brown fox jumps over the lazy dog, line %d of the benchmark text.\n", i, i)
    n += length(s); if (n > 13000000) exit; printf "%s", s
  }
}' >"$PAYLOAD/text.txt"

say "packing"
"$STUBPACK" --stub "$LAUNCHER" --out "$BENCH_DIR/ours/setup.exe" --folder "$PAYLOAD" >/dev/null
makensis -V1 "-DOUTFILE=$BENCH_DIR/nsis/setup.exe" "-DPAYLOAD=$PAYLOAD" "$ROOT/bench/nsis-bench.nsi" >&2

# --- Wine ------------------------------------------------------------------------
STATE="$BENCH_DIR/wine"
"$ROOT/tests/harness/wine-fixture" start "$STATE" >&2
trap '"$ROOT/tests/harness/wine-fixture" stop "$STATE" >/dev/null 2>&1 || true' EXIT INT TERM
. "$STATE/run/env"

winpath() { printf 'Z:%s' "$1" | tr / '\\'; }

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# run_timed <tag> <program> [args...]: runs under Wine; appends
# "<wall ms> <peak KiB>" to $BENCH_DIR/<tag>.runs.
run_timed() {
  tag=$1
  shift
  start=$(now_ms)
  /usr/bin/time -f '%M' -o "$BENCH_DIR/peak.kib" "$WINE" "$@" >/dev/null 2>&1 || true
  end=$(now_ms)
  echo "$((end - start)) $(tail -n 1 "$BENCH_DIR/peak.kib")" >>"$BENCH_DIR/$tag.runs"
}

OUT_OURS="$BENCH_DIR/out-ours"
OUT_NSIS="$BENCH_DIR/out-nsis"
TRACE="$BENCH_DIR/ours.trace"

one_round() {
  run_timed bare "$BENCH_DIR/bare.exe"
  rm -rf "$OUT_OURS"
  run_timed ours "$DRIVER" "$(winpath "$BENCH_DIR/ours/setup.exe")" "$(winpath "$OUT_OURS")" \
    "trace=$(winpath "$TRACE")"
  sed -n 's/^UnCompressTime: \([0-9]*\) MS.*/\1/p' "$TRACE" | tr -d '\r' >>"$BENCH_DIR/ours.extract"
  rm -rf "$OUT_NSIS"
  run_timed nsis "$BENCH_DIR/nsis/setup.exe" /S "/D=$(winpath "$OUT_NSIS")"
}

say "warming up"
one_round
for f in random.bin text.txt; do
  cmp -s "$PAYLOAD/$f" "$OUT_OURS/$f" || { say "ours: $f differs from the payload"; exit 1; }
  cmp -s "$PAYLOAD/$f" "$OUT_NSIS/$f" || { say "NSIS: $f differs from the payload"; exit 1; }
done
rm -f "$BENCH_DIR"/*.runs "$BENCH_DIR/ours.extract"

say "measuring ($RUNS rounds)"
i=0
while [ $i -lt "$RUNS" ]; do
  one_round
  i=$((i + 1))
done

rm -rf "$OUT_OURS" "$OUT_NSIS"

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
column() { awk -v c="$2" '{ print $c }' "$BENCH_DIR/$1.runs"; }

bare_ms=$(column bare 1 | median)
ours_ms=$(median <"$BENCH_DIR/ours.extract")
ours_wall=$(column ours 1 | median)
ours_kib=$(column ours 2 | sort -n | tail -n 1)
nsis_wall=$(column nsis 1 | median)
nsis_kib=$(column nsis 2 | sort -n | tail -n 1)

awk -v bare="$bare_ms" -v ours="$ours_ms" -v ourswall="$ours_wall" -v nsiswall="$nsis_wall" \
    -v ourskib="$ours_kib" -v nsiskib="$nsis_kib" -v runs="$RUNS" \
    -v oursize="$(stat -c %s "$BENCH_DIR/ours/setup.exe")" -v nsissize="$(stat -c %s "$BENCH_DIR/nsis/setup.exe")" '
BEGIN {
  nsis = nsiswall - bare
  ratio = nsis > 0 ? ours / nsis : 0
  mem = (ourskib - nsiskib) / 1024
  printf "Extraction benchmark: 50 MB random + 13 MB text, medians of %d runs under Wine\n", runs
  printf "  package sizes        ours %.1f MB, NSIS %.1f MB\n", oursize / 1e6, nsissize / 1e6
  printf "  bare Wine process    %d ms\n", bare
  printf "  ours  UnCompressTime %d ms   (wall %d ms, includes the engine'\''s closing 500 ms wait)\n", ours, ourswall
  printf "  NSIS  wall - bare    %d ms   (wall %d ms)\n", nsis, nsiswall
  printf "  ratio ours / NSIS    %.2f   (target <= 0.70: %s)\n", ratio, ratio <= 0.70 ? "met" : "missed"
  printf "  peak memory          ours %.1f MiB, NSIS %.1f MiB, difference %+.1f MiB (target <= +8: %s)\n",
         ourskib / 1024, nsiskib / 1024, mem, mem <= 8 ? "met" : "missed"
}'
