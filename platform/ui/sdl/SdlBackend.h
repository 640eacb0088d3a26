#pragma once
// The sdl backend: real windows, input, cursors and the screen through SDL2. Every visible
// top-level window has a borderless SDL window of its place and size that shows its
// surface after the loop has run, except an owned popup that is layered, shaped or
// transparent to the mouse: that one is composed in software into the SDL window of its
// owner (IsComposedIntoOwner), so it looks the same without a compositing window manager,
// and the mouse over it reaches it through the desktop's hit test. SDL's mouse, keyboard
// and text input arrive as the desktop's input, posted like the headless backend's
// injected input; the activated window is raised and given the keyboard. While a drag
// moves a window, the pointer is read from the screen.

#include "platform/ui/WindowManager.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace platform::sdl {

// Opens SDL's video, takes the screen size from the display and joins the main loop;
// false, with a diagnostic, when SDL has no display to show windows on.
bool Start(WindowManager& desktop);
// The id of the SDL window that shows a top-level window; 0 while it has none.
uint32_t WindowId(const CWnd& topLevel);
// Writes what the SDL window of a top-level window shows; false when it has none.
bool DumpPng(const CWnd& topLevel, std::string_view path);
// Called after every turn of the loop that showed new pictures in the SDL windows, for
// measuring how soon input changes what the user sees.
void OnPresented(std::function<void()> presented);

} // namespace platform::sdl
