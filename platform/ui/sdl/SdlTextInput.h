#pragma once
// SDL's text input for the edit that has the focus: the input method is started and its
// candidate window placed at the edit's caret; composition and committed text go to that
// edit through the text-input boundary.

#include "platform/gfx/Geometry.h"

union SDL_Event;

namespace platform::sdl {

// The caret in screen coordinates.
void StartTextInput(const RECT& caretScreen);
void StopTextInput();
// Takes SDL_TEXTEDITING, and SDL_TEXTINPUT while an edit takes text input; true when the
// event was taken.
bool HandleTextInputEvent(const SDL_Event& event);

} // namespace platform::sdl
