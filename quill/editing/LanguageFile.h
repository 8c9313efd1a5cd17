// The temporary language configuration file of an object: the language name
// that the object's stored syntax colour file gives, and the temporary file
// that the editing component reads the configuration from.
#pragma once

#include <string>
#include <string_view>

namespace quill {

// The language of a stored syntax colour file: its bytes 1 to 4 without
// trailing white space, or "SFC" for a file shorter than 5 bytes (or naming
// nothing but blanks).
std::string LanguageNameOf(std::string_view colorFile);

// The configuration file of a language: the name and ".tmp" in the process's
// private temporary folder (document::TempFilePath). The name comes from
// stored data, so it is reduced to safe file-name bytes first: a stored
// "../x" cannot lead out of the folder.
std::string LanguageFilePath(const std::string& languageName);

// The language a view colours its text in: the object's own, or the built-in
// "ST" when the object names none (ST code keeps no colour file) or names one
// the editing component knows neither as registered nor as built in.
std::string ViewLanguageName(const std::string& languageName);

} // namespace quill
