#!/bin/sh
# make pictures: redraws the pictures of the README in docs/ from the real
# programs of the 64-bit build (build/win64). The picture program
# (tests/pictures) runs under Wine in a prefix and on a hidden Xvfb display of
# its own (the test harness's wine-fixture), with the loopback HTTP server
# (http-fixture), both stopped again on every way out; ImageMagick's convert
# turns its .bmp files into PNG files. Each picture must stay under 100 KB.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build/win64"
harness="$top/tests/harness"
state="$build/pictures"
docs="$top/docs"
limit=102400
names="installer-extracting error-box space-question download-question announcement
tessmar-update-before tessmar-update-after"

if ! command -v convert >/dev/null 2>&1; then
  echo "pictures: ImageMagick's convert is missing (tools/bootstrap.sh installs it)" >&2
  exit 1
fi
program="$build/bin/readme_pictures.exe"
if [ ! -f "$program" ]; then
  echo "pictures: $program is missing: build build/win64 first (make win64)" >&2
  exit 1
fi

cleanup() {
  "$harness/wine-fixture" stop "$state/wine" >/dev/null 2>&1 || true
  "$harness/http-fixture" stop "$state/http" >/dev/null 2>&1 || true
}
trap cleanup EXIT
trap 'exit 130' INT TERM

rm -rf "$state/bmp"
mkdir -p "$state/bmp" "$docs"
"$harness/wine-fixture" start "$state/wine"
# Wine's own fonts (Debian's fonts-wine: Tahoma, and Marlett, which draws the
# buttons of the title bars) are not in a new prefix's Fonts folder, and this
# Wine looks for them nowhere else: text then falls back to other fonts and
# every close button shows the letter "r". Only this prefix gets them; the
# tests' prefixes stay as they are.
fonts=/usr/share/wine/fonts
if [ ! -f "$fonts/marlett.ttf" ]; then
  echo "pictures: $fonts/marlett.ttf is missing (package fonts-wine, tools/bootstrap.sh installs it)" >&2
  exit 1
fi
cp "$fonts"/*.ttf "$state/wine/prefix/drive_c/windows/Fonts/"
"$harness/http-fixture" start "$state/http" "$build/native/loopserver"
SUITE_HTTP_STATE="$state/http" SUITE_PICTURES_DIR="$state/bmp" \
  "$harness/wine-run" "$state/wine" "$program"

status=0
for name in $names; do
  bmp="$state/bmp/$name.bmp"
  png="$docs/$name.png"
  if [ ! -f "$bmp" ]; then
    echo "pictures: $name was not taken" >&2
    status=1
    continue
  fi
  # -strip: no time stamps or other metadata, so an unchanged window gives an
  # unchanged file.
  convert "$bmp" -strip -define png:compression-level=9 "$png"
  size=$(wc -c <"$png")
  if [ "$size" -ge $limit ]; then
    echo "pictures: $png has $size bytes, more than $limit" >&2
    status=1
  fi
  echo "pictures: $png ($(identify -format '%wx%h' "$png"), $size bytes)"
done
exit $status
