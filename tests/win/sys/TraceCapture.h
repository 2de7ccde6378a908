// Captures what the code under test writes to the trace stream while this
// object lives.
#pragma once

#include "support/StreamCapture.h"

using TraceCapture = testsupport::StreamCapture;
