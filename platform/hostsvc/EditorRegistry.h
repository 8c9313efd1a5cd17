// The host's registry of editors: where the host finds the editors installed
// for the user. One small file per editor class in the user's configuration
// folder names the class identifier, the editor name and the library file that
// holds the editor; an editor library writes its own on registration.
//   $XDG_CONFIG_HOME/vedra/editors/{CLSID}.editor   (~/.config when unset)
// Each line is "key=value": "clsid", "name", "library".
#pragma once

#include "platform/base/Com.h"

#include <optional>
#include <string>
#include <vector>

namespace hostsvc {

struct EditorRegistration {
    std::string clsid;    // registry form "{XXXXXXXX-...}"
    std::string name;     // the editor name
    std::string library;  // the path of the library file
};

// The folder of the registration files; empty when neither XDG_CONFIG_HOME
// (an absolute path) nor HOME tells where the configuration folder is.
std::string RegistrationFolder();
// The registration file of a class identifier; empty with no folder.
std::string RegistrationFile(REFCLSID clsid);

// Writes (or rewrites) the registration of the class; false when the file
// cannot be written.
bool WriteRegistration(REFCLSID clsid, const std::string& name, const std::string& library);
// Reads the registration of the class; nothing when there is none or it is not whole.
std::optional<EditorRegistration> ReadRegistration(REFCLSID clsid);
// Every whole registration of the folder, ordered by class identifier.
std::vector<EditorRegistration> ListRegistrations();
// Removes the registration of the class when it names that editor; false
// when there was none to remove or it names another editor.
bool RemoveRegistration(REFCLSID clsid, const std::string& name);

}  // namespace hostsvc
