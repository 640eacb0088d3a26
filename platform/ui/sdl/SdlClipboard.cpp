/*
 * Moves UTF-8 text to and from the system clipboard; a failed write is only logged.
 */
#include "platform/ui/sdl/SdlClipboard.h"

#include "platform/sys/Diagnostics.h"

#include <SDL.h>

namespace platform::sdl {

void SetClipboardUtf8(const std::string& utf8)
{
    if (SDL_SetClipboardText(utf8.c_str()) != 0)
        Diag("SetClipboardText: %s", SDL_GetError());
}

std::string ClipboardUtf8()
{
    char* text = SDL_GetClipboardText();
    // SDL's buffer is copied before it is freed; null becomes an empty string.
    std::string utf8 = text ? text : "";
    SDL_free(text);
    return utf8;
}

} // namespace platform::sdl
