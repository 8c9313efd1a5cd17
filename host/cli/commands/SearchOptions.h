// The options and arguments that quill grep and quill replace share: -i
// (ignore case), -w (whole words), -E (regular expression), then the
// database, the pattern and what follows it.
#pragma once

#include "host/cli/commands/Command.h"
#include "platform/edit/TextSearch.h"

#include <string>

namespace cli {

struct SearchArguments {
    secedit::SearchQuery query;  // case-sensitive, literal and anywhere unless an option says otherwise
    CommandArguments rest;       // DB, PATTERN and the rest, the options taken out
    bool dryRun = false;         // --dry-run, when `allowDryRun`
};

// Throws CommandError for an unknown option.
SearchArguments ReadSearchArguments(const CommandArguments& arguments, bool allowDryRun);

// The identifier string a host path names (its last backslash-separated
// component).
std::string ScopeOfPath(const std::string& path);

// A shown code line as the commands print it: ISO 8859-1 as UTF-8, control
// characters other than tab as \xHH.
std::string PrintableLine(const std::string& text);

}  // namespace cli
