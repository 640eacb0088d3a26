#pragma once
// The desktop that every window lives on: the live windows, the z-order of the top-level
// windows, activation, focus, capture, the cursor, mouse-leave tracking, the screen, and
// the routing of mouse and keyboard input to windows. Paints run from the message loop
// when nothing is posted, before timers, as on the original platform.
//
// Owned popups (notices, menus, tooltips, drop lists, movie windows) are top-level windows
// like any other, kept above their owner in the z-order. The mouse goes to the topmost
// window under it that takes it: a shaped window (SetWindowRgn) only inside its region, a
// window answering HTTRANSPARENT to WM_NCHITTEST or a top-level with WS_EX_TRANSPARENT
// never, so the window below gets it. What the screen shows is the Compositor's.

#include "platform/ui/CWnd.h"

#include <set>
#include <string>
#include <vector>

struct HCURSOR__;
using HCURSOR = const HCURSOR__*;
constexpr int IDC_ARROW = 32512;
constexpr int IDC_SIZENWSE = 32642;
constexpr int IDC_SIZENESW = 32643;
constexpr int IDC_SIZEWE = 32644;
constexpr int IDC_SIZENS = 32645;
constexpr int IDC_HAND = 32649;

constexpr DWORD TME_LEAVE = 0x00000002;
constexpr DWORD TME_CANCEL = 0x80000000;
struct TRACKMOUSEEVENT {
    DWORD cbSize = sizeof(TRACKMOUSEEVENT);
    DWORD dwFlags = 0;
    HWND hwndTrack = nullptr;
    DWORD dwHoverTime = 0;
};

constexpr int VK_LBUTTON = 0x01;
constexpr int VK_RBUTTON = 0x02;
constexpr int VK_BACK = 0x08;
constexpr int VK_TAB = 0x09;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_SPACE = 0x20;
constexpr int VK_PRIOR = 0x21;
constexpr int VK_NEXT = 0x22;
constexpr int VK_END = 0x23;
constexpr int VK_HOME = 0x24;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;
constexpr int VK_DELETE = 0x2E;
constexpr int VK_F4 = 0x73;

constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CXBORDER = 5;
constexpr int SM_CYBORDER = 6;
constexpr int SM_CXFULLSCREEN = 16;
constexpr int SM_CYFULLSCREEN = 17;
constexpr int SM_CXFRAME = 32;
constexpr int SM_CYFRAME = 33;
constexpr int SM_CXDOUBLECLK = 36;
constexpr int SM_CYDOUBLECLK = 37;

// The id is one of the IDC_ values; the instance must be null (system cursors only).
HCURSOR LoadCursor(HINSTANCE instance, int id);
HCURSOR SetCursor(HCURSOR cursor);
BOOL TrackMouseEvent(TRACKMOUSEEVENT* track);
// Negative while the key (VK_LBUTTON, VK_RBUTTON, VK_SHIFT, VK_CONTROL) is down.
int16_t GetKeyState(int key);
int GetSystemMetrics(int index);
UINT GetDoubleClickTime();

namespace platform {

class CDialog;

class WindowManager {
public:
    static WindowManager& Get();

    bool IsLive(const CWnd* wnd) const { return wnd && m_live.contains(wnd); }
    void Register(CWnd* wnd);
    // The window is going: every link to it is dropped without messages.
    void Unregister(CWnd* wnd);
    // Top-level windows from the bottom of the z-order up; topmost ones always last.
    const std::vector<CWnd*>& TopLevels() const { return m_topLevels; }
    void BringToTop(CWnd* topLevel);
    void SendToBottom(CWnd* topLevel);
    // A shown window that is hidden or disabled loses focus, capture and activation.
    void Withdraw(CWnd* wnd);

    CWnd* Active() const { return m_active; }
    void Activate(CWnd* topLevel, UINT how);
    CWnd* Focus() const { return m_focus; }
    CWnd* SetFocus(CWnd* wnd);
    CWnd* Capture() const { return m_capture; }
    CWnd* SetCapture(CWnd* wnd);
    void ReleaseCapture();
    CWnd* MainWnd() const { return m_main; }
    void SetMainWnd(CWnd* wnd) { m_main = wnd; }

    CWnd* WindowFromPoint(POINT screen) const;
    POINT CursorPos() const { return m_cursorPos; }
    HCURSOR Cursor() const { return m_cursor; }
    HCURSOR SetCursor(HCURSOR cursor);
    void TrackLeave(CWnd* wnd, bool cancel);
    bool KeyIsDown(int key) const;
    // While a menu is tracked every key goes to its window, whatever has the focus.
    void GrabKeyboard(CWnd* wnd) { m_keyboardGrab = wnd; }
    // The replacement for a caption drag: later mouse moves move the window until release.
    void BeginMoveDrag(CWnd* topLevel);
    // While a drag moves a window, the backend reports the pointer where the screen has it,
    // not where the moving window last was.
    bool IsMoveDragging() const { return m_moving != nullptr; }

    int SystemMetric(int index) const;
    void SetSystemMetric(int index, int value);

    // Input as the backend delivers it: screen coordinates, virtual-key codes, characters.
    // Mouse messages carry the buttons, Shift and Ctrl in wParam (MK_ flags). A press goes to
    // the window under the pointer: one that answers HTCAPTION to WM_NCHITTEST gets
    // WM_NCLBUTTONDOWN instead (its default starts the drag that moves the window). A second
    // press soon after at the same place arrives as WM_LBUTTONDOWN followed by
    // WM_LBUTTONDBLCLK, so a window that handles only presses still sees every click.
    void MouseInput(UINT message, POINT screen);
    // A turn of the wheel (in WHEEL_DELTA steps) for the window under the pointer.
    void WheelInput(int delta, POINT screen);
    void KeyInput(UINT message, UINT key);

    // Scripted answers: when a dialog whose text (or a child's text) contains `text`
    // is shown, the command `id` is posted to it, as if its button had been pressed.
    void AddDialogAnswer(std::string text, int id);
    void ClearDialogAnswers() { m_answers.clear(); }
    bool HasAnswerFor(std::string_view text) const;
    void DialogShown(CDialog& dialog);

    // Paints what is invalid in every shown top-level window; false when nothing was.
    bool PaintAll();

private:
    WindowManager();
    void PlaceTopLevel(CWnd* topLevel, bool top);

    struct Answer {
        std::string text;
        int id = 0;
    };

    std::set<const CWnd*> m_live;
    std::vector<CWnd*> m_topLevels;
    CWnd* m_active = nullptr;
    CWnd* m_focus = nullptr;
    CWnd* m_capture = nullptr;
    CWnd* m_main = nullptr;
    CWnd* m_tracking = nullptr;
    CWnd* m_moving = nullptr;
    CWnd* m_keyboardGrab = nullptr;
    POINT m_moveFrom;
    CWnd* m_lastClick = nullptr;
    int64_t m_lastClickTime = 0;
    POINT m_lastClickPos;
    POINT m_cursorPos;
    HCURSOR m_cursor = nullptr;
    bool m_left = false;
    bool m_right = false;
    bool m_shift = false;
    bool m_control = false;
    std::vector<std::pair<int, int>> m_metrics;
    std::vector<Answer> m_answers;
};

} // namespace platform
