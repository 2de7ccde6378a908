#!/bin/sh
# Placeholder expansion benchmark: builds bench/placeholders-bench.cpp with
# the pure modules it needs (optimised, natively) and runs it. Each series
# doubles the text from 16 KiB to 1 MiB; the time per byte should stay flat
# (linear time), for ordinary texts, texts made only of placeholders
# (10,000 placeholders and more), removals, lists and backslash runs.
#
#   bench/placeholders-bench.sh        (CXX to choose the compiler)
#
# Not part of "make test": it measures, it does not judge a build.
set -eu

ROOT=$(cd "$(dirname "$0")/.." && pwd)
OUT=${BENCH_DIR:-$ROOT/build-bench}
mkdir -p "$OUT"
${CXX:-g++} -std=c++17 -O2 -I"$ROOT/stub" -I"$ROOT" -o "$OUT/placeholders-bench" \
  "$ROOT/bench/placeholders-bench.cpp" \
  "$ROOT/stub/env/Placeholders.cpp" \
  "$ROOT/stub/base/UtilsText.cpp" \
  "$ROOT/stub/base/UtilsPath.cpp" \
  "$ROOT/stub/base/VSUB.cpp"
"$OUT/placeholders-bench"
