/*
 * Turns report levels into words for the command line, and filters out level 8 reports that carry
 * no text.
 */
#include "host/ui/ErrorLevel.h"

namespace hostui {

std::string ErrorLevelWord(int level)
{
    switch (level) {
    case 2:
        return "error";
    case 5:
        return "error (transaction)";
    case 4:
        return "warning";
    case 8:
        return "information";
    default:
        return "level " + std::to_string(level);
    }
}

bool IsToldReport(int level, const std::string& text)
{
    return level != 8 || !text.empty();
}

}  // namespace hostui
