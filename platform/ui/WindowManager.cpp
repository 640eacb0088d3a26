/*
 * Keeps the state of a desktop of windows and turns raw input into window messages. MouseInput,
 * WheelInput and KeyInput record the pointer, button and modifier state, pick a target from the
 * capture, the focus or the z-order, and send to it. Activation, focus and z-order feed one
 * another: SetFocus may activate a window, and Activate raises it and may set the focus. Handlers
 * run inside these sends and may destroy windows or change the same state, which is why members
 * are often set before a send and tested again after it.
 */
#include "platform/ui/WindowManager.h"

#include "platform/sys/Diagnostics.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/UiBackend.h"
#include "platform/ui/sdl/SdlBackend.h"

#include <algorithm>
#include <cstdlib>

struct HCURSOR__ {
    int id = 0;
};

namespace platform {
namespace {

constexpr UINT kDoubleClickMs = 500;

// LoadCursor hands out pointers into this table, so a cursor handle stays valid for the whole run
// and nobody frees it.
constexpr HCURSOR__ kCursors[] = {{IDC_ARROW}, {IDC_SIZENWSE}, {IDC_SIZENESW}, {IDC_SIZEWE}, {IDC_SIZENS}, {IDC_HAND}};

bool IsButtonDown(UINT message)
{
    return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN;
}

// Every text of a dialog: its own and its children's (the message of a box is a child).
bool DialogShows(const CWnd& wnd, std::string_view text)
{
    if (wnd.GetWindowText().find(text) != std::string::npos)
        return true;
    return std::any_of(wnd.Children().begin(), wnd.Children().end(),
                       [&](const CWnd* child) { return DialogShows(*child, text); });
}

// The nearest dialog among the window and its parents (a child dialog too).
CDialog* DialogAround(CWnd* wnd)
{
    // The climb goes on only from WS_CHILD windows, so it ends at the top-level window and does
    // not pass on to whatever owns that.
    for (; wnd; wnd = wnd->GetStyle() & WS_CHILD ? wnd->GetParent() : nullptr)
        if (auto* dialog = dynamic_cast<CDialog*>(wnd))
            return dialog;
    return nullptr;
}

} // namespace

WindowManager& WindowManager::Get()
{
    // Never destroyed, like the loop: windows with static storage unregister at exit.
    static WindowManager* const manager = [] {
        auto* desktop = new WindowManager;
        // The static is still being initialized here, so the backend gets the desktop as an
        // argument; calling Get from inside Start would re-enter that initialization.
        if (SelectedUiBackend() == UiBackend::Sdl)
            sdl::Start(*desktop);
        return desktop;
    }();
    return *manager;
}

WindowManager::WindowManager()
{
    m_metrics = {{SM_CXSCREEN, 1024}, {SM_CYSCREEN, 768}, {SM_CYCAPTION, 19}, {SM_CXBORDER, 1}, {SM_CYBORDER, 1},
                 {SM_CXFRAME, 4},     {SM_CYFRAME, 4},    {SM_CXDOUBLECLK, 4}, {SM_CYDOUBLECLK, 4}};
    m_cursor = LoadCursor(nullptr, IDC_ARROW);
    MessageLoop::Main().SetPaintHandler([this] { return PaintAll(); });
}

void WindowManager::Register(CWnd* wnd)
{
    // This only marks the window as live; a top-level window enters the z-order through BringToTop
    // or SendToBottom.
    m_live.insert(wnd);
}

void WindowManager::Unregister(CWnd* wnd)
{
    // The window leaves the live set and the z-order first, so the search for a successor below
    // cannot find it again.
    m_live.erase(wnd);
    std::erase(m_topLevels, wnd);
    for (CWnd** link : {&m_focus, &m_capture, &m_tracking, &m_moving, &m_lastClick, &m_keyboardGrab})
        if (*link == wnd)
            *link = nullptr;
    if (m_main == wnd)
        m_main = nullptr;
    if (m_active == wnd) {
        // With m_active cleared, Activate sees no old window and sends no WM_ACTIVATE to the one
        // that is going.
        m_active = nullptr;
        // As on the original platform, activation passes to the owner, else to the top window.
        CWnd* owner = wnd->GetOwner();
        CWnd* next = IsLive(owner) && owner->IsWindowVisible() ? owner : nullptr;
        for (auto top = m_topLevels.rbegin(); !next && top != m_topLevels.rend(); ++top)
            if ((*top)->IsWindowVisible() && (*top)->IsWindowEnabled() && !(*top)->IsIconic())
                next = *top;
        Activate(next, WA_ACTIVE);
    }
}

// The list runs from bottom to top, with the topmost windows as one block at the end; band is
// where that block starts. With [A, B, T] and only T topmost, raising A gives [B, A, T], and so
// does lowering B. The erase comes before the search because it invalidates iterators.
void WindowManager::PlaceTopLevel(CWnd* topLevel, bool top)
{
    std::erase(m_topLevels, topLevel);
    const bool topmost = topLevel->GetExStyle() & WS_EX_TOPMOST;
    auto band = std::find_if(m_topLevels.begin(), m_topLevels.end(),
                             [](const CWnd* wnd) { return wnd->GetExStyle() & WS_EX_TOPMOST; });
    if (top)
        m_topLevels.insert(topmost ? m_topLevels.end() : band, topLevel);
    else
        m_topLevels.insert(topmost ? band : m_topLevels.begin(), topLevel);
}

void WindowManager::BringToTop(CWnd* topLevel)
{
    PlaceTopLevel(topLevel, true);
    // Owned windows stay above their owner.
    const std::vector<CWnd*> windows = m_topLevels;
    // Each nested call reorders m_topLevels, so the loop walks a copy. Going from the bottom up
    // keeps the owned windows in their order among themselves.
    for (CWnd* wnd : windows)
        if (wnd->GetOwner() == topLevel)
            BringToTop(wnd);
}

void WindowManager::SendToBottom(CWnd* topLevel)
{
    PlaceTopLevel(topLevel, false);
}

void WindowManager::Withdraw(CWnd* wnd)
{
    if (m_focus && m_focus->IsDescendantOf(wnd))
        SetFocus(nullptr);
    if (m_capture && m_capture->IsDescendantOf(wnd))
        ReleaseCapture();
    // A window that is merely disabled stays active here; only a hidden or iconic one gives up
    // activation.
    if (m_active == wnd && (!wnd->IsWindowVisible() || wnd->IsIconic())) {
        CWnd* owner = wnd->GetOwner();
        m_active = nullptr;
        wnd->SendMessage(WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), 0);
        // The owner is tested after the send, because the handler of WM_ACTIVATE may have
        // destroyed it.
        if (IsLive(owner) && owner->IsWindowVisible() && owner->IsWindowEnabled())
            Activate(owner, WA_ACTIVE);
    }
}

void WindowManager::Activate(CWnd* topLevel, UINT how)
{
    if (!IsLive(topLevel) || topLevel == m_active || !topLevel->IsWindowEnabled())
        return;
    CWnd* old = m_active;
    // The member changes before any message goes out, so handlers that ask for the active window
    // already see the new one.
    m_active = topLevel;
    BringToTop(topLevel);
    if (IsLive(old))
        old->SendMessage(WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(topLevel));
    // The old window's handler may have activated another window or destroyed this one; Unregister
    // then has changed m_active, and going on would announce a stale activation.
    if (m_active != topLevel)
        return;
    topLevel->SendMessage(WM_ACTIVATE, MAKEWPARAM(how, topLevel->IsIconic()),
                          reinterpret_cast<LPARAM>(IsLive(old) ? old : nullptr));
    // A WM_ACTIVATE handler may already have put the focus on a child, and that choice is kept.
    if (m_active == topLevel && !(m_focus && m_focus->IsDescendantOf(topLevel)))
        SetFocus(topLevel);
}

// Returns the window that had the focus before. Null can mean that there was none or that the
// request was refused because the window is dead or disabled.
CWnd* WindowManager::SetFocus(CWnd* wnd)
{
    CWnd* old = m_focus;
    if (wnd == old)
        return old;
    if (wnd && (!IsLive(wnd) || !wnd->IsWindowEnabled()))
        return nullptr;
    if (wnd && wnd->GetTopLevelParent() != m_active) {
        Activate(wnd->GetTopLevelParent(), WA_ACTIVE);
        // Activate may have moved the focus, often to the top-level window itself, so the window
        // that must get WM_KILLFOCUS is read again.
        old = m_focus;
        if (wnd == old)
            return old;
    }
    m_focus = wnd;
    if (IsLive(old))
        old->SendMessage(WM_KILLFOCUS, reinterpret_cast<WPARAM>(wnd));
    // If the WM_KILLFOCUS handler moved the focus elsewhere, this window no longer has it and must
    // not be told that it does.
    if (wnd && m_focus == wnd)
        wnd->SendMessage(WM_SETFOCUS, reinterpret_cast<WPARAM>(IsLive(old) ? old : nullptr));
    return old;
}

CWnd* WindowManager::SetCapture(CWnd* wnd)
{
    CWnd* old = m_capture;
    // A null or dead window leaves the present capture alone; only ReleaseCapture gives it up
    // without a successor.
    if (!IsLive(wnd))
        return old;
    m_capture = wnd;
    if (IsLive(old) && old != wnd)
        old->SendMessage(WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(wnd));
    return old;
}

void WindowManager::ReleaseCapture()
{
    CWnd* old = m_capture;
    // Cleared before the send, so the handler sees no capture and may take a new one that lasts.
    m_capture = nullptr;
    if (IsLive(old))
        old->SendMessage(WM_CAPTURECHANGED, 0, 0);
}

CWnd* WindowManager::WindowFromPoint(POINT screen) const
{
    const std::vector<CWnd*> windows = m_topLevels;
    for (auto top = windows.rbegin(); top != windows.rend(); ++top) {
        CWnd* wnd = *top;
        RECT rect;
        wnd->GetWindowRect(&rect);
        if (!wnd->IsWindowVisible() || wnd->IsIconic() || wnd->GetExStyle() & WS_EX_TRANSPARENT || !rect.Contains(screen))
            continue;
        // A disabled window (the owner of a modal dialog) takes the click and does nothing.
        if (!wnd->IsWindowEnabled())
            return nullptr;
        // When no part of the window takes the point, the search goes on to the window below.
        if (CWnd* hit = wnd->ChildWindowFromPoint({screen.x - rect.left, screen.y - rect.top}))
            return hit;
    }
    return nullptr;
}

HCURSOR WindowManager::SetCursor(HCURSOR cursor)
{
    HCURSOR old = m_cursor;
    m_cursor = cursor;
    return old;
}

void WindowManager::TrackLeave(CWnd* wnd, bool cancel)
{
    if (cancel) {
        if (m_tracking == wnd)
            m_tracking = nullptr;
        return;
    }
    if (!IsLive(wnd))
        return;
    // The pointer is already elsewhere, so no later move would count as leaving; the message is
    // posted at once instead.
    if (WindowFromPoint(m_cursorPos) != wnd) {
        wnd->PostMessage(WM_MOUSELEAVE);
        return;
    }
    m_tracking = wnd;
}

void WindowManager::BeginMoveDrag(CWnd* topLevel)
{
    // The left button must be down because its release, seen by MouseInput, is what ends the drag.
    if (IsLive(topLevel) && m_left && !topLevel->IsZoomed()) {
        m_moving = topLevel;
        m_moveFrom = m_cursorPos;
    }
}

bool WindowManager::KeyIsDown(int key) const
{
    switch (key) {
    case VK_LBUTTON:
        return m_left;
    case VK_RBUTTON:
        return m_right;
    case VK_SHIFT:
        return m_shift;
    case VK_CONTROL:
        return m_control;
    default:
        return false;
    }
}

int WindowManager::SystemMetric(int index) const
{
    for (const auto& [metric, value] : m_metrics)
        if (metric == index)
            return value;
    return 0;
}

void WindowManager::SetSystemMetric(int index, int value)
{
    for (auto& [metric, old] : m_metrics)
        if (metric == index) {
            old = value;
            return;
        }
    // An index without an entry is added, which is how SM_CXFULLSCREEN, absent from the
    // constructor's list, can get a value; until then SystemMetric gives 0.
    m_metrics.emplace_back(index, value);
}

void WindowManager::MouseInput(UINT message, POINT screen)
{
    m_cursorPos = screen;
    // The buttons are recorded before the drag branch returns, so GetKeyState stays right even for
    // a release that no window receives.
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP)
        m_left = message == WM_LBUTTONDOWN;
    if (message == WM_RBUTTONDOWN || message == WM_RBUTTONUP)
        m_right = message == WM_RBUTTONDOWN;
    if (m_moving) {
        RECT rect;
        m_moving->GetWindowRect(&rect);
        // The shift is counted from the last event, not from the start of the drag: a pointer
        // going from (100, 100) to (110, 95) moves the window by 10 and -5.
        rect = rect.Offset(screen.x - m_moveFrom.x, screen.y - m_moveFrom.y);
        m_moveFrom = screen;
        // The window may change the proposed place, as a frame keeps itself on the screen.
        m_moving->SendMessage(WM_MOVING, 0, reinterpret_cast<LPARAM>(&rect));
        // If the WM_MOVING handler destroyed the window, Unregister has set m_moving to null and
        // the move is skipped.
        if (IsLive(m_moving))
            m_moving->SetWindowPos(nullptr, rect.left, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        if (message == WM_LBUTTONUP || !m_left)
            m_moving = nullptr;
        return;
    }
    CWnd* under = WindowFromPoint(screen);
    if (m_tracking && m_tracking != under) {
        CWnd* left = m_tracking;
        // Tracking ends with one WM_MOUSELEAVE; the window has to ask again through
        // TrackMouseEvent.
        m_tracking = nullptr;
        left->PostMessage(WM_MOUSELEAVE);
    }
    CWnd* target = m_capture ? m_capture : under;
    if (!target)
        return;
    // While a window holds the capture, activation, WM_SETCURSOR and the caption test are all
    // skipped and it simply gets the mouse message.
    if (!m_capture && IsButtonDown(message))
        Activate(target->GetTopLevelParent(), WA_CLICKACTIVE);
    if (!m_capture && message == WM_MOUSEMOVE)
        target->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    // These are screen coordinates for the hit test and the caption press; the ordinary messages
    // below carry client coordinates.
    const LPARAM at = MAKELPARAM(screen.x, screen.y);
    if (!m_capture && message == WM_LBUTTONDOWN && IsLive(target) && target->SendMessage(WM_NCHITTEST, 0, at) == HTCAPTION) {
        target->SendMessage(WM_NCLBUTTONDOWN, static_cast<WPARAM>(HTCAPTION), at);
        return;
    }
    bool twice = false;
    if (message == WM_LBUTTONDOWN) {
        const int64_t now = MessageLoop::Main().GetClock().Now();
        // With the default metric of 4 the second press may lie up to 2 pixels away on each axis.
        // After a press at x 50, one at x 52 within 500 ms makes a double click, one at x 53 does
        // not.
        twice = target == m_lastClick && now - m_lastClickTime <= kDoubleClickMs &&
                std::abs(screen.x - m_lastClickPos.x) <= SystemMetric(SM_CXDOUBLECLK) / 2 &&
                std::abs(screen.y - m_lastClickPos.y) <= SystemMetric(SM_CYDOUBLECLK) / 2;
        // A finished pair is forgotten, so a quick third press starts a new pair instead of making
        // a second double click.
        m_lastClick = twice ? nullptr : target;
        m_lastClickTime = now;
        m_lastClickPos = screen;
    }
    const WPARAM keys = (m_left ? MK_LBUTTON : 0) | (m_right ? MK_RBUTTON : 0) | (m_shift ? MK_SHIFT : 0) |
                        (m_control ? MK_CONTROL : 0);
    // A single press passes through once and stops at WM_NULL. Before the second message the
    // target is tested and its client point worked out again, since the first may have destroyed
    // or moved it.
    for (UINT each : {message, twice ? WM_LBUTTONDBLCLK : WM_NULL}) {
        if (each == WM_NULL || !IsLive(target))
            return;
        POINT client = screen;
        target->ScreenToClient(&client);
        target->SendMessage(each, keys, MAKELPARAM(client.x, client.y));
    }
}

void WindowManager::WheelInput(int delta, POINT screen)
{
    m_cursorPos = screen;
    CWnd* target = m_capture ? m_capture : WindowFromPoint(screen);
    if (!target)
        return;
    const WPARAM keys = (m_left ? MK_LBUTTON : 0) | (m_right ? MK_RBUTTON : 0) | (m_shift ? MK_SHIFT : 0) |
                        (m_control ? MK_CONTROL : 0);
    // The casts keep the sign of the turn in the high word: -120 is stored as 0xFF88. Unlike in
    // MouseInput, the position stays in screen coordinates.
    target->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(WORD(keys), WORD(int16_t(delta))), MAKELPARAM(screen.x, screen.y));
}

void WindowManager::KeyInput(UINT message, UINT key)
{
    // WM_CHAR carries a character, whose value may equal VK_SHIFT or VK_CONTROL, so it must not
    // touch the modifier state.
    if ((key == VK_SHIFT || key == VK_CONTROL) && message != WM_CHAR)
        (key == VK_SHIFT ? m_shift : m_control) = message == WM_KEYDOWN;
    if (m_keyboardGrab) {
        m_keyboardGrab->SendMessage(message, key, 1);
        return;
    }
    CWnd* target = m_focus ? m_focus : m_active;
    if (!target)
        return;
    // Enter, Esc and Tab belong to the dialog around the focus unless the focused window
    // wants every key itself.
    CDialog* dialog = DialogAround(target);
    const bool dialogKey = key == VK_RETURN || key == VK_ESCAPE || key == VK_TAB;
    // The character that follows a dialog key is swallowed too, so the dialog acts once, on the
    // key press. The release still goes to the focused window.
    if (dialog && dialogKey && message != WM_KEYUP && !(target->SendMessage(WM_GETDLGCODE, key) & DLGC_WANTALLKEYS)) {
        if (message == WM_KEYDOWN)
            dialog->DialogKey(key, m_shift);
        return;
    }
    target->SendMessage(message, key, 1);
}

void WindowManager::AddDialogAnswer(std::string text, int id)
{
    m_answers.push_back({std::move(text), id});
}

bool WindowManager::HasAnswerFor(std::string_view text) const
{
    return std::any_of(m_answers.begin(), m_answers.end(),
                       [&](const Answer& answer) { return text.find(answer.text) != std::string_view::npos; });
}

void WindowManager::DialogShown(CDialog& dialog)
{
    // The first match in the order of adding wins, and it stays in the list for later dialogs. The
    // command is posted, so it is not handled inside this call.
    for (const Answer& answer : m_answers)
        if (DialogShows(dialog, answer.text)) {
            dialog.PostMessage(WM_COMMAND, MAKEWPARAM(answer.id, 0), reinterpret_cast<LPARAM>(dialog.GetDlgItem(answer.id)));
            return;
        }
}

bool WindowManager::PaintAll()
{
    bool painted = false;
    const std::vector<CWnd*> windows = m_topLevels;
    // PaintInvalid stands before the || so that it runs for the remaining windows even after one
    // has painted. The copy keeps the loop valid if painting changes the z-order.
    for (CWnd* wnd : windows)
        if (IsLive(wnd))
            painted = wnd->PaintInvalid() || painted;
    return painted;
}

} // namespace platform

HCURSOR LoadCursor(HINSTANCE instance, int id)
{
    for (const HCURSOR__& cursor : platform::kCursors)
        if (!instance && cursor.id == id)
            return &cursor;
    platform::Diag("LoadCursor: no cursor %d", id);
    return nullptr;
}

HCURSOR SetCursor(HCURSOR cursor) { return platform::WindowManager::Get().SetCursor(cursor); }

BOOL TrackMouseEvent(TRACKMOUSEEVENT* track)
{
    if (!track || !(track->dwFlags & TME_LEAVE))
        return FALSE;
    platform::WindowManager::Get().TrackLeave(track->hwndTrack, track->dwFlags & TME_CANCEL);
    return TRUE;
}

// -128 has the high bit set, so both a test for a negative value and a mask with 0x8000 report the
// key as down.
int16_t GetKeyState(int key) { return platform::WindowManager::Get().KeyIsDown(key) ? int16_t(-128) : int16_t(0); }
int GetSystemMetrics(int index) { return platform::WindowManager::Get().SystemMetric(index); }
UINT GetDoubleClickTime() { return platform::kDoubleClickMs; }
