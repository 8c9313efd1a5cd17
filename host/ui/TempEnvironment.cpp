#include "host/ui/TempEnvironment.h"

#include "platform/afx/Environment.h"

#include <cstdlib>

namespace hostui {

void ProvideTempDirectory()
{
    if (afx::GetEnvironmentVariable("TEMP").empty())
        setenv("TEMP", afx::GetTempDirectory().c_str(), 1);
}

}  // namespace hostui
