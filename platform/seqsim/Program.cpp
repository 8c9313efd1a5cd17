/*
 * Looks up a slot by name with a linear scan that ignores letter case; the first match wins.
 */
#include "platform/seqsim/Program.h"

#include <algorithm>

namespace seqsim {

int Program::FindSlot(std::string_view name) const
{
    // Folds only a to z, so the result does not depend on the locale.
    auto same = [](std::string_view a, std::string_view b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   auto up = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
                   return up(x) == up(y);
               });
    };
    for (std::size_t i = 0; i < variables.size(); ++i)
        if (same(variables[i].name, name))
            return static_cast<int>(i);
    return -1;
}

}  // namespace seqsim
