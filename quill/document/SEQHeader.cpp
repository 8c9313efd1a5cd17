/*
 * Builds a one-line comment from a block name: line breaks become spaces, and "a*)b" comes out as
 * "(* a* )b *)".
 */
#include "quill/document/SEQHeader.h"

namespace quill::document {

std::string SEQHeaderLine(std::string_view blockName)
{
    std::string line = "(* ";
    for (std::size_t i = 0; i < blockName.size(); ++i) {
        const char c = blockName[i];
        line += c == '\r' || c == '\n' ? ' ' : c;
        if (c == '*' && i + 1 < blockName.size() && blockName[i + 1] == ')')
            line += ' ';
    }
    line += " *)\r\n";
    return line;
}

}  // namespace quill::document
