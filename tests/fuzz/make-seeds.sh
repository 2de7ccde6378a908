#!/bin/sh
# make-seeds.sh <stubpack> <outdir>
# Seed packages for the package targets, written by the packaging tool at
# build time: <outdir>/package_info/ and <outdir>/unpack_records/ get the same
# files. Small on purpose: a few records of a few bytes each.
set -eu
stubpack=$1 out=$2
work="$out/work"
rm -rf "$out"
mkdir -p "$work/app/sub" "$out/package_info" "$out/unpack_records"

printf 'hello\r\n' >"$work/app/readme.txt"
printf '\000\001\002binary\377' >"$work/app/sub/data.bin"
: >"$work/app/empty.txt"
printf '[English]\ns0=My Setup\nCharset=0\nFontSize=9\nError=Error\n[German]\ns0=Installation\n' >"$work/lang.ini"
# A launcher image as the packaging tool accepts it: "MZ" and "PE" at 256.
{ printf 'MZ'; head -c 254 /dev/zero; printf 'PE\000\000'; head -c 200 /dev/zero; } >"$work/stub.exe"

n=0
pack() {
  n=$((n + 1))
  "$stubpack" --out "$work/seed$n" "$@" >/dev/null
  for f in "$work/seed$n"*; do
    cp "$f" "$out/package_info/$(basename "$f")"
    cp "$f" "$out/unpack_records/$(basename "$f")"
  done
}
pack --folder "$work/app" --lang-file "$work/lang.ini" --run "readme.txt*/S" --info-url http://example.invalid/ \
  --info-file app.ini --agent-name appupd.exe --update-token S3cret-42
pack --stub "$work/stub.exe" --file "$work/app/readme.txt=docs\\readme.txt" --download-url http://example.invalid/dl \
  --download-file full.exe --download-token T0ken --download-size 1234 --download-always --make-agent-copy
pack --folder "$work/app" --store --no-times --no-checksum --text "English:s1=<B>Bold</B><P>text" --silent
pack --stub "$work/stub.exe" --folder "$work/app" --split-size 700 --spanned --activity-bar
rm -rf "$work"
