// The text of ASCII files as the editor takes it in and gives it out: the
// content up to the first zero byte, UTF-8 turned into the editor's
// single-byte characters where it can be, and the marker bytes removed.
#pragma once

#include <string>

namespace quill::document {

// How a file's bytes were read.
enum class FileEncoding {
    SingleByte,    // taken byte for byte (ASCII, or not valid UTF-8)
    Utf8,          // valid UTF-8 of ISO 8859-1 characters, turned into those characters
    Utf8BeyondLatin1,  // valid UTF-8 with characters ISO 8859-1 lacks: taken byte for byte
};

struct FileContent {
    std::string text;
    FileEncoding encoding = FileEncoding::SingleByte;
};

// The content of a file's bytes: up to the first zero byte, decoded as above.
FileContent ReadFileContent(const std::string& bytes);

// Removes every 0xF0 and 0xBA (linkMarkers true) or every 0xA4 (false) from `text`.
void RemoveMarkers(std::string& text, bool linkMarkers);

} // namespace quill::document
