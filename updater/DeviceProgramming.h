// Writing the configuration image into the FT232R of a VX280.
#pragma once

#include "D2xxDevice.h"

namespace DeviceProgramming {

enum class Outcome {
    kFailed,        // a step failed; message says which
    kReattached,    // image written, device re-attached with it
    kReplugNeeded,  // image written, but the device must be re-plugged
};

struct Result {
    Outcome outcome;
    // The text to show the user for kFailed; null otherwise.
    const char* message;
};

// Opens the first attached device into device, checks that it is a VX280,
// configures the port, writes all 64 words of the image in ascending order
// and re-attaches the device. Returns at the first failing step. The device
// is left as it is in every outcome: open after any failure that follows a
// successful open, and after both kinds of success; the caller closes it.
Result Run(TD2xxDevice& device);

}  // namespace DeviceProgramming
