#include "host/cli/archive/Identifier.h"

namespace archive {

bool IsIdentifier(std::string_view text)
{
    constexpr std::string_view kShape = "0-000-0000-00000000";  // also the null identifier
    if (text.size() != kShape.size() || text == kShape)
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool isDigit = text[i] >= '0' && text[i] <= '9';
        if (kShape[i] == '-' ? text[i] != '-' : !isDigit)
            return false;
    }
    return true;
}

}  // namespace archive
