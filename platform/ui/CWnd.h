#pragma once
// A window: a node of the window tree with its rectangle, styles, text and control id, and
// the window procedure that turns messages into the virtual handlers below. A top-level
// window owns the backing surface that it and all its children draw into; CPaintDC and
// CClientDC are the device contexts of a window.

#include "platform/gfx/Geometry.h"
#include "platform/gfx/Surface.h"
#include "platform/gfx/CDC.h"
#include "platform/ui/Message.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class CWnd;
}
using HWND = platform::CWnd*;

constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_MINIMIZE = 0x20000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr DWORD WS_MAXIMIZE = 0x01000000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_EX_TOPMOST = 0x00000008;
// The window lets the mouse through to what lies below it.
constexpr DWORD WS_EX_TRANSPARENT = 0x00000020;
// The window shows what UpdateLayeredWindow gave it, blended by its alpha, and nothing before that.
constexpr DWORD WS_EX_LAYERED = 0x00080000;

constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_MAXIMIZE = 3;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;

constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOREDRAW = 0x0008;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_FRAMECHANGED = 0x0020;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;
constexpr UINT SWP_DEFERERASE = 0x2000;

constexpr UINT RDW_INVALIDATE = 0x0001;
constexpr UINT RDW_ERASE = 0x0004;
constexpr UINT RDW_VALIDATE = 0x0008;
constexpr UINT RDW_ALLCHILDREN = 0x0080;
constexpr UINT RDW_UPDATENOW = 0x0100;
constexpr UINT RDW_FRAME = 0x0400;

constexpr WPARAM SIZE_RESTORED = 0;
constexpr WPARAM SIZE_MINIMIZED = 1;
constexpr WPARAM SIZE_MAXIMIZED = 2;

constexpr UINT WA_INACTIVE = 0;
constexpr UINT WA_ACTIVE = 1;
constexpr UINT WA_CLICKACTIVE = 2;

constexpr LRESULT HTTRANSPARENT = -1;
constexpr LRESULT HTCLIENT = 1;
constexpr LRESULT HTCAPTION = 2;

// How UpdateLayeredWindow lays the window's pixels over what is below it.
struct BLENDFUNCTION {
    uint8_t BlendOp = 0;
    uint8_t BlendFlags = 0;
    uint8_t SourceConstantAlpha = 255;
    uint8_t AlphaFormat = 0;
};
constexpr uint8_t AC_SRC_OVER = 0x00;
constexpr uint8_t AC_SRC_ALPHA = 0x01;
constexpr DWORD ULW_COLORKEY = 0x00000001;
constexpr DWORD ULW_ALPHA = 0x00000002;
constexpr DWORD ULW_OPAQUE = 0x00000004;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// What a window answers to WM_GETDLGCODE: the keys a dialog leaves to it.
constexpr LRESULT DLGC_WANTARROWS = 0x0001;
constexpr LRESULT DLGC_WANTTAB = 0x0002;
constexpr LRESULT DLGC_WANTALLKEYS = 0x0004;
constexpr LRESULT DLGC_WANTCHARS = 0x0080;

// The header of every WM_NOTIFY.
struct NMHDR {
    HWND hwndFrom = nullptr;
    UINT_PTR idFrom = 0;
    UINT code = 0;
};

constexpr UINT ODT_MENU = 1;
constexpr UINT ODT_BUTTON = 4;
constexpr UINT ODA_DRAWENTIRE = 0x0001;
constexpr UINT ODA_SELECT = 0x0002;
constexpr UINT ODS_SELECTED = 0x0001;
constexpr UINT ODS_GRAYED = 0x0002;
constexpr UINT ODS_DISABLED = 0x0004;
constexpr UINT ODS_CHECKED = 0x0008;
constexpr UINT ODS_FOCUS = 0x0010;

// What an owner-drawn control asks its owner to draw; hDC is where (the control's client area).
struct DRAWITEMSTRUCT {
    UINT CtlType = 0;
    UINT CtlID = 0;
    UINT itemID = 0;
    UINT itemAction = 0;
    UINT itemState = 0;
    HWND hwndItem = nullptr;
    CDC* hDC = nullptr;
    RECT rcItem;
    uintptr_t itemData = 0;
};

struct MINMAXINFO {
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
};

struct WINDOWPLACEMENT {
    UINT length = sizeof(WINDOWPLACEMENT);
    UINT flags = 0;
    UINT showCmd = 0;
    POINT ptMinPosition;
    POINT ptMaxPosition;
    RECT rcNormalPosition;
};

namespace platform {

class CWnd : public MessageTarget {
public:
    CWnd() = default;
    // Destroys the window (children first) when it still exists.
    ~CWnd() override;

    // Insertion places of SetWindowPos.
    static CWnd wndTop, wndBottom, wndTopMost, wndNoTopMost;

    // A child (WS_CHILD) lives in its parent's client area; any other window is top-level,
    // placed on the screen and owned by `parent`. Sends WM_CREATE (-1 from OnCreate fails
    // the creation), then WM_SIZE and WM_MOVE.
    BOOL CreateEx(DWORD exStyle, std::string_view text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0);
    BOOL Create(std::string_view text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0);
    // Sends WM_DESTROY to the window, then destroys its owned windows and children; the
    // main window's destruction ends the message loop.
    BOOL DestroyWindow();
    // Takes the place (id, text, styles, rectangle, z-order) of the parent's child `id`,
    // which is destroyed: the stand-in for attaching an object to a dialog's item.
    BOOL SubclassDlgItem(UINT id, CWnd* parent);

    HWND GetSafeHwnd() const { return m_created ? const_cast<CWnd*>(this) : nullptr; }
    bool IsCreated() const { return m_created; }

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // The window procedure: dispatches to the handlers; what they leave goes to DefWindowProc.
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    UINT_PTR SetTimer(UINT_PTR id, UINT ms);
    BOOL KillTimer(UINT_PTR id);

    // Client coordinates; no rectangle means the whole client area.
    void InvalidateRect(const RECT* rect, BOOL erase = TRUE);
    void Invalidate(BOOL erase = TRUE) { InvalidateRect(nullptr, erase); }
    void ValidateRect(const RECT* rect);
    // Paints what is invalid in this window and its children now.
    void UpdateWindow();
    // Children are always included (they share the parent's pixels); there is no frame.
    BOOL RedrawWindow(const RECT* rect = nullptr, const platform::Region* region = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    RECT GetUpdateRect() const { return m_update; }
    // For drawing outside a paint (the stand-in for GetDC and ReleaseDC).
    std::unique_ptr<CDC> GetDC();

    BOOL ShowWindow(int command);
    BOOL IsWindowVisible() const;
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void MoveWindow(const RECT& rect, BOOL repaint = TRUE);
    BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
    void BringWindowToTop();
    void CenterWindow(CWnd* alternateOwner = nullptr);
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const { return !(m_style & WS_DISABLED); }
    BOOL IsZoomed() const { return (m_style & WS_MAXIMIZE) != 0; }
    BOOL IsIconic() const { return (m_style & WS_MINIMIZE) != 0; }
    BOOL GetWindowPlacement(WINDOWPLACEMENT* placement) const;
    BOOL SetWindowPlacement(const WINDOWPLACEMENT* placement);

    void SetWindowText(std::string_view text);
    std::string GetWindowText() const { return m_text; }
    DWORD GetStyle() const { return m_style; }
    DWORD GetExStyle() const { return m_exStyle; }
    BOOL ModifyStyle(DWORD remove, DWORD add);
    BOOL ModifyStyleEx(DWORD remove, DWORD add);
    int GetDlgCtrlID() const { return static_cast<int>(m_id); }
    void SetDlgCtrlID(int id) { m_id = static_cast<UINT>(id); }
    CWnd* GetDlgItem(int id) const;
    // The window's own font (WM_SETFONT); null draws with the context's default. The font
    // stays the caller's.
    void SetFont(HFONT font, BOOL redraw = TRUE);
    HFONT GetFont() const { return m_font; }

    void GetClientRect(RECT* rect) const;
    // Screen coordinates.
    void GetWindowRect(RECT* rect) const;
    void ClientToScreen(POINT* point) const;
    void ClientToScreen(RECT* rect) const;
    void ScreenToClient(POINT* point) const;
    void ScreenToClient(RECT* rect) const;

    CWnd* GetParent() const;
    CWnd* GetOwner() const { return m_owner; }
    CWnd* GetTopLevelParent() const;
    const std::vector<CWnd*>& Children() const { return m_children; }
    bool IsDescendantOf(const CWnd* ancestor) const;

    CWnd* SetFocus();
    CWnd* SetCapture();
    CWnd* SetActiveWindow();

    // Shapes the window (window coordinates): only the region's pixels show, take drawing
    // and take the mouse. The window keeps a copy; nullptr makes it a rectangle again.
    // Answers non-zero on success.
    int SetWindowRgn(const platform::Region* region, BOOL redraw);
    const std::optional<platform::Region>& WindowRgn() const { return m_windowRgn; }
    // A layered top-level window (WS_EX_LAYERED) takes its picture from `source` at
    // `sourcePoint` (its logical coordinates), moved to `screen` and sized to `size` when
    // they are given. With ULW_ALPHA the pixels keep their (premultiplied) alpha, times the
    // blend's constant alpha; with ULW_OPAQUE they cover what is below. The window is not
    // painted after that: the picture stays until the next update. `destination` and the
    // colour key are not used.
    BOOL UpdateLayeredWindow(CDC* destination, const POINT* screen, const SIZE* size, const CDC* source,
                             const POINT* sourcePoint, COLORREF key, const BLENDFUNCTION* blend, DWORD flags);
    // Whether UpdateLayeredWindow has given the window a picture, and its constant alpha.
    bool HasLayeredPicture() const { return m_layeredPicture; }
    uint8_t LayeredAlpha() const { return m_layeredAlpha; }

    // The deepest visible, enabled window under the point that does not answer
    // HTTRANSPARENT, searching from this window down (a shaped window only inside its
    // region); nullptr when the point is outside.
    CWnd* ChildWindowFromPoint(POINT client);
    // The top-level window's backing surface (nullptr for a child).
    const Surface* GetSurface() const { return m_surface.get(); }
    // A filled background for the default erase (the class brush): dialogs have one.
    void SetBackgroundColor(std::optional<COLORREF> colour) { m_background = colour; }

    // Where the device contexts of this window draw: its top-level surface (an empty one
    // when the window does not exist), its client origin there, and its visible part: its
    // rectangle inside its ancestors', inside its and their window regions, less its
    // visible children when it has WS_CLIPCHILDREN and less the visible siblings above it
    // (or above an ancestor) that has WS_CLIPSIBLINGS. Paints and CClientDC alike.
    platform::Surface& DrawingSurface() const;
    POINT DrawingOrigin() const { return SurfaceOrigin(); }
    platform::Region VisibleRegion() const;
    // The part a paint may draw (surface coordinates): inside the paint pass what it
    // repaints; outside it what was invalid, which is then valid.
    platform::Region BeginPaint();

    // Owner drawing, for a control class that draws itself: its owner's OnDrawItem hands
    // the control this call by default. The default draws nothing.
    virtual void DrawItem(DRAWITEMSTRUCT* /*item*/) {}

    // Used by the window manager.
    bool PaintInvalid();
    void InvalidateTree(const RECT& client, bool erase);

protected:
    virtual int OnCreate() { return 0; }
    virtual void OnDestroy() {}
    // The last call for a destroyed window; an object that owns itself may delete itself here.
    virtual void PostNcDestroy() {}
    virtual void OnSize(UINT /*type*/, int /*cx*/, int /*cy*/) {}
    virtual void OnMove(int /*x*/, int /*y*/) {}
    // A drag is about to move the window to `rect` (screen coordinates), which it may change.
    virtual void OnMoving(UINT /*side*/, RECT* /*rect*/) {}
    virtual void OnClose() { DestroyWindow(); }
    virtual void OnShowWindow(BOOL /*show*/) {}
    virtual void OnGetMinMaxInfo(MINMAXINFO* /*info*/) {}
    // The default fills the class background; TRUE when the background is drawn.
    virtual BOOL OnEraseBkgnd(CDC* dc);
    // Paints through a CPaintDC of the window.
    virtual void OnPaint() {}
    virtual void OnTimer(UINT_PTR /*id*/) {}
    virtual void OnLButtonDown(UINT /*flags*/, POINT /*point*/) {}
    virtual void OnLButtonUp(UINT /*flags*/, POINT /*point*/) {}
    // Comes after the WM_LBUTTONDOWN of the same (second) press.
    virtual void OnLButtonDblClk(UINT /*flags*/, POINT /*point*/) {}
    virtual void OnRButtonDown(UINT /*flags*/, POINT /*point*/) {}
    virtual void OnRButtonUp(UINT /*flags*/, POINT /*point*/) {}
    virtual void OnMouseMove(UINT /*flags*/, POINT /*point*/) {}
    // The pointer in screen coordinates; FALSE hands the wheel to the parent.
    virtual BOOL OnMouseWheel(UINT /*flags*/, int16_t /*delta*/, POINT /*screen*/) { return FALSE; }
    virtual void OnMouseLeave() {}
    virtual void OnCaptureChanged(CWnd* /*newCapture*/) {}
    // The default asks the parent first, then shows the arrow.
    virtual BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    virtual LRESULT OnNcHitTest(POINT /*screen*/) { return HTCLIENT; }
    virtual void OnSetFocus(CWnd* /*oldWnd*/) {}
    virtual void OnKillFocus(CWnd* /*newWnd*/) {}
    virtual void OnActivate(UINT /*state*/, CWnd* /*other*/, BOOL /*minimized*/) {}
    virtual void OnEnable(BOOL /*enable*/) {}
    // The default hands the owner-drawn control its own DrawItem.
    virtual void OnDrawItem(int id, DRAWITEMSTRUCT* item);
    // Button clicks (BN_CLICKED in the high word, the id in the low word, the button in
    // lParam) and menu choices (lParam 0); TRUE when handled.
    virtual BOOL OnCommand(WPARAM /*wParam*/, LPARAM /*lParam*/) { return FALSE; }
    virtual void OnKeyDown(UINT /*key*/, UINT /*repeat*/, UINT /*flags*/) {}
    virtual void OnKeyUp(UINT /*key*/, UINT /*repeat*/, UINT /*flags*/) {}
    virtual void OnChar(UINT /*ch*/, UINT /*repeat*/, UINT /*flags*/) {}
    // Which keys (the key asked about is given) this window takes from the dialog around
    // it: DLGC_ values.
    virtual LRESULT OnGetDlgCode(UINT /*key*/) { return 0; }
    // A vertical scroll bar child's request (SB_ codes; the position for the thumb codes).
    virtual void OnVScroll(UINT /*code*/, UINT /*pos*/, CWnd* /*scrollBar*/) {}
    // A child's notification (lParam is its NMHDR); TRUE when handled, with `result` set.
    virtual BOOL OnNotify(WPARAM /*wParam*/, LPARAM /*lParam*/, LRESULT* /*result*/) { return FALSE; }

private:
    void ApplyRect(const RECT& rect, bool repaint);
    void SetVisible(bool visible);
    void Unlink();
    POINT SurfaceOrigin() const;
    RECT SurfaceClip() const;
    platform::Region SurfaceShape() const;
    platform::Region InvalidPart() const;
    void ClampToTrackSize(RECT& rect);

    bool m_created = false;
    bool m_destroying = false;
    std::string m_text;
    DWORD m_style = 0;
    DWORD m_exStyle = 0;
    UINT m_id = 0;
    // In the parent's client coordinates for a child, on the screen for a top-level window.
    RECT m_rect;
    RECT m_normalRect;
    CWnd* m_parent = nullptr;
    CWnd* m_owner = nullptr;
    // In z-order from the bottom, which is also the paint order.
    std::vector<CWnd*> m_children;
    RECT m_update;
    bool m_erase = false;
    std::unique_ptr<Surface> m_surface;
    std::optional<COLORREF> m_background;
    HFONT m_font = nullptr;
    bool m_painting = false;
    platform::Region m_paintClip;
    std::optional<platform::Region> m_windowRgn;
    bool m_layeredPicture = false;
    uint8_t m_layeredAlpha = 255;
};

} // namespace platform

using platform::CWnd;

// The Win32-like free functions over window handles; a handle that is not a live window
// is ignored, so a stale handle never reaches a destroyed object. Windows belong to the
// loop thread: another thread reaches them through MessageLoop::PostTask.
BOOL IsWindow(HWND wnd);
LRESULT SendMessage(HWND wnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
BOOL PostMessage(HWND wnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
HWND GetCapture();
BOOL ReleaseCapture();
HWND GetFocus();
HWND GetActiveWindow();
HWND GetForegroundWindow();
HWND WindowFromPoint(POINT screen);
BOOL UpdateLayeredWindow(HWND wnd, CDC* destination, const POINT* screen, const SIZE* size, const CDC* source,
                         const POINT* sourcePoint, COLORREF key, const BLENDFUNCTION* blend, DWORD flags);
int SetWindowRgn(HWND wnd, const platform::Region* region, BOOL redraw);
BOOL GetCursorPos(POINT* point);
// The application's main window: its destruction ends the message loop.
CWnd* AfxGetMainWnd();
void AfxSetMainWnd(CWnd* wnd);

// The device context of a paint (the stand-in for BeginPaint and EndPaint).
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* wnd);
};

// The device context of a window's client area outside a paint.
class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* wnd);
};
