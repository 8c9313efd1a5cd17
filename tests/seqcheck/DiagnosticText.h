// Diagnostics as one comparable line each, "LINE:COLUMN CODE", for tables.
#pragma once

#include <string>
#include <vector>

#include "platform/seqcheck/Check.h"

namespace seqtest {

inline std::vector<std::string> Positions(const std::vector<seqcheck::Diagnostic>& diagnostics)
{
    std::vector<std::string> lines;
    for (const seqcheck::Diagnostic& d : diagnostics)
        lines.push_back(std::to_string(d.line) + ":" + std::to_string(d.column) + " " + d.code);
    return lines;
}

// Adds the message and ends each entry with a newline, for printing when a check fails; no
// diagnostics give an empty text.
inline std::string Listing(const std::vector<seqcheck::Diagnostic>& diagnostics)
{
    std::string text;
    for (const seqcheck::Diagnostic& d : diagnostics)
        text += std::to_string(d.line) + ":" + std::to_string(d.column) + " " + d.code + " " + d.message + "\n";
    return text;
}

}  // namespace seqtest
