#pragma once
// The descriptor of the connection to the display server behind SDL's windows, which the
// main loop can wait on: SDL reads input from it only when its events are pumped.

struct SDL_Window;

namespace platform::sdl {

// The X11 connection of the window's display; -1 when the video driver has none that we
// can watch (offscreen, Wayland), so input has to be looked for at intervals.
int DisplayConnectionFd(SDL_Window* window);

} // namespace platform::sdl
