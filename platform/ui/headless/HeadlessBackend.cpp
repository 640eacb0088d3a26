/*
 * Lets a program act as the user and look at the result without a display. The mouse, wheel, key
 * and text calls only post tasks to the main loop, which then feed the window manager or the text
 * input, so their effect shows once the loop runs, for example through Pump. Screen metrics and
 * scripted dialog answers take effect at once and should be set before the dialog or layout that
 * needs them.
 */
#include "platform/ui/headless/HeadlessBackend.h"

#include "platform/gfx/Png.h"
#include "platform/sys/Diagnostics.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/CToolTipCtrl.h"
#include "platform/ui/Compositor.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/VirtualClock.h"

namespace platform::headless {
namespace {

void Inject(UINT message, POINT screen)
{
    MessageLoop::Main().PostTask([message, screen] { WindowManager::Get().MouseInput(message, screen); });
}

void InjectKey(UINT message, UINT key)
{
    MessageLoop::Main().PostTask([message, key] { WindowManager::Get().KeyInput(message, key); });
}

} // namespace

void SetScreenSize(int width, int height)
{
    // The full-screen metrics get the same size, so no part of the screen counts as reserved.
    SetSystemMetric(SM_CXSCREEN, width);
    SetSystemMetric(SM_CYSCREEN, height);
    SetSystemMetric(SM_CXFULLSCREEN, width);
    SetSystemMetric(SM_CYFULLSCREEN, height);
}

void SetSystemMetric(int index, int value)
{
    WindowManager::Get().SetSystemMetric(index, value);
}

void MouseMove(POINT screen) { Inject(WM_MOUSEMOVE, screen); }
void MouseDown(POINT screen, Button button) { Inject(button == Button::Left ? WM_LBUTTONDOWN : WM_RBUTTONDOWN, screen); }
void MouseUp(POINT screen, Button button) { Inject(button == Button::Left ? WM_LBUTTONUP : WM_RBUTTONUP, screen); }

void Click(POINT screen, Button button)
{
    // The move comes first so that hover, cursor and mouse-leave handling see the pointer arrive
    // before the press.
    MouseMove(screen);
    MouseDown(screen, button);
    MouseUp(screen, button);
}

void Wheel(POINT screen, int delta)
{
    MessageLoop::Main().PostTask([delta, screen] { WindowManager::Get().WheelInput(delta, screen); });
}

void KeyDown(UINT key) { InjectKey(WM_KEYDOWN, key); }
void KeyUp(UINT key) { InjectKey(WM_KEYUP, key); }
void Char(UINT ch) { InjectKey(WM_CHAR, ch); }

void TypeText(std::string_view gbk)
{
    // Each byte becomes its own WM_CHAR, so a two-byte character arrives as two messages. The cast
    // keeps bytes from 0x80 up from turning into huge UINT values.
    for (char byte : gbk)
        Char(static_cast<unsigned char>(byte));
}

void Compose(std::u8string_view utf8)
{
    // The task owns a copy of the text, because the caller's view may be gone when it runs.
    MessageLoop::Main().PostTask([text = std::string(utf8.begin(), utf8.end())] { DeliverComposition(text); });
}

void CommitText(std::u8string_view utf8)
{
    MessageLoop::Main().PostTask([text = std::string(utf8.begin(), utf8.end())] { DeliverCommittedText(text); });
}

void AnswerDialog(std::string text, int id) { WindowManager::Get().AddDialogAnswer(std::move(text), id); }
void AnswerFileDialog(std::optional<std::string> name) { CFileDialog::ScriptAnswer(std::move(name)); }

void ClearDialogAnswers()
{
    WindowManager::Get().ClearDialogAnswers();
    CFileDialog::ClearScriptedAnswers();
}

std::optional<std::string> TipAt(POINT screen)
{
    const std::vector<CWnd*>& windows = WindowManager::Get().TopLevels();
    // The search runs from the top of the z-order down, so the uppermost of overlapping tips
    // answers.
    for (auto top = windows.rbegin(); top != windows.rend(); ++top) {
        const auto* tip = dynamic_cast<const CToolTipCtrl*>(*top);
        RECT rect;
        (*top)->GetWindowRect(&rect);
        if (tip && tip->IsWindowVisible() && rect.Contains(screen))
            return tip->ShownText();
    }
    return std::nullopt;
}

HCURSOR CurrentCursor() { return WindowManager::Get().Cursor(); }

VirtualClock& Clock()
{
    // The cast throws std::bad_cast when the loop runs on another kind of clock.
    return dynamic_cast<VirtualClock&>(MessageLoop::Main().GetClock());
}

void Pump()
{
    // Work that a handler posts is picked up too, so this returns only when nothing is ready.
    while (MessageLoop::Main().DispatchReady()) {
    }
}

bool DumpPng(const CWnd& topLevel, std::string_view path)
{
    // Painting first brings pending changes into the surface before it is written.
    WindowManager::Get().PaintAll();
    const Surface* surface = topLevel.GetSurface();
    if (!surface || surface->IsNull()) {
        Diag("DumpPng: window has no surface");
        return false;
    }
    return WritePng(path, *surface);
}

bool DumpScreenPng(std::string_view path)
{
    WindowManager::Get().PaintAll();
    return WritePng(path, ComposeScreen());
}

} // namespace platform::headless
