// The temporary folder a host gives its editors. The component writes its
// temporary files (language configurations, file parameters, print texts) to
// the folder the environment variable TEMP names, and to the current folder
// when it is unset; a host sets TEMP first, so that they never land there.
#pragma once

namespace hostui {

// Sets TEMP to the system's temporary folder (TMPDIR, else /tmp) when it is
// unset or empty; a TEMP of the user's own is kept.
void ProvideTempDirectory();

}  // namespace hostui
