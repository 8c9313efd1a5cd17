// `vedra --register LIBRARY`: registers an editor component for the user, so
// that vedra finds it at start. Works without a display: what the library shows
// while it loads and registers is printed on stderr.
#pragma once

#include <string>

namespace vedra {

// Loads the library through its entry points and calls its DllRegisterServer;
// the process exit status: 0 when it registered, 1 (after a line on stderr
// saying why) when not.
int RegisterEditorLibrary(const std::string& path);

}  // namespace vedra
