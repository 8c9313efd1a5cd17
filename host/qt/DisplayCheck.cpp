/*
 * Decides from three environment variables, read through the caller's function, whether windows
 * can be shown, and words the message for when they cannot.
 */
#include "host/qt/DisplayCheck.h"

namespace vedra {

bool HasDisplay(const EnvironmentReader& environment)
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        if (environment(name))
            return true;
    }
    return false;
}

std::string NoDisplayMessage()
{
    return "vedra: no display (DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM are unset); "
           "work headless with `quill script`, or run vedra with QT_QPA_PLATFORM=offscreen";
}

}  // namespace vedra
