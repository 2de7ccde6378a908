#!/bin/sh
# Installs what the builds and tests need, only what is missing. Debian only.
# Runs as root or through sudo; never adds a foreign architecture.
set -eu

PACKAGES="cmake g++ make g++-mingw-w64-i686 g++-mingw-w64-x86-64 libz-mingw-w64-dev
zlib1g-dev googletest wine64 xvfb xauth libcpp-httplib-dev pkg-config curl
clang-14 libclang-rt-14-dev clang-format-14 ccache openssl libssl-dev osslsigncode"

missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done

if [ -z "$missing" ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  SUDO=""
elif command -v sudo >/dev/null 2>&1; then
  SUDO="sudo"
else
  echo "bootstrap: missing packages:$missing; run as root or install sudo" >&2
  exit 1
fi

echo "bootstrap: installing$missing"
$SUDO apt-get update -qq
# shellcheck disable=SC2086
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq $missing
