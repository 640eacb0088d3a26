/*
 * Keeps one record of the window taking text input and its caret, and sends input-method text
 * there. Starting replaces the record, and each use first checks that the window is still live.
 */
#include "platform/ui/TextInput.h"

#include "platform/sys/Text.h"
#include "platform/ui/UiBackend.h"
#include "platform/ui/WindowManager.h"
#include "platform/ui/sdl/SdlTextInput.h"

namespace platform {
namespace {

struct Input {
    CWnd* wnd = nullptr;
    RECT caret;
};

Input& Current()
{
    static Input input;
    return input;
}

CWnd* LiveInputWindow()
{
    Input& input = Current();
    // The record holds a plain pointer, so a destroyed window must be dropped before use.
    if (!WindowManager::Get().IsLive(input.wnd))
        input.wnd = nullptr;
    return input.wnd;
}

bool Deliver(std::string_view utf8, LPARAM kind)
{
    CWnd* wnd = LiveInputWindow();
    if (!wnd)
        return false;
    wnd->SendMessage(WM_IME_COMPOSITION, reinterpret_cast<WPARAM>(&utf8), kind);
    return true;
}

} // namespace

void StartTextInput(CWnd& wnd, const RECT& caretScreen)
{
    Current() = {&wnd, caretScreen};
    if (SelectedUiBackend() == UiBackend::Sdl)
        sdl::StartTextInput(caretScreen);
}

void StopTextInput(const CWnd& wnd)
{
    // If another window has already started input, a late stop from the previous one must not end
    // it.
    if (Current().wnd != &wnd)
        return;
    Current() = {};
    if (SelectedUiBackend() == UiBackend::Sdl)
        sdl::StopTextInput();
}

CWnd* TextInputWindow() { return LiveInputWindow(); }
RECT TextInputCaret() { return LiveInputWindow() ? Current().caret : RECT{}; }

void DeliverComposition(std::string_view utf8)
{
    Deliver(utf8, GCS_COMPSTR);
}

void DeliverCommittedText(std::string_view utf8)
{
    if (Deliver(utf8, GCS_RESULTSTR))
        return;
    for (char byte : GbkFromUtf8(utf8))
        WindowManager::Get().KeyInput(WM_CHAR, static_cast<unsigned char>(byte));
}

} // namespace platform
