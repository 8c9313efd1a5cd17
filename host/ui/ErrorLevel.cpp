/*
 * Maps numeric report levels to words; a level without one keeps its number, so 3 gives "level 3".
 */
#include "host/ui/ErrorLevel.h"

namespace hostui {

std::string ErrorLevelWord(int level)
{
    switch (level) {
    case 2:
    case 5:
        return "error";
    case 4:
        return "warning";
    case 8:
        return "information";
    default:
        return "level " + std::to_string(level);
    }
}

}  // namespace hostui
