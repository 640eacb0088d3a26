#pragma once
// The sdl backend: real windows, input, cursors and the screen through SDL2. Every visible
// top-level window has a borderless SDL window of its place and size that shows its
// surface after the loop has run; SDL's mouse, keyboard and text input arrive as the
// desktop's input, posted like the headless backend's injected input.

#include "platform/ui/WindowManager.h"

#include <cstdint>

namespace platform::sdl {

// Opens SDL's video, takes the screen size from the display and joins the main loop;
// false, with a diagnostic, when SDL has no display to show windows on.
bool Start(WindowManager& desktop);
// The id of the SDL window that shows a top-level window; 0 while it has none.
uint32_t WindowId(const CWnd& topLevel);

} // namespace platform::sdl
