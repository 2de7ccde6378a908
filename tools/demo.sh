#!/bin/sh
# The main job: everything is built; show what was delivered.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
echo
echo "Deliverables (32-bit, as shipped) in $top/dist:"
ls -l "$top/dist"
