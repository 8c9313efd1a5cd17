// Reading and writing a language configuration as an ini file.
//
// Layout of the file (CR LF line ends, single-byte text):
//
//   [NAME]                 first line: the language name in brackets, padded
//                          with spaces to at least four characters, so that
//                          bytes 1 to 4 of the file are the name (names longer
//                          than four characters show their first four there)
//   Language=<name>        the full language name
//   TabSize=<n>            1 or more
//   FontName=<text>
//   FontSize=<n>
//   CaseSensitive=<0|1>    whether keywords match case-sensitively
//   [Color<i>]             one section per colour entry, i = 0, 1, 2, ...
//   Name=<text>            entry name ("Text", "Keywords", "Reference Links", ...)
//   Foreground=<rrggbb>    six hexadecimal digits, red first
//   Background=<rrggbb>
//   AutoForeground=<0|1>   1: the view's default text colour
//   AutoBackground=<0|1>   1: the view's default window colour
//   [Keywords<i>]          one section per keyword list, i = 0, 1, 2, ...
//   Name=<text>
//   Color=<index>          index of the colour entry the words are drawn in
//   Words=<w1> <w2> ...    the words, separated by spaces
//
// The reader ignores keys it does not know; values end at the line end.
#pragma once

#include "platform/edit/SECEditLangConfig.h"

#include <string>

class SECEditLangConfigIniReader : public SECEditLangConfigReader {
public:
    explicit SECEditLangConfigIniReader(std::string path) : m_path(std::move(path)) {}
    // FALSE when the file cannot be read or does not begin with a name line.
    BOOL Read(SECEditLangConfig& config) override;

private:
    std::string m_path;
};

class SECEditLangConfigIniWriter : public SECEditLangConfigWriter {
public:
    explicit SECEditLangConfigIniWriter(std::string path) : m_path(std::move(path)) {}
    // Non-zero when the whole file was written.
    BOOL Write(const SECEditLangConfig& config) override;

private:
    std::string m_path;
};
