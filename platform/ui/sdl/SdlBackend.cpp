#include "platform/ui/sdl/SdlBackend.h"

#include "platform/gfx/Png.h"
#include "platform/sys/Diagnostics.h"
#include "platform/sys/Text.h"
#include "platform/ui/Compositor.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/sdl/SdlDisplayConnection.h"
#include "platform/ui/sdl/SdlTextInput.h"

#include <SDL.h>
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace platform::sdl {
namespace {

// SDL input that has no descriptor to wait on (it is read when events are pumped) is taken
// up at most this late: all input until a window is on a display whose connection the loop
// watches, and for a while after a key the input method's answers, which come over a
// connection of the input method's own.
constexpr int kInputPollMs = 10;
constexpr uint32_t kInputMethodAnswerMs = 1000;

// Win32 virtual-key numbers of the keys that are not letters or digits.
constexpr UINT VK_BACK = 0x08;
constexpr UINT VK_F1 = 0x70;
constexpr struct {
    SDL_Keycode sdl;
    UINT vk;
} kKeys[] = {
    {SDLK_BACKSPACE, VK_BACK}, {SDLK_TAB, 0x09},   {SDLK_RETURN, VK_RETURN}, {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_ESCAPE, VK_ESCAPE},  {SDLK_SPACE, VK_SPACE}, {SDLK_PAGEUP, 0x21},  {SDLK_PAGEDOWN, 0x22},
    {SDLK_END, 0x23},          {SDLK_HOME, 0x24},  {SDLK_LEFT, 0x25},        {SDLK_UP, 0x26},
    {SDLK_RIGHT, 0x27},        {SDLK_DOWN, 0x28},  {SDLK_INSERT, 0x2D},      {SDLK_DELETE, 0x2E},
    {SDLK_LSHIFT, 0x10},       {SDLK_RSHIFT, 0x10}, {SDLK_LCTRL, 0x11},      {SDLK_RCTRL, 0x11},
    {SDLK_LALT, 0x12},         {SDLK_RALT, 0x12},
};

UINT VirtualKey(SDL_Keycode key)
{
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<UINT>('A' + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<UINT>(key);
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return VK_F1 + static_cast<UINT>(key - SDLK_F1);
    for (const auto& k : kKeys)
        if (k.sdl == key)
            return k.vk;
    return 0;
}

constexpr struct {
    int idc;
    SDL_SystemCursor sdl;
} kCursors[] = {
    {IDC_ARROW, SDL_SYSTEM_CURSOR_ARROW},       {IDC_HAND, SDL_SYSTEM_CURSOR_HAND},
    {IDC_SIZEWE, SDL_SYSTEM_CURSOR_SIZEWE},     {IDC_SIZENS, SDL_SYSTEM_CURSOR_SIZENS},
    {IDC_SIZENWSE, SDL_SYSTEM_CURSOR_SIZENWSE}, {IDC_SIZENESW, SDL_SYSTEM_CURSOR_SIZENESW},
};

void InjectMouse(UINT message, POINT screen)
{
    MessageLoop::Main().PostTask([message, screen] { WindowManager::Get().MouseInput(message, screen); });
}

void InjectKey(UINT message, UINT key)
{
    MessageLoop::Main().PostTask([message, key] { WindowManager::Get().KeyInput(message, key); });
}

// The SDL windows of the desktop's top-level windows, kept in step with them at every turn
// of the loop, and SDL's events turned into the desktop's input.
class SdlBackend {
public:
    void Turn(bool dispatched);
    void OnPresented(std::function<void()> presented) { m_presented = std::move(presented); }
    uint32_t WindowId(const CWnd* wnd) const;
    bool DumpPng(const CWnd* wnd, std::string_view path) const;

private:
    struct Shown {
        SDL_Window* window = nullptr;
        RECT rect;
        std::string title;
        bool visible = false;
        bool minimized = false;
        bool topmost = false;
    };

    void SyncWindows(WindowManager& desktop);
    void Sync(CWnd* wnd, Shown& shown);
    void Present(const WindowManager& desktop, CWnd* wnd, const Shown& shown);
    void SyncCursor(const WindowManager& desktop);
    void HandleEvents(WindowManager& desktop);
    void HandleWindowEvent(WindowManager& desktop, const SDL_WindowEvent& event);
    CWnd* WindowOf(const WindowManager& desktop, uint32_t id) const;
    static POINT ScreenPoint(const WindowManager& desktop, CWnd* wnd, int x, int y);
    void WatchDisplay(SDL_Window* window);
    int InputWaitMs() const;

    std::map<CWnd*, Shown> m_windows;
    CWnd* m_raised = nullptr;
    HCURSOR m_cursor = nullptr;
    std::map<SDL_SystemCursor, SDL_Cursor*> m_sdlCursors;
    bool m_exposed = false;
    // The loop wakes when the display has something for SDL; 0 until a window connects.
    int m_displayWatch = 0;
    std::optional<uint32_t> m_lastKeyTicks;
    std::function<void()> m_presented;
};

SdlBackend& Backend()
{
    // Never destroyed, like the desktop it shows.
    static SdlBackend* const backend = new SdlBackend;
    return *backend;
}

void SdlBackend::Turn(bool dispatched)
{
    WindowManager& desktop = WindowManager::Get();
    SyncWindows(desktop);
    const bool exposed = std::exchange(m_exposed, false);
    if (dispatched || exposed) {
        for (const auto& [wnd, shown] : m_windows)
            if (shown.visible && !shown.minimized)
                Present(desktop, wnd, shown);
        if (m_presented)
            m_presented();
    }
    SyncCursor(desktop);
    HandleEvents(desktop);
    MessageLoop::Main().SetBackendMaxWait(InputWaitMs());
}

uint32_t SdlBackend::WindowId(const CWnd* wnd) const
{
    auto shown = m_windows.find(const_cast<CWnd*>(wnd));
    return shown == m_windows.end() ? 0 : SDL_GetWindowID(shown->second.window);
}

bool SdlBackend::DumpPng(const CWnd* wnd, std::string_view path) const
{
    auto shown = m_windows.find(const_cast<CWnd*>(wnd));
    SDL_Surface* source = shown == m_windows.end() ? nullptr : SDL_GetWindowSurface(shown->second.window);
    if (!source) {
        Diag("sdl: DumpPng: the window is not shown");
        return false;
    }
    Surface picture(source->w, source->h);
    if (SDL_LockSurface(source) != 0)
        return false;
    SDL_ConvertPixels(source->w, source->h, source->format->format, source->pixels, source->pitch,
                      SDL_PIXELFORMAT_ARGB8888, picture.Pixels().data(), source->w * 4);
    SDL_UnlockSurface(source);
    // The window has no alpha: what it shows is opaque.
    for (uint32_t& pixel : picture.Pixels())
        pixel |= 0xFF000000;
    return WritePng(path, picture);
}

void SdlBackend::SyncWindows(WindowManager& desktop)
{
    // Windows that are gone take their SDL windows with them, and so do popups that are
    // now composed into their owner's.
    for (auto shown = m_windows.begin(); shown != m_windows.end();) {
        const auto& tops = desktop.TopLevels();
        if (std::find(tops.begin(), tops.end(), shown->first) != tops.end() && !IsComposedIntoOwner(*shown->first)) {
            ++shown;
            continue;
        }
        SDL_DestroyWindow(shown->second.window);
        shown = m_windows.erase(shown);
    }
    for (CWnd* wnd : desktop.TopLevels()) {
        if (IsComposedIntoOwner(*wnd))
            continue;
        auto shown = m_windows.find(wnd);
        if (shown == m_windows.end()) {
            // A window gets its SDL window when it is first shown.
            if (!wnd->IsWindowVisible())
                continue;
            RECT rect;
            wnd->GetWindowRect(&rect);
            SDL_Window* window = SDL_CreateWindow("", rect.left, rect.top, std::max(1, rect.Width()), std::max(1, rect.Height()),
                                                  SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN);
            if (!window) {
                Diag("sdl: no window for %s: %s", Utf8FromGbk(wnd->GetWindowText()).c_str(), SDL_GetError());
                continue;
            }
            shown = m_windows.emplace(wnd, Shown{.window = window, .rect = rect, .title = {}}).first;
            WatchDisplay(window);
            if (CWnd* owner = wnd->GetOwner(); owner && m_windows.contains(owner))
                SDL_SetWindowModalFor(window, m_windows[owner].window);
            m_exposed = true;
        }
        Sync(wnd, shown->second);
    }
    CWnd* active = desktop.Active();
    if (active != m_raised && m_windows.contains(active) && m_windows[active].visible) {
        SDL_RaiseWindow(m_windows[active].window);
        // Without a window manager nothing else gives the raised window the keyboard.
        SDL_SetWindowInputFocus(m_windows[active].window);
        m_raised = active;
    }
}

void SdlBackend::Sync(CWnd* wnd, Shown& shown)
{
    RECT rect;
    wnd->GetWindowRect(&rect);
    if (rect != shown.rect) {
        if (rect.Width() != shown.rect.Width() || rect.Height() != shown.rect.Height()) {
            SDL_SetWindowSize(shown.window, std::max(1, rect.Width()), std::max(1, rect.Height()));
            m_exposed = true;
        }
        SDL_SetWindowPosition(shown.window, rect.left, rect.top);
        shown.rect = rect;
    }
    if (std::string title = Utf8FromGbk(wnd->GetWindowText()); title != shown.title) {
        SDL_SetWindowTitle(shown.window, title.c_str());
        shown.title = std::move(title);
    }
    if (const bool topmost = wnd->GetExStyle() & WS_EX_TOPMOST; topmost != shown.topmost) {
        SDL_SetWindowAlwaysOnTop(shown.window, topmost ? SDL_TRUE : SDL_FALSE);
        shown.topmost = topmost;
    }
    if (const bool visible = wnd->IsWindowVisible(); visible != shown.visible) {
        if (visible)
            SDL_ShowWindow(shown.window);
        else
            SDL_HideWindow(shown.window);
        shown.visible = visible;
        m_exposed = m_exposed || visible;
    }
    if (const bool minimized = wnd->IsIconic(); minimized != shown.minimized && shown.visible) {
        if (minimized)
            SDL_MinimizeWindow(shown.window);
        else
            SDL_RestoreWindow(shown.window);
        shown.minimized = minimized;
        m_exposed = m_exposed || !minimized;
    }
}

void SdlBackend::Present(const WindowManager& desktop, CWnd* wnd, const Shown& shown)
{
    SDL_Surface* target = SDL_GetWindowSurface(shown.window);
    if (!target)
        return;
    const Surface* picture = wnd->GetSurface();
    // Most of the time an ordinary window is shown alone, and its own pixels go to the
    // display as they are: a composed copy of the whole window would cost its size again in
    // memory and a pass over every pixel at each change.
    const bool alone = std::none_of(desktop.TopLevels().begin(), desktop.TopLevels().end(), [&](const CWnd* top) {
        return top != wnd && top->IsWindowVisible() && IsComposedIntoOwner(*top) && &ShownIn(*top) == wnd;
    });
    const bool asItIs = alone && picture && picture->Width() == target->w && picture->Height() == target->h &&
                        !wnd->WindowRgn() && !(wnd->GetExStyle() & WS_EX_LAYERED) &&
                        !SDL_ISPIXELFORMAT_ALPHA(target->format->format);
    std::optional<Surface> composed;
    if (!asItIs) {
        // The window with the popups composed into it, in z-order; a popup's part outside
        // its owner's window does not show.
        composed.emplace(target->w, target->h, PackArgb(255, 0, 0, 0));
        const POINT origin{shown.rect.left, shown.rect.top};
        for (const CWnd* top : desktop.TopLevels())
            if (top == wnd || (IsComposedIntoOwner(*top) && &ShownIn(*top) == wnd))
                ComposeWindow(*composed, origin, *top);
        picture = &*composed;
    }
    if (SDL_LockSurface(target) == 0) {
        SDL_ConvertPixels(target->w, target->h, SDL_PIXELFORMAT_ARGB8888, picture->Pixels().data(), picture->Width() * 4,
                          target->format->format, target->pixels, target->pitch);
        SDL_UnlockSurface(target);
    }
    SDL_UpdateWindowSurface(shown.window);
}

void SdlBackend::SyncCursor(const WindowManager& desktop)
{
    if (desktop.Cursor() == m_cursor)
        return;
    m_cursor = desktop.Cursor();
    // A cursor that is not one of the system's shows the arrow.
    SDL_SystemCursor shape = SDL_SYSTEM_CURSOR_ARROW;
    for (const auto& c : kCursors)
        if (LoadCursor(nullptr, c.idc) == m_cursor)
            shape = c.sdl;
    SDL_Cursor*& cursor = m_sdlCursors[shape];
    if (!cursor)
        cursor = SDL_CreateSystemCursor(shape);
    if (cursor)
        SDL_SetCursor(cursor);
}

CWnd* SdlBackend::WindowOf(const WindowManager& desktop, uint32_t id) const
{
    for (const auto& [wnd, shown] : m_windows)
        if (SDL_GetWindowID(shown.window) == id)
            return desktop.IsLive(wnd) ? wnd : nullptr;
    return nullptr;
}

POINT SdlBackend::ScreenPoint(const WindowManager& desktop, CWnd* wnd, int x, int y)
{
    // While a drag moves the window, an event's place is relative to where the window was
    // when the pointer moved, which may no longer be where it is now.
    if (desktop.IsMoveDragging()) {
        POINT screen;
        SDL_GetGlobalMouseState(&screen.x, &screen.y);
        return screen;
    }
    RECT rect;
    wnd->GetWindowRect(&rect);
    return {rect.left + x, rect.top + y};
}

void SdlBackend::WatchDisplay(SDL_Window* window)
{
    if (m_displayWatch)
        return;
    const int fd = DisplayConnectionFd(window);
    if (fd < 0)
        return;
    // Pumping SDL's events reads everything the connection has, so the watch is quiet again
    // until the display sends more.
    m_displayWatch = MessageLoop::Main().WatchFd(fd, true, false, [this](bool, bool) { HandleEvents(WindowManager::Get()); });
}

int SdlBackend::InputWaitMs() const
{
    if (!m_displayWatch)
        return kInputPollMs;
    if (m_lastKeyTicks && SDL_GetTicks() - *m_lastKeyTicks < kInputMethodAnswerMs)
        return kInputPollMs;
    return -1;
}

// One case per kind of event; a new kind of input is one more case here.
void SdlBackend::HandleEvents(WindowManager& desktop)
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP || event.type == SDL_TEXTEDITING)
            m_lastKeyTicks = SDL_GetTicks();
        if (HandleTextInputEvent(event))
            continue;
        switch (event.type) {
        case SDL_MOUSEMOTION:
            if (CWnd* wnd = WindowOf(desktop, event.motion.windowID))
                InjectMouse(WM_MOUSEMOVE, ScreenPoint(desktop, wnd, event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            CWnd* wnd = WindowOf(desktop, event.button.windowID);
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            if (!wnd || (event.button.button != SDL_BUTTON_LEFT && event.button.button != SDL_BUTTON_RIGHT))
                break;
            const bool left = event.button.button == SDL_BUTTON_LEFT;
            const UINT message = left ? (down ? WM_LBUTTONDOWN : WM_LBUTTONUP) : (down ? WM_RBUTTONDOWN : WM_RBUTTONUP);
            const POINT screen = ScreenPoint(desktop, wnd, event.button.x, event.button.y);
            // The platform's buttons act on the pointer's place, which a click may not have moved to yet.
            InjectMouse(WM_MOUSEMOVE, screen);
            InjectMouse(message, screen);
            break;
        }
        case SDL_MOUSEWHEEL:
            if (event.wheel.y != 0) {
                const int delta = event.wheel.y * WHEEL_DELTA *
                                  (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1);
                const POINT screen = WindowManager::Get().CursorPos();
                MessageLoop::Main().PostTask([delta, screen] { WindowManager::Get().WheelInput(delta, screen); });
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (const UINT vk = VirtualKey(event.key.keysym.sym)) {
                InjectKey(event.type == SDL_KEYDOWN ? WM_KEYDOWN : WM_KEYUP, vk);
                // Text input brings every character but the erasing one.
                if (event.type == SDL_KEYDOWN && vk == VK_BACK)
                    InjectKey(WM_CHAR, VK_BACK);
            }
            break;
        case SDL_TEXTINPUT:
            // As an input method delivers to the system's windows: one WM_CHAR per GBK byte.
            for (char byte : GbkFromUtf8(event.text.text))
                InjectKey(WM_CHAR, static_cast<unsigned char>(byte));
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(desktop, event.window);
            break;
        default:
            break;
        }
    }
}

void SdlBackend::HandleWindowEvent(WindowManager& desktop, const SDL_WindowEvent& event)
{
    CWnd* wnd = WindowOf(desktop, event.windowID);
    if (!wnd)
        return;
    switch (event.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        m_exposed = true;
        break;
    case SDL_WINDOWEVENT_LEAVE: {
        // The pointer went to where none of the windows is: the last window under it hears
        // of the leave. While a button is held the window keeps the pointer's moves anyway.
        POINT screen;
        if (SDL_GetGlobalMouseState(&screen.x, &screen.y) == 0)
            InjectMouse(WM_MOUSEMOVE, screen);
        break;
    }
    case SDL_WINDOWEVENT_CLOSE:
        wnd->PostMessage(WM_CLOSE);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        // The user brought the window forward; a late report of a focus that the desktop
        // has given elsewhere since is not an activation.
        if (SDL_GetKeyboardFocus() != SDL_GetWindowFromID(event.windowID))
            break;
        MessageLoop::Main().PostTask([wnd] {
            if (WindowManager::Get().IsLive(wnd))
                WindowManager::Get().Activate(wnd, WA_ACTIVE);
        });
        break;
    case SDL_WINDOWEVENT_RESTORED:
        // Restored from the task bar.
        MessageLoop::Main().PostTask([wnd] {
            if (WindowManager::Get().IsLive(wnd) && wnd->IsIconic())
                wnd->ShowWindow(SW_RESTORE);
        });
        break;
    default:
        break;
    }
}

} // namespace

bool Start(WindowManager& desktop)
{
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A click on an inactive window is also a click, as on the original platform.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    // Surfaces are copied to the window as they are; no GPU renderer is needed for that.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Diag("sdl: no display: %s", SDL_GetError());
        return false;
    }
    SDL_Rect screen;
    if (SDL_GetDisplayBounds(0, &screen) == 0) {
        desktop.SetSystemMetric(SM_CXSCREEN, screen.w);
        desktop.SetSystemMetric(SM_CYSCREEN, screen.h);
    }
    if (SDL_GetDisplayUsableBounds(0, &screen) == 0) {
        desktop.SetSystemMetric(SM_CXFULLSCREEN, screen.w);
        desktop.SetSystemMetric(SM_CYFULLSCREEN, screen.h);
    }
    SDL_StartTextInput();
    MessageLoop::Main().SetBackendTurn([](bool dispatched) { Backend().Turn(dispatched); }, kInputPollMs);
    return true;
}

uint32_t WindowId(const CWnd& topLevel)
{
    return Backend().WindowId(&topLevel);
}

bool DumpPng(const CWnd& topLevel, std::string_view path)
{
    return Backend().DumpPng(&topLevel, path);
}

void OnPresented(std::function<void()> presented)
{
    Backend().OnPresented(std::move(presented));
}

} // namespace platform::sdl
