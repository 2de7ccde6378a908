// AutoInform.h - module StubAU: the announcement step of the update cycle,
// taken instead of an install when the INFO file says AutoInform=1.
#pragma once

namespace StubAU {

// Fetches the INFORM file the INFO file names, shows it (ShowInform) and
// records the announced version, so that it is announced once. Returns true
// when the announcement was shown or its page opened.
bool PerformAutoInform();

}  // namespace StubAU
