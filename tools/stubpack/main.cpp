// stubpack: appends a setup package to a launcher. See --help.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "CommandLine.h"

int main(int argc, char** argv) {
    try {
        const std::vector<std::string> args(argv + 1, argv + argc);
        std::string out;
        std::string err;
        const int code = Stubpack::RunStubpack(args, out, err);
        std::cout << out;
        std::cerr << err;
        return code;
    } catch (const std::exception& e) {
        // Out of memory or a file system failure the library did not expect;
        // the temporary files are gone with the unwound writer.
        std::cerr << "stubpack: " << e.what() << "\n";
        return 1;
    }
}
