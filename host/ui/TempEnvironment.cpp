/*
 * Treats an unset and an empty TEMP alike, as both read back empty.
 */
#include "host/ui/TempEnvironment.h"

#include "platform/afx/Environment.h"
#include "platform/os/Environment.h"

namespace hostui {

void ProvideTempDirectory()
{
    if (afx::GetEnvironmentVariable("TEMP").empty())
        os::SetVariable("TEMP", afx::GetTempDirectory());
}

}  // namespace hostui
