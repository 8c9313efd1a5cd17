// The text form of object identifiers as the archive checks it.
#pragma once

#include <cstddef>
#include <string_view>

namespace archive {

inline constexpr std::size_t kIdentifierLength = 19;

// Whether `text` is an identifier string (digit-3-4-8 digits joined by
// hyphens) other than the null identifier.
bool IsIdentifier(std::string_view text);

}  // namespace archive
