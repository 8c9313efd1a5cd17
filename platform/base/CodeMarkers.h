// The bytes that frame template links and substitution-question markers in
// stored code text. The object services, the instance wizard and the
// component read and write the same stored form, so they share these.
#pragma once

#include <algorithm>
#include <string_view>

namespace codetext {

// First byte of a link: of a stored link record and of a displayed link block.
inline constexpr char kLinkStart = '\xF0';
// Last byte of a link.
inline constexpr char kLinkEnd = '\xBA';
// Opens and closes a substitution-question marker.
inline constexpr char kQuestionMarker = '\xA4';
// Separates the fields of a stored question record.
inline constexpr char kQuestionFieldSeparator = '\xBF';

// Whether `c` is a marker byte or the question record separator. Names and
// answers that are stored in the database may hold none of them, so that the
// stored code and question records that carry them stay unambiguous.
constexpr bool IsMarkerByte(char c)
{
    return c == kLinkStart || c == kLinkEnd || c == kQuestionMarker || c == kQuestionFieldSeparator;
}

constexpr bool HoldsMarkerByte(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), IsMarkerByte);
}

} // namespace codetext
