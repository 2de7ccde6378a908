// Pictures of windows for the test record.
#pragma once

#include <windows.h>

#include <string>

namespace updatertest {

// Copies what the screen shows of window into a 24-bit .bmp file at path.
// Returns the number of distinct colours in the picture (a blank capture has
// one), or 0 when nothing could be captured or written.
size_t CaptureWindow(HWND window, const std::string& path);

}  // namespace updatertest
