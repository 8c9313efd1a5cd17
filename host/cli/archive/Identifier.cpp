/*
 * Tells whether text parses as an object identifier that is not zero.
 */
#include "host/cli/archive/Identifier.h"

#include <string>

#include "platform/objsvc/Oid.h"

namespace archive {

bool IsIdentifier(std::string_view text)
{
    std::uint64_t value = 0;
    return ParseOid(std::string(text), value) && value != 0;
}

}  // namespace archive
