// PublisherSignature.h - module StubSetup: the signature test of a file the
// launcher (or its agent) is about to run, under the publisher key pinned in
// the launcher's own package (field 5 of its PackageDescriptor).
#pragma once

#include <string>

#include "package/ByteSource.h"

namespace StubSetup {

// Checks `file` (shown in the trace as `name`) against the pins in
// `ownPackageDescriptor` (the running launcher's own PackageDescriptor) and
// writes one trace line with the decision (FileSignature::DecisionLine),
// which also lands in `decision` when given. Returns "" when the file may
// run: no key is pinned (the token test alone decides, as before), or the
// file is signed with a pinned key. Otherwise returns the error text naming
// the failed rule.
std::string CheckPublisherSignature(const std::string& ownPackageDescriptor, ByteSource& file, const std::string& name,
                                    std::string* decision = nullptr);

// The same for the file at `path`.
std::string CheckPublisherSignatureOf(const std::string& ownPackageDescriptor, const std::string& path,
                                      const std::string& name, std::string* decision = nullptr);

}  // namespace StubSetup
