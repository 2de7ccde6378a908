// AutoInform.h - module StubAU: the announcement step of the update cycle,
// taken instead of an install when the INFO file says AutoInform=1.
#pragma once

namespace StubAU {

// Fetches the INFORM file the INFO file names and shows it or opens its
// page. Returns true when the announcement was shown or its page opened,
// and only then records VersionNew, so a version is announced once and one
// that never reached the user is offered again. Without a pinned publisher
// key it is recorded as VersionOriginal (the announced version then counts
// as the installed one); under a pin it has a key of its own, since an
// unsigned INFO file must not move the installed version. False, with
// nothing recorded, when no location or file is named, the fetch or its
// token test fails, or there is nothing to show. The fetched file is gone
// before the window opens.
bool PerformAutoInform();

}  // namespace StubAU
