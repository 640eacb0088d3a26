#pragma once
// Text from an input method for the window that asked for it (an edit with the focus): the
// backend starts its input method when asked and places the candidate window at the caret.
// The text arrives as WM_IME_COMPOSITION: wParam points to the UTF-8 text (a
// std::string_view, valid only during the call), lParam says whether it is the text being
// composed (GCS_COMPSTR; empty when the composition ends) or committed text (GCS_RESULTSTR).

#include "platform/ui/CWnd.h"

#include <string_view>

constexpr LPARAM GCS_COMPSTR = 0x0008;
constexpr LPARAM GCS_RESULTSTR = 0x0800;

namespace platform {

// The caret rectangle is in screen coordinates; calling again moves the candidate window.
void StartTextInput(CWnd& wnd, const RECT& caretScreen);
void StopTextInput(const CWnd& wnd);
// Null when no window takes text input.
CWnd* TextInputWindow();
RECT TextInputCaret();

// What the input method delivers. Without a window that takes text input a composition is
// dropped and committed text goes to the focus as typed characters, one WM_CHAR per GBK byte.
void DeliverComposition(std::string_view utf8);
void DeliverCommittedText(std::string_view utf8);

} // namespace platform
