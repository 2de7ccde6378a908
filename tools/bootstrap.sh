#!/bin/sh
# Installs what the builds and tests need, only what is missing. Debian only.
# Runs as root or through sudo; the one foreign architecture it adds is i386,
# for wine32:i386 (see below).
set -eu

PACKAGES="cmake g++ make g++-mingw-w64-i686 g++-mingw-w64-x86-64 libz-mingw-w64-dev
zlib1g-dev googletest wine64 xvfb xauth libcpp-httplib-dev libssl-dev openssl pkg-config curl
clang-14 libclang-rt-14-dev clang-format-14 ccache osslsigncode imagemagick fonts-wine"

# The step of make test that runs the shipped 32-bit programs
# (tests/harness/shipped32-stage): Debian's 32-bit Wine, the only package
# named of the i386 architecture (its own dependencies come with it), and the
# user-mode emulator of the host's architecture that runs it on a kernel
# without 32-bit support. Installing the emulator registers no handler for
# i386 programs; the step enables its own only while it runs.
PACKAGES="$PACKAGES qemu-user-static wine32:i386"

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
case " $missing " in *" wine32:i386 "*) $SUDO dpkg --add-architecture i386 ;; esac
$SUDO apt-get update -qq
# shellcheck disable=SC2086
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq $missing
