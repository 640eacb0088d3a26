#include "platform/ui/sdl/SdlTextInput.h"

#include "platform/ui/MessageLoop.h"
#include "platform/ui/TextInput.h"

#include <SDL.h>
#include <string>

namespace platform::sdl {

void StartTextInput(const RECT& caretScreen)
{
    // SDL places the candidate window relative to the window with the keyboard focus.
    int x = 0;
    int y = 0;
    if (SDL_Window* window = SDL_GetKeyboardFocus())
        SDL_GetWindowPosition(window, &x, &y);
    SDL_Rect rect{caretScreen.left - x, caretScreen.top - y, caretScreen.Width(), caretScreen.Height()};
    SDL_SetTextInputRect(&rect);
    if (!SDL_IsTextInputActive())
        SDL_StartTextInput();
}

void StopTextInput()
{
    // Other windows still receive typed characters: only the input method's place is given up.
    SDL_Rect none{0, 0, 0, 0};
    SDL_SetTextInputRect(&none);
}

bool HandleTextInputEvent(const SDL_Event& event)
{
    if (event.type == SDL_TEXTEDITING) {
        MessageLoop::Main().PostTask([text = std::string(event.edit.text)] { DeliverComposition(text); });
        return true;
    }
    if (event.type != SDL_TEXTINPUT || !TextInputWindow())
        return false;
    // Posted like the keys, so that text and keys keep their order; should the edit lose the
    // focus meanwhile, the text goes to the focus as typed characters.
    MessageLoop::Main().PostTask([text = std::string(event.text.text)] { DeliverCommittedText(text); });
    return true;
}

} // namespace platform::sdl
