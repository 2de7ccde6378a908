// What the simulated FTD2XX.dll plays: read from a scenario file whose path is
// in the environment variable FTD2XX_SIM_SCENARIO. The file has one
// key=value per line; empty lines and lines starting with '#' are skipped:
//
//   attached=1          0: no device, every open fails (default 1)
//   type=5              device type of each information call: "5,5,6" gives
//                       the n-th call the n-th value, the last one repeats
//   serial=TM280001     the serial number the device reports (default empty)
//   fail=36:11          call number 11 of ordinal 36 fails with status 4 and
//                       has no effect; "fail=8:1:2" picks the status; the key
//                       may repeat
//   reattach_fails=1    re-attach (ordinal 69) fails with status 4
//   log=<path>          every call is appended here (default: scenario + ".log")
//   memory=<path>       the 64-word memory, written at every close (default:
//                       scenario + ".mem")
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SimFailure {
    int ordinal = 0;
    int occurrence = 0;  // counts from 1
    std::uint32_t status = 4;
};

struct SimScenario {
    bool attached = true;
    std::vector<std::uint32_t> types = {5};
    std::string serial;
    std::vector<SimFailure> failures;
    bool reattachFails = false;
    std::string logPath;
    std::string memoryPath;
};

// Parses the text of a scenario file into *scenario (paths stay empty when
// not given). Returns an empty text on success, else what is wrong; then
// *scenario holds the lines read so far.
std::string ParseSimScenario(const std::string& text, SimScenario* scenario);
