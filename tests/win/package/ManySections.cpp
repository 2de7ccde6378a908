// A program with a fixed set of sections: code, read-only data, unwind data,
// imports, relocations and 21 sections of its own, 27 in all. Built without
// the C runtime so that the count does not depend on the toolchain's
// libraries. With 26 to 28 section headers the header area the linker sized
// for NT headers at offset 128 is too small for them at 256, so pelayout must
// grow it; the exit code 42 proves that every section still holds its data.

// The formatter cannot lay out declarations made by a macro.
// clang-format off
#define SECTION(n) __attribute__((section(".s" #n), used)) static volatile char s##n[1] = {n};
SECTION(0) SECTION(1) SECTION(2) SECTION(3) SECTION(4) SECTION(5) SECTION(6)
SECTION(7) SECTION(8) SECTION(9) SECTION(10) SECTION(11) SECTION(12) SECTION(13)
SECTION(14) SECTION(15) SECTION(16) SECTION(17) SECTION(18) SECTION(19) SECTION(20)

static volatile char* const kSections[] = {s0,  s1,  s2,  s3,  s4,  s5,  s6,  s7,  s8,  s9, s10,
                                           s11, s12, s13, s14, s15, s16, s17, s18, s19, s20};
// clang-format on

extern "C" int entry() {
    int result = 42;
    for (int i = 0; i < 21; ++i) result += kSections[i][0] - i;
    return result;
}
