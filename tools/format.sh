#!/bin/sh
# Lays out every C++ file of the suite as .clang-format says.
#   tools/format.sh           rewrite the files in place
#   tools/format.sh --check   change nothing; list what differs and fail
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
if [ "${1:-}" = "--check" ]; then
  set -- --dry-run -Werror
else
  set -- -i
fi
find stub updater tools tests bench \( -name '*.h' -o -name '*.cpp' -o -name '*.c' \) \
  -not -path 'tests/fuzz/corpus/*' -print0 | xargs -0 clang-format-14 --style=file "$@"
