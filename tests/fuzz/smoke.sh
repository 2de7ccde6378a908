#!/bin/sh
# smoke.sh <program> <workdir> <runs> <dict or ""> <corpus dir>...
# Replays every input of the corpus folders (those that exist), then runs a
# fixed number of mutations with a fixed seed. New inputs go to <workdir>,
# never into a corpus; a crashing input is left in <workdir>/artifacts/.
# libFuzzer exits non-zero on a crash, leak, time-out or sanitizer report.
set -eu
program=$1 work=$2 runs=$3 dict=$4
shift 4
rm -rf "$work"
mkdir -p "$work/new" "$work/artifacts"
corpora=""
for dir in "$@"; do
  if [ -d "$dir" ]; then corpora="$corpora $dir"; fi
done
set -- -runs="$runs" -seed=1 -timeout=30 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$work/artifacts/"
if [ -n "$dict" ]; then
  set -- "$@" -dict="$dict"
fi
# shellcheck disable=SC2086
exec "$program" "$@" "$work/new" $corpora
