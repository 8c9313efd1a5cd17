// The rights a user of a configuration database may hold.
#pragma once

#include <string>
#include <vector>

namespace objsvc {

inline constexpr const char* kRightRead = "Read";    // open and look at objects
inline constexpr const char* kRightWrite = "Write";  // change objects, compile them

// Every right: what the creator of a database is given.
inline std::vector<std::string> FullRights()
{
    return {kRightRead, kRightWrite};
}

}  // namespace objsvc
