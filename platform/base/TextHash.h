// A 64-bit hash of a whole text, for telling whether two versions of one
// object's text differ without keeping both. It reads eight bytes at a time in
// four independent lanes, so a text of tens of megabytes hashes in a few
// milliseconds; it is no defence against a text made to collide.
#pragma once

#include <cstdint>
#include <string_view>

namespace textdigest {

std::uint64_t TextHash(std::string_view text);

}  // namespace textdigest
