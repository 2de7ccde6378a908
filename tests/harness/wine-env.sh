# Sourced by the Wine harness (wine-fixture, wine-run): the Wine programs and
# what keeps the 64-bit runs apart from the machine's 32-bit emulation.
WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver
# Debian's 32-bit loader (package wine32:i386); this kernel runs it only
# through the user-mode emulator, while the machine-wide binfmt_misc handler
# for i386 programs is enabled (tests/harness/binfmt-i386).
WINE32_LOADER=/usr/lib/wine/wine
HARNESS_DIR=$(cd "$(dirname "$0")" && pwd)

# The 64-bit runs export QEMU_CPU=$SUITE_QEMU_FUSE: an emulator started with
# it ends at once (no such CPU model). A new 64-bit prefix then finds its
# 32-bit side unavailable and skips it, as on a machine without the emulator,
# even while the handler is enabled for the 32-bit step of another run on the
# same machine (which would otherwise cost every new prefix minutes), and a
# listing or test never waits on the emulator.
SUITE_QEMU_FUSE=none-in-64-bit-runs

# Every emulated process needs this reservation: without it each start of a
# 32-bit Wine process takes minutes (Wine probes the address space in 64 KB
# steps, which the emulator checks page by page); 0x80000000 and below leave
# no room for Wine's shared page at 0x7ffe0000.
SUITE_QEMU_RESERVED_VA=0x82000000

# Prints why a 64-bit prefix started now would set up its 32-bit side
# through the emulator, or nothing when it would not: an i386 handler is
# enabled and the emulator does not end under the fuse.
wine_32bit_side_reason() {
  [ -x "$WINE32_LOADER" ] || return 0
  handlers=$("$HARNESS_DIR/binfmt-i386" handlers | tr '\n' ' ')
  [ -n "$handlers" ] || return 0
  if QEMU_CPU=$SUITE_QEMU_FUSE "$WINE32_LOADER" --version >/dev/null 2>&1; then
    echo "the binfmt_misc handler(s) $handlers run 32-bit programs and QEMU_CPU=$SUITE_QEMU_FUSE does not stop them"
  fi
}
