#include "host/qt/RegisterEditor.h"

#include "host/ui/ComponentLibrary.h"
#include "host/ui/ScriptedHostUi.h"
#include "platform/hostsvc/EditorRegistry.h"

#include <cstdio>
#include <filesystem>

namespace vedra {
namespace {

// What the library showed, one line each.
void PrintShown(const hostui::ScriptedHostUi& shown)
{
    for (const hostui::MessageBoxRecord& box : shown.MessageBoxes())
        std::fprintf(stderr, "vedra: %s\n", box.text.c_str());
    for (const hostui::ErrorRecord& error : shown.Errors())
        std::fprintf(stderr, "vedra: %s\n", error.text.c_str());
}

int Fail(const std::string& why)
{
    std::fprintf(stderr, "vedra: %s\n", why.c_str());
    return 1;
}

}  // namespace

int RegisterEditorLibrary(const std::string& path)
{
    // Installed before the library starts, so that what it shows at start is kept.
    hostui::ScriptedHostUi shown;
    // The registration names the library by an absolute path, valid from any folder.
    std::error_code ignored;
    std::string absolute = std::filesystem::absolute(path, ignored).lexically_normal().string();
    std::string error;
    std::unique_ptr<hostui::ComponentLibrary> library = hostui::ComponentLibrary::Load(absolute, error);
    if (library == nullptr) {
        PrintShown(shown);
        return Fail(error);
    }
    HRESULT registered = library->RegisterServer();
    PrintShown(shown);
    if (FAILED(registered))
        return Fail(absolute + ": the editor component did not register in " + hostsvc::RegistrationFolder());
    std::printf("registered %s in %s\n", absolute.c_str(), hostsvc::RegistrationFolder().c_str());
    return 0;
}

}  // namespace vedra
