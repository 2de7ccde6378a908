// Tells which code the harness runs: prints the size of a pointer of this
// program and ends with it as its exit code (4 for a 32-bit build).
#include <cstdio>

int main() {
    std::printf("pointer size %u\n", static_cast<unsigned>(sizeof(void*)));
    return static_cast<int>(sizeof(void*));
}
