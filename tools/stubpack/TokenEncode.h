// TokenEncode.h - scrambling a plain token so that the launcher's
// PackageToken::UnscrambleText gives it back.
#pragma once

#include <cstdint>
#include <string>

namespace Stubpack {

// Longest plain token: the filler counts are single bytes, so the whole
// scrambled token stays well below 256 bytes.
constexpr size_t kMaxTokenLength = 200;

// Scrambles `plain` (at most kMaxTokenLength bytes) with random key and
// filler bytes drawn from a generator seeded with `seed`. Returns the
// scrambled text (characters 'A'..'J' and 'R'..'W'); the empty text when the
// token is too long.
std::string ScrambleToken(const std::string& plain, uint64_t seed);

}  // namespace Stubpack
