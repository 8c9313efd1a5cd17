// The bytes that frame template links and substitution-question markers in
// stored code text. The object services, the instance wizard and the
// component read and write the same stored form, so they share these.
#pragma once

namespace codetext {

// First byte of a link: of a stored link record and of a displayed link block.
inline constexpr char kLinkStart = '\xF0';
// Last byte of a link.
inline constexpr char kLinkEnd = '\xBA';
// Opens and closes a substitution-question marker.
inline constexpr char kQuestionMarker = '\xA4';
// Separates the fields of a stored question record.
inline constexpr char kQuestionFieldSeparator = '\xBF';

} // namespace codetext
