#pragma once
// The headless backend's controls for tests: the screen, injected mouse and keyboard input,
// scripted dialog answers, the virtual clock and PNG dumps of top-level windows and of the
// screen. Injected
// input is queued like real input and routed when the loop dispatches it (Pump).

#include "platform/ui/CWnd.h"
#include "platform/ui/WindowManager.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform {
class VirtualClock;
}

namespace platform::headless {

enum class Button { Left, Right };

void SetScreenSize(int width, int height);
void SetSystemMetric(int index, int value);

// Screen coordinates.
void MouseMove(POINT screen);
void MouseDown(POINT screen, Button button = Button::Left);
void MouseUp(POINT screen, Button button = Button::Left);
// A move to the point, a press and a release.
void Click(POINT screen, Button button = Button::Left);
// The wheel turned at a screen point: positive away from the user, WHEEL_DELTA a notch.
void Wheel(POINT screen, int delta);
void KeyDown(UINT key);
void KeyUp(UINT key);
void Char(UINT ch);
// Typed text (GBK) as an input method delivers it to the system's windows: one WM_CHAR per
// byte, the lead byte of a Chinese character before its trail byte.
void TypeText(std::string_view gbk);
// An input method's text (UTF-8) for the window that takes text input (the focused edit):
// the composition shown while composing (empty ends it), and committed text, which goes to
// the focus as typed GBK characters when no window takes text input.
void Compose(std::u8string_view utf8);
void CommitText(std::u8string_view utf8);

// When a dialog or message box showing `text` opens, its button `id` is pressed.
void AnswerDialog(std::string text, int id);
// The next file dialog that waits for a name takes this one (GBK), as if typed and
// confirmed; nothing answers Cancel. Clearing the dialog answers clears these too.
void AnswerFileDialog(std::optional<std::string> name);
void ClearDialogAnswers();

// The text of the tooltip shown at a screen point; nothing when none is shown there.
std::optional<std::string> TipAt(POINT screen);

HCURSOR CurrentCursor();
VirtualClock& Clock();
// Dispatches everything ready (posted work, input, paints) without moving the clock.
void Pump();
// Paints what is pending, then writes the window's surface; false when it cannot.
bool DumpPng(const CWnd& topLevel, std::string_view path);
// Paints what is pending, then writes the screen: every shown top-level window composed
// over black in z-order, layered ones blended by their alpha.
bool DumpScreenPng(std::string_view path);

} // namespace platform::headless
