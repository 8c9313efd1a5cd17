// The temporary language configuration file of an object: the language name
// that the object's stored syntax colour file gives, and the file in the
// "TEMP" directory that the editing component reads the configuration from.
#pragma once

#include <string>
#include <string_view>

namespace quill {

// The language of a stored syntax colour file: its bytes 1 to 4 without
// trailing white space, or "SFC" for a file shorter than 5 bytes. The name
// becomes part of a file path, so every byte but a letter, a digit, '_',
// '-', '+' and '.' is replaced by '_' (a stored "../x" cannot lead out of
// the directory); a name left empty is "SFC" as well.
std::string LanguageNameOf(std::string_view colorFile);

// The configuration file of a language: the "TEMP" directory, the name and
// ".tmp"; just the name and ".tmp" when "TEMP" is not set.
std::string LanguageFilePath(const std::string& languageName);

} // namespace quill
