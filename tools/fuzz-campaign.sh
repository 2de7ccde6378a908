#!/bin/sh
# fuzz-campaign.sh <build dir> <seconds per target> [<max runs per target>] [<target>...]
# Runs each fuzz target of the fuzz build for the given time (or until the
# run count, when given and not 0), at low priority. Every target grows its own
# working corpus in <build>/campaign/<target>/ (seeded from the checked-in
# corpus and the build-time seeds) and leaves findings (crash-*, leak-*,
# timeout-*, oom-*) in <build>/findings/<target>/. The last lines of each log
# (<build>/findings/<target>.log) give execs/s, executions and coverage.
# Exits non-zero when any target has a finding.
set -eu
build=$1 seconds=$2 runs=${3:-0}
shift 2
[ $# -gt 0 ] && shift
top=$(cd "$(dirname "$0")/.." && pwd)
bin="$build/tests/fuzz"
targets="$*"
if [ -z "$targets" ]; then
  for f in "$top"/tests/fuzz/*.cpp; do targets="$targets $(basename "$f" .cpp)"; done
fi
[ "$runs" = 0 ] && runs=-1

found=0
for t in $targets; do
  findings="$build/findings/$t"
  work="$build/campaign/$t"
  mkdir -p "$findings" "$work"
  set -- -max_total_time="$seconds" -runs="$runs" -timeout=30 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$findings/"
  if [ -f "$top/tests/fuzz/$t.dict" ]; then set -- "$@" -dict="$top/tests/fuzz/$t.dict"; fi
  for dir in "$top/tests/fuzz/corpus/$t" "$bin/seeds/$t"; do
    if [ -d "$dir" ]; then set -- "$@" "$dir"; fi
  done
  echo "fuzz-campaign: $t for ${seconds}s"
  # The working corpus comes first: libFuzzer writes new inputs only there.
  nice -n 10 "$bin/fuzz_$t" "$work" "$@" >"$build/findings/$t.log" 2>&1 || true
  grep -E "^(#[0-9]+[[:space:]]+(DONE|INITED)|stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb))" \
    "$build/findings/$t.log" | sed "s|^|  $t: |" || true
  # A slow unit is written whenever one run took over ten seconds, which on a
  # busy machine can be the scheduler's doing. Replayed alone, a unit that
  # finishes within a second is moved to starved/ and is not a finding.
  for unit in "$findings"/slow-unit-*; do
    [ -f "$unit" ] || continue
    start=$(date +%s%N)
    "$bin/fuzz_$t" -runs=1 "$unit" >/dev/null 2>&1 || continue
    ms=$(( ($(date +%s%N) - start) / 1000000 ))
    if [ "$ms" -lt 1000 ]; then
      mkdir -p "$build/findings/starved/$t"
      mv "$unit" "$build/findings/starved/$t/"
      echo "  $t: $(basename "$unit") replays in ${ms} ms: the machine was busy, not a finding"
    fi
  done
  if [ -n "$(ls -A "$findings")" ]; then
    echo "fuzz-campaign: $t has findings in $findings" >&2
    found=1
  fi
done
exit $found
