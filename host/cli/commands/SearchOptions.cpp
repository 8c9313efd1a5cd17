/*
 * Reads the leading options of a search command into a query, cuts a host path down to its last
 * component, and makes a stored code line printable.
 */
#include "host/cli/commands/SearchOptions.h"

#include "host/cli/archive/Latin1.h"

namespace cli {

SearchArguments ReadSearchArguments(const CommandArguments& arguments, bool allowDryRun)
{
    SearchArguments read;
    read.query.matchCase = true;
    bool optionsEnd = false;
    for (const std::string& argument : arguments) {
        if (allowDryRun && argument == "--dry-run") {
            read.dryRun = true;
            continue;
        }
        // The first argument that is no option ends option reading, so a later -i is kept as a
        // plain argument; a lone "-" counts as plain too.
        if (optionsEnd || argument.size() < 2 || argument[0] != '-' || !read.rest.empty()) {
            optionsEnd = true;
            read.rest.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnd = true;
            continue;
        }
        // Letters can be grouped: -iw clears matchCase and sets wholeWord.
        for (std::size_t i = 1; i < argument.size(); ++i) {
            switch (argument[i]) {
            case 'i': read.query.matchCase = false; break;
            case 'w': read.query.wholeWord = true; break;
            case 'E': read.query.regex = true; break;
            default: throw CommandError("unknown option \"" + argument + "\" (-i, -w and -E are known)");
            }
        }
    }
    return read;
}

std::string ScopeOfPath(const std::string& path)
{
    const std::size_t slash = path.rfind('\\');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string PrintableLine(const std::string& text)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    for (unsigned char c : text) {
        // Escaping comes before the conversion to UTF-8, while one byte is still one character:
        // 0x1B becomes \x1B.
        if ((c < 0x20 && c != '\t') || c == 0x7F)
            escaped += std::string("\\x") + kHex[c >> 4] + kHex[c & 0xF];
        else
            escaped += static_cast<char>(c);
    }
    return archive::Latin1ToUtf8(escaped);
}

}  // namespace cli
