// Paths of the component's temporary files. Their names come from stored
// data (a file parameter's name, a language name), so every byte other than
// a letter, a digit, "_", "-" or "." is replaced by "_" and a leading "." is
// prefixed with "_": the file always lands directly inside this process's
// private folder of temporary files, made inside the directory that the
// environment variable "TEMP" names (or TMPDIR, or /tmp), where nobody else
// can plant or read a file.
#pragma once

#include <string>
#include <string_view>

namespace quill::document {

// `name` reduced to the bytes a temporary file name may hold.
std::string SafeFileName(std::string_view name);
// The process's private temporary folder, a separator, the safe form of `name`, ".tmp".
std::string TempFilePath(std::string_view name);

}  // namespace quill::document
