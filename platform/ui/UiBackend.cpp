/*
 * Chooses the user-interface backend from the environment on the first call and keeps that answer
 * for the life of the process.
 */
#include "platform/ui/UiBackend.h"

#include "platform/sys/Diagnostics.h"

#include <cstdlib>
#include <string_view>

namespace platform {

UiBackend SelectedUiBackend()
{
    static const UiBackend backend = [] {
        const char* chosen = std::getenv("QORB_UI");
        if (chosen && std::string_view(chosen) == "headless")
            return UiBackend::Headless;
        if (chosen && std::string_view(chosen) == "sdl")
            return UiBackend::Sdl;
        // An empty QORB_UI counts as unset; an unknown name is reported, then the display check
        // decides.
        if (chosen && *chosen)
            Diag("QORB_UI: unknown backend %s", chosen);
        const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
        return display ? UiBackend::Sdl : UiBackend::Headless;
    }();
    return backend;
}

} // namespace platform
