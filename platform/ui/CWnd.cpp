/*
 * Implements windows as plain objects that need no native handle: a top-level window owns a
 * Surface, and its descendants draw into that same surface at offsets added up from their
 * rectangles. Messages go through SendMessage to OnMessage, which unpacks the parameters and calls
 * the On... handlers. InvalidateRect gathers a dirty rectangle per window, and PaintInvalid later
 * turns it into a clip and sends the erase and paint messages, parents before children.
 * WindowManager knows which windows are live and looks after top-level order, activation, focus
 * and capture, while MessageLoop takes posted messages and timers. Handlers may destroy windows,
 * so m_created or IsLive is tested again after many of the calls that run them.
 */
#include "platform/ui/CWnd.h"

#include "platform/sys/Diagnostics.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/WindowManager.h"

#include <algorithm>

namespace platform {
namespace {

// Smallest rectangle around both. An empty one counts as nothing, so {} and {10,10,20,20} give
// {10,10,20,20} and not {0,0,20,20}.
RECT Union(const RECT& a, const RECT& b)
{
    if (a.IsEmpty())
        return b;
    if (b.IsEmpty())
        return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

RECT SizedRect(POINT at, SIZE size) { return {at.x, at.y, at.x + size.cx, at.y + size.cy}; }

// Window sizes may come from skin values; a surface never grows past this side.
constexpr int32_t kMaxSurfaceSide = 8192;

// Only the surface is limited: the window keeps its full rectangle, and SurfaceClip later cuts
// drawing to the surface. A negative width or height gives a side of 0.
std::unique_ptr<Surface> SurfaceFor(const RECT& rect)
{
    if (rect.Width() > kMaxSurfaceSide || rect.Height() > kMaxSurfaceSide)
        Diag("CWnd: window of %d x %d drawn only up to %d pixels a side", rect.Width(), rect.Height(), kMaxSurfaceSide);
    return std::make_unique<Surface>(std::clamp(rect.Width(), 0, kMaxSurfaceSide), std::clamp(rect.Height(), 0, kMaxSurfaceSide));
}

// Turns a window pointer carried in a message parameter back into a window, or into null when the
// manager does not hold it as live, so handlers never receive a stale pointer from here.
CWnd* LiveOrNull(LPARAM handle)
{
    CWnd* wnd = reinterpret_cast<CWnd*>(handle);
    return WindowManager::Get().IsLive(wnd) ? wnd : nullptr;
}

// The macros sign-extend each 16-bit half, so coordinates left of or above the origin stay
// negative.
POINT PointOf(LPARAM lParam) { return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

} // namespace

// Markers for SetWindowPos, which compares their addresses. wndTop has no test of its own there:
// it takes the default branch, which puts the window on top.
CWnd CWnd::wndTop, CWnd::wndBottom, CWnd::wndTopMost, CWnd::wndNoTopMost;

// A derived part is already gone at this point, so the messages sent by DestroyWindow reach CWnd's
// own handlers.
CWnd::~CWnd()
{
    if (m_created)
        DestroyWindow();
}

// Sets up the state, links the window in, then sends WM_CREATE, WM_SIZE and WM_MOVE before showing
// it. The paint and region state is reset because the same object can be created again after
// DestroyWindow.
BOOL CWnd::CreateEx(DWORD exStyle, std::string_view text, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    WindowManager& manager = WindowManager::Get();
    if (m_created)
        return FALSE;
    const bool child = style & WS_CHILD;
    // A child must have a live parent. For other windows the parent only names an owner and may be
    // null.
    if (child && !manager.IsLive(parent)) {
        Diag("CreateEx: child window %u without a parent", id);
        return FALSE;
    }
    m_text = text;
    // The window starts in the normal state. WS_MAXIMIZE is applied at the end through ShowWindow,
    // which would skip a window that is already zoomed and so never compute the maximized
    // rectangle.
    m_style = style & ~(WS_MAXIMIZE | WS_MINIMIZE);
    m_exStyle = exStyle;
    m_id = id;
    m_rect = rect;
    m_normalRect = rect;
    m_update = {};
    m_erase = false;
    m_windowRgn.reset();
    m_layeredPicture = false;
    // Must be set before the first message, since SendMessage drops everything for a window that
    // is not created.
    m_created = true;
    manager.Register(this);
    if (child) {
        m_parent = parent;
        // Child lists run from bottom to top, so a new child starts above its siblings.
        parent->m_children.push_back(this);
    } else {
        // Ownership is held between top-level windows, so a child given as parent is replaced by
        // the top of its tree.
        m_owner = manager.IsLive(parent) ? parent->GetTopLevelParent() : nullptr;
        m_surface = SurfaceFor(rect);
        manager.BringToTop(this);
    }
    // OnCreate refuses the window by returning -1, and the links made above are then undone.
    if (SendMessage(WM_CREATE) == -1) {
        DestroyWindow();
        return FALSE;
    }
    // OnCreate may have destroyed the window itself and still returned another value.
    if (!m_created)
        return FALSE;
    SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(rect.Width(), rect.Height()));
    SendMessage(WM_MOVE, 0, MAKELPARAM(rect.left, rect.top));
    if (m_style & WS_VISIBLE) {
        // Cleared so that ShowWindow sees a change from hidden to visible, which sends
        // WM_SHOWWINDOW and invalidates the window.
        m_style &= ~WS_VISIBLE;
        ShowWindow(child ? SW_SHOWNA : SW_SHOW);
    }
    if (style & WS_MAXIMIZE)
        ShowWindow(SW_SHOWMAXIMIZED);
    // The size, move and show handlers may have destroyed the window, so success is read from the
    // flag.
    return m_created;
}

BOOL CWnd::Create(std::string_view text, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CreateEx(0, text, style, rect, parent, id);
}

// Tears down in a fixed order: WM_DESTROY while all links still stand, then owned windows, then
// children, then the window's own links. m_destroying turns a nested call from one of the handlers
// into a plain FALSE.
BOOL CWnd::DestroyWindow()
{
    WindowManager& manager = WindowManager::Get();
    if (!m_created || m_destroying)
        return FALSE;
    m_destroying = true;
    // Asked while the window is still registered, for use after Unlink.
    const bool main = manager.MainWnd() == this;
    SendMessage(WM_DESTROY);
    // Collected first because destroying a window changes the manager's list. Each is checked
    // again before its turn, as an earlier one may have taken it down.
    std::vector<CWnd*> owned;
    for (CWnd* top : manager.TopLevels())
        if (top->m_owner == this)
            owned.push_back(top);
    for (CWnd* wnd : owned)
        if (manager.IsLive(wnd))
            wnd->DestroyWindow();
    // Relies on Unlink removing the child from m_children, so the list shrinks from its top end.
    while (!m_children.empty())
        m_children.back()->DestroyWindow();
    // Has to come before Unlink, which clears both the parent link and the m_created flag that
    // IsWindowVisible reads.
    if (m_parent && IsWindowVisible())
        m_parent->InvalidateRect(&m_rect);
    Unlink();
    m_destroying = false;
    if (main)
        PostQuitMessage(0);
    // Kept last: no member is used in this function after it.
    PostNcDestroy();
    return TRUE;
}

// Takes the window out of its parent, the message loop and the manager, then drops its surface and
// paint state. Text, style and rectangle keep their last values.
void CWnd::Unlink()
{
    if (m_parent)
        std::erase(m_parent->m_children, this);
    MessageLoop::Main().Forget(this);
    WindowManager::Get().Unregister(this);
    m_parent = nullptr;
    m_owner = nullptr;
    m_surface.reset();
    m_created = false;
    m_update = {};
    m_windowRgn.reset();
    m_layeredPicture = false;
}

// Replaces the item instead of hooking it: the existing control is destroyed and this object is
// created with its id, text, style, rectangle, font and place among the siblings.
BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    CWnd* item = parent ? parent->GetDlgItem(static_cast<int>(id)) : nullptr;
    if (!item || item == this) {
        Diag("SubclassDlgItem: no item %u", id);
        return FALSE;
    }
    // The index is the item's stacking position. With children A, B, C and item B it is 1; after
    // the swap the list is A, C, this, and moving this back to index 1 gives A, this, C.
    const auto place = std::find(parent->m_children.begin(), parent->m_children.end(), item) - parent->m_children.begin();
    // Copied by value, because nothing of the item may be read once it has been destroyed.
    const std::string text = item->m_text;
    const DWORD style = item->m_style;
    const DWORD exStyle = item->m_exStyle;
    const RECT rect = item->m_rect;
    const HFONT font = item->m_font;
    item->DestroyWindow();
    if (!CreateEx(exStyle, text, style, rect, parent, id))
        return FALSE;
    SetFont(font, FALSE);
    // CreateEx appended this window on top of its siblings, so it is moved down to the old
    // position.
    std::erase(parent->m_children, this);
    parent->m_children.insert(parent->m_children.begin() + place, this);
    return TRUE;
}

// Runs the handler at once and returns its result. A window not created, or already unlinked,
// answers 0 without any handler being called.
LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return m_created ? OnMessage(message, wParam, lParam) : 0;
}

// Only queues the message with the loop, so no handler result comes back; TRUE means it was
// queued.
BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_created)
        return FALSE;
    MessageLoop::Main().Post(this, message, wParam, lParam);
    return TRUE;
}

// Unpacks wParam and lParam for each message and picks the return value its sender expects.
// Messages without a case end in DefWindowProc.
LRESULT CWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Decoded for every message but used only where lParam holds coordinates; where it is a
    // pointer or a size the value is ignored.
    const POINT point = PointOf(lParam);
    const UINT flags = static_cast<UINT>(wParam);
    switch (message) {
    case WM_CREATE:
        return OnCreate();
    case WM_DESTROY:
        OnDestroy();
        return 0;
    case WM_SIZE:
        // Sizes are read as unsigned 16-bit halves, unlike the signed position of WM_MOVE below.
        OnSize(flags, LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_MOVE:
        OnMove(point.x, point.y);
        return 0;
    case WM_MOVING:
        // The rectangle travels as a pointer, so OnMoving can change it in place for the sender.
        if (lParam)
            OnMoving(flags, reinterpret_cast<RECT*>(lParam));
        return TRUE;
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_SHOWWINDOW:
        OnShowWindow(static_cast<BOOL>(wParam));
        return 0;
    case WM_GETMINMAXINFO:
        OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
        return 0;
    // The device context comes with the paint pass; an erase sent without one draws nothing.
    case WM_ERASEBKGND:
        return wParam ? OnEraseBkgnd(reinterpret_cast<CDC*>(wParam)) : FALSE;
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_TIMER:
        OnTimer(wParam);
        return 0;
    case WM_LBUTTONDOWN:
        OnLButtonDown(flags, point);
        return 0;
    case WM_LBUTTONUP:
        OnLButtonUp(flags, point);
        return 0;
    case WM_LBUTTONDBLCLK:
        OnLButtonDblClk(flags, point);
        return 0;
    case WM_RBUTTONDOWN:
        OnRButtonDown(flags, point);
        return 0;
    case WM_RBUTTONUP:
        OnRButtonUp(flags, point);
        return 0;
    // A window that does not scroll hands the wheel on to its parent.
    case WM_MOUSEWHEEL:
        // The wheel distance is signed: a step of -120 arrives as 65416 in the high word, and the
        // cast to int16_t restores it.
        if (OnMouseWheel(LOWORD(wParam), static_cast<int16_t>(HIWORD(wParam)), point))
            return 0;
        // GetParent gives the owner for a popup, so the wheel can travel from a popup to the
        // window that owns it.
        return GetParent() ? GetParent()->SendMessage(message, wParam, lParam) : 0;
    case WM_MOUSEMOVE:
        OnMouseMove(flags, point);
        return 0;
    case WM_MOUSELEAVE:
        OnMouseLeave();
        return 0;
    case WM_CAPTURECHANGED:
        OnCaptureChanged(LiveOrNull(lParam));
        return 0;
    case WM_SETCURSOR:
        return OnSetCursor(LiveOrNull(static_cast<LPARAM>(wParam)), LOWORD(lParam), HIWORD(lParam));
    case WM_NCHITTEST:
        return OnNcHitTest(point);
    case WM_SETFOCUS:
        OnSetFocus(LiveOrNull(static_cast<LPARAM>(wParam)));
        return 0;
    case WM_KILLFOCUS:
        OnKillFocus(LiveOrNull(static_cast<LPARAM>(wParam)));
        return 0;
    case WM_ACTIVATE:
        OnActivate(LOWORD(wParam), LiveOrNull(lParam), HIWORD(wParam));
        return 0;
    case WM_ENABLE:
        OnEnable(static_cast<BOOL>(wParam));
        return 0;
    case WM_DRAWITEM:
        if (!lParam)
            return FALSE;
        OnDrawItem(static_cast<int>(wParam), reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_COMMAND:
        return OnCommand(wParam, lParam) ? 0 : DefWindowProc(message, wParam, lParam);
    case WM_KEYDOWN:
        OnKeyDown(flags, LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_KEYUP:
        OnKeyUp(flags, LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_CHAR:
        OnChar(flags, LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_SETFONT:
        // The handle is only stored, and WM_GETFONT returns this same value.
        m_font = reinterpret_cast<HFONT>(wParam);
        if (lParam)
            Invalidate();
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(m_font);
    case WM_VSCROLL:
        OnVScroll(LOWORD(wParam), HIWORD(wParam), LiveOrNull(lParam));
        return 0;
    case WM_GETDLGCODE:
        return OnGetDlgCode(static_cast<UINT>(wParam));
    case WM_NOTIFY: {
        LRESULT result = 0;
        // The result counts only when OnNotify reports the notification as handled; otherwise the
        // default answer is used.
        return lParam && OnNotify(wParam, lParam, &result) ? result : DefWindowProc(message, wParam, lParam);
    }
    default:
        return DefWindowProc(message, wParam, lParam);
    }
}

// A caption press starts a move of the whole top-level window, even when a child received it. A
// child can thus act as a title bar by sending this message with HTCAPTION.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_NCLBUTTONDOWN && static_cast<LRESULT>(wParam) == HTCAPTION)
        WindowManager::Get().BeginMoveDrag(GetTopLevelParent());
    return 0;
}

// FALSE means no background colour is set and the pixels already on the surface stay.
BOOL CWnd::OnEraseBkgnd(CDC* dc)
{
    if (!m_background)
        return FALSE;
    RECT client;
    GetClientRect(&client);
    dc->FillSolidRect(client, *m_background);
    return TRUE;
}

// The request climbs to the top of the tree before anything is set, so an ancestor's handler can
// choose the cursor. The default at the top sets the arrow and returns TRUE; a child returns FALSE
// only when its parent answered 0.
BOOL CWnd::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
{
    if (m_parent && m_parent->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(wnd), MAKELPARAM(hitTest, message)))
        return TRUE;
    if (m_parent)
        return FALSE;
    ::SetCursor(LoadCursor(nullptr, IDC_ARROW));
    return TRUE;
}

// Hands the drawing back to the control named in the structure, so an owner-drawn control can draw
// itself.
void CWnd::OnDrawItem(int, DRAWITEMSTRUCT* item)
{
    if (item && item->hwndItem)
        item->hwndItem->DrawItem(item);
}

// Returns the id on success and 0 for a window not created, so a timer with id 0 looks like a
// failure to the caller.
UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT ms)
{
    if (!m_created)
        return 0;
    MessageLoop::Main().SetTimer(this, id, ms);
    return id;
}

BOOL CWnd::KillTimer(UINT_PTR id)
{
    MessageLoop::Main().KillTimer(this, id);
    return TRUE;
}

// Takes client coordinates, with null meaning the whole window. Nothing is recorded for a hidden
// window, because showing it invalidates it in full.
void CWnd::InvalidateRect(const RECT* rect, BOOL erase)
{
    if (!m_created || !IsWindowVisible())
        return;
    RECT client;
    GetClientRect(&client);
    const RECT r = rect ? Intersect(*rect, client) : client;
    if (r.IsEmpty())
        return;
    InvalidateTree(r, erase);
    // Siblings above this window (and above its ancestors) that overlap it are drawn over
    // the same pixels, so they are drawn again after it.
    RECT inParent = r;
    // Walks up to the top-level window, moving the rectangle into each parent's coordinates on the
    // way. For a child at (10,10), {0,0,5,5} becomes {10,10,15,15}; a higher sibling whose corner
    // is (12,12) and which reaches past that area gets {0,0,3,3} in its own coordinates.
    for (CWnd* wnd = this; wnd->m_parent; wnd = wnd->m_parent) {
        inParent = inParent.Offset(wnd->m_rect.left, wnd->m_rect.top);
        auto& siblings = wnd->m_parent->m_children;
        // Entries after this one in the list lie above it, so the lower siblings need no repaint.
        for (auto above = std::find(siblings.begin(), siblings.end(), wnd) + 1; above < siblings.end(); ++above) {
            const RECT overlap = Intersect(inParent, (*above)->m_rect);
            if ((*above)->m_style & WS_VISIBLE && !overlap.IsEmpty())
                (*above)->InvalidateTree(overlap.Offset(-(*above)->m_rect.left, -(*above)->m_rect.top), erase);
        }
    }
}

// Adds the area to this window and to the visible children it touches, since they share the same
// pixels and the parent's paint may cover them. m_update is one bounding box, so two far corners
// mark everything between them; an erase request stays set until the window is painted or
// validated.
void CWnd::InvalidateTree(const RECT& client, bool erase)
{
    m_update = Union(m_update, client);
    m_erase = m_erase || erase;
    for (CWnd* child : m_children) {
        const RECT overlap = Intersect(client, child->m_rect);
        if (child->m_style & WS_VISIBLE && !overlap.IsEmpty())
            child->InvalidateTree(overlap.Offset(-child->m_rect.left, -child->m_rect.top), erase);
    }
}

// A single rectangle cannot have a hole, so only a rectangle covering the whole dirty area clears
// it. With {0,0,100,100} dirty, validating {0,0,50,100} changes nothing. Children keep their own
// dirty areas.
void CWnd::ValidateRect(const RECT* rect)
{
    if (!rect || (rect->left <= m_update.left && rect->top <= m_update.top && rect->right >= m_update.right &&
                  rect->bottom >= m_update.bottom)) {
        m_update = {};
        m_erase = false;
    }
}

// Paints this window and then its children, so the children end up on top. Returns true when at
// least one window in the tree was sent WM_PAINT.
bool CWnd::PaintInvalid()
{
    // A layered window shows the picture it was given, which no paint may draw over.
    const CWnd* top = GetTopLevelParent();
    if (!m_created || !IsWindowVisible() || top->IsIconic() || top->m_layeredPicture)
        return false;
    bool painted = false;
    if (!m_update.IsEmpty()) {
        const POINT origin = SurfaceOrigin();
        // Has to be computed before m_update is cleared, as InvalidPart reads it.
        const Region clip = InvalidPart();
        const bool erase = m_erase;
        // Cleared before the handlers run, so what they invalidate while painting is kept for the
        // next pass.
        m_update = {};
        m_erase = false;
        // A window that is fully covered or cut off gets no paint message, yet its children are
        // still visited below.
        if (!clip.IsEmpty()) {
            if (erase) {
                // Lives only in this block, so the erase context is gone before WM_PAINT creates
                // its own.
                CDC dc(DrawingSurface(), origin, clip);
                SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(&dc));
            }
            // Cleared however the handler leaves, so a later CPaintDC is not taken for this paint.
            struct Painting {
                bool& flag;
                ~Painting() { flag = false; }
            } painting{m_painting = true};
            // Kept for BeginPaint, which could no longer derive the clip from the emptied
            // m_update.
            m_paintClip = clip;
            SendMessage(WM_PAINT);
            painted = true;
        }
    }
    // A handler may create or destroy windows while the children paint.
    const std::vector<CWnd*> children = m_children;
    // PaintInvalid stands left of the ||, so a child is painted even when an earlier one already
    // set the result.
    for (CWnd* child : children)
        if (WindowManager::Get().IsLive(child) && child->m_parent == this)
            painted = child->PaintInvalid() || painted;
    return painted;
}

void CWnd::UpdateWindow()
{
    PaintInvalid();
}

// Validation comes before invalidation, so with both flags the new area is what remains dirty. A
// region takes precedence over rect, and with neither the whole window is marked.
BOOL CWnd::RedrawWindow(const RECT* rect, const Region* region, UINT flags)
{
    if (!m_created)
        return FALSE;
    if (flags & RDW_VALIDATE)
        ValidateRect(nullptr);
    if (flags & RDW_INVALIDATE) {
        if (region)
            for (const RECT& part : region->Rects())
                InvalidateRect(&part, flags & RDW_ERASE);
        else
            InvalidateRect(rect, flags & RDW_ERASE);
    }
    // Paints only this window and its descendants at once; higher siblings marked by
    // InvalidateRect wait for their own pass.
    if (flags & RDW_UPDATENOW)
        UpdateWindow();
    return TRUE;
}

std::unique_ptr<CDC> CWnd::GetDC()
{
    return std::make_unique<CClientDC>(this);
}

// Gives the surface shared by the whole tree, or an empty one so that callers always get a
// reference. The reference holds only until the top-level window is resized or destroyed, because
// both replace or free the surface.
Surface& CWnd::DrawingSurface() const
{
    static Surface none;
    Surface* surface = m_created ? GetTopLevelParent()->m_surface.get() : nullptr;
    return surface ? *surface : none;
}

// Inside WM_PAINT this hands out the clip that PaintInvalid prepared. Outside it, the current
// dirty area is used up here instead, so it will not be painted a second time.
Region CWnd::BeginPaint()
{
    if (m_painting)
        return m_paintClip;
    Region clip = InvalidPart();
    m_update = {};
    m_erase = false;
    return clip;
}

// The dirty area is in client coordinates and is moved into surface coordinates before being cut
// to what is visible.
Region CWnd::InvalidPart() const
{
    const POINT origin = SurfaceOrigin();
    return Region::Combine(Region(m_update.Offset(origin.x, origin.y)), VisibleRegion(), RGN_AND);
}

// Builds the drawable area in surface coordinates: the rectangle cut by all ancestors, then cut by
// the window regions along the parent chain, then reduced by windows lying above. The window's own
// WS_VISIBLE is not tested here, so callers check visibility themselves where it matters.
Region CWnd::VisibleRegion() const
{
    if (!m_created)
        return {};
    Region visible(SurfaceClip());
    for (const CWnd* wnd = this; wnd; wnd = wnd->m_parent)
        if (wnd->m_windowRgn)
            visible = Region::Combine(visible, wnd->SurfaceShape(), RGN_AND);
    const auto exclude = [&visible](const CWnd* wnd) {
        if (wnd->m_style & WS_VISIBLE)
            visible = Region::Combine(visible, wnd->SurfaceShape(), RGN_DIFF);
    };
    // Without this style the window may draw over its children, which is why InvalidateTree marks
    // them too.
    if (m_style & WS_CLIPCHILDREN)
        std::for_each(m_children.begin(), m_children.end(), exclude);
    // The style is tested at each level, so an ancestor that has it also protects its higher
    // siblings from drawing done by its descendants.
    for (const CWnd* wnd = this; wnd->m_parent; wnd = wnd->m_parent) {
        if (!(wnd->m_style & WS_CLIPSIBLINGS))
            continue;
        const auto& siblings = wnd->m_parent->m_children;
        std::for_each(std::find(siblings.begin(), siblings.end(), wnd) + 1, siblings.end(), exclude);
    }
    return visible;
}

// The window region is relative to the window's own corner, hence the offset. It can only cut the
// rectangle down, never extend it.
Region CWnd::SurfaceShape() const
{
    const POINT origin = SurfaceOrigin();
    Region shape(SizedRect(origin, {m_rect.Width(), m_rect.Height()}));
    if (!m_windowRgn)
        return shape;
    Region region = *m_windowRgn;
    region.Offset(origin.x, origin.y);
    return Region::Combine(shape, region, RGN_AND);
}

// Null removes the region and gives the full rectangle back. The region is copied, so the caller
// keeps its own.
int CWnd::SetWindowRgn(const Region* region, BOOL redraw)
{
    if (!m_created)
        return 0;
    // A smaller shape uncovers pixels that belong to the parent, so the parent has to draw them
    // again.
    if (redraw && m_parent && IsWindowVisible())
        m_parent->InvalidateRect(&m_rect);
    m_windowRgn = region ? std::optional<Region>(*region) : std::nullopt;
    if (redraw)
        Invalidate();
    return 1;
}

// Moves or resizes the window as asked, then copies the source picture into its surface. Null
// position or size keeps the current one; without a source nothing is copied, and the result tells
// whether an earlier picture is still in place.
BOOL CWnd::UpdateLayeredWindow(CDC*, const POINT* screen, const SIZE* size, const CDC* source, const POINT* sourcePoint,
                               COLORREF, const BLENDFUNCTION* blend, DWORD flags)
{
    if (!m_created || m_parent || !(m_exStyle & WS_EX_LAYERED)) {
        Diag("UpdateLayeredWindow: %s is not a layered top-level window", m_text.c_str());
        return FALSE;
    }
    RECT rect = m_rect;
    if (screen)
        rect = rect.Offset(screen->x - rect.left, screen->y - rect.top);
    if (size) {
        rect.right = rect.left + size->cx;
        rect.bottom = rect.top + size->cy;
    }
    // Comes before the copy, since a new size replaces m_surface. Its messages may also destroy
    // the window, which is why m_surface is tested below.
    ApplyRect(rect, false);
    const Surface* picture = source ? source->Target() : nullptr;
    if (!picture || !m_surface)
        return m_layeredPicture;
    // The source context may start inside its surface, so its origin is added to the caller's
    // point.
    POINT from = source->Origin();
    if (sourcePoint) {
        from.x += sourcePoint->x;
        from.y += sourcePoint->y;
    }
    // Without per-pixel alpha the picture covers the window's whole rectangle.
    const bool perPixel = flags & ULW_ALPHA && !(flags & ULW_OPAQUE) && blend && blend->AlphaFormat & AC_SRC_ALPHA;
    for (int y = 0; y < m_surface->Height(); ++y)
        for (int x = 0; x < m_surface->Width(); ++x) {
            const uint32_t pixel = picture->Pixel(from.x + x, from.y + y);
            // Without per-pixel alpha the top byte is forced to full: 0x00102030 is stored as
            // 0xFF102030.
            m_surface->SetPixel(x, y, perPixel ? pixel : pixel | 0xFF000000);
        }
    // Stored beside the picture and not multiplied into its pixels. It is 255 unless ULW_ALPHA is
    // used with a blend and without ULW_OPAQUE.
    m_layeredAlpha = flags & ULW_ALPHA && !(flags & ULW_OPAQUE) && blend ? blend->SourceConstantAlpha : 255;
    m_layeredPicture = true;
    // A pending paint is dropped, as the picture now stands for the window's content.
    m_update = {};
    m_erase = false;
    return TRUE;
}

// Leaves out the top-level window's own position, because its surface begins at its corner. With a
// top at (100,100), a child at (10,20) and a grandchild at (5,5), the grandchild gets (15,25) here
// and (115,125) from ClientToScreen.
POINT CWnd::SurfaceOrigin() const
{
    POINT origin;
    for (const CWnd* wnd = this; wnd->m_parent; wnd = wnd->m_parent) {
        origin.x += wnd->m_rect.left;
        origin.y += wnd->m_rect.top;
    }
    return origin;
}

// Cuts the rectangle by each ancestor in turn, ending at the bounds of the surface, which can be
// smaller than a very large window.
RECT CWnd::SurfaceClip() const
{
    if (!m_parent)
        return m_surface ? m_surface->Bounds() : RECT{};
    const POINT origin = SurfaceOrigin();
    const RECT own{origin.x, origin.y, origin.x + m_rect.Width(), origin.y + m_rect.Height()};
    return Intersect(own, m_parent->SurfaceClip());
}

// Returns whether the window had WS_VISIBLE before the call, not whether the command succeeded.
// Maximizing, minimizing and restoring apply to top-level windows only; for a child just the
// visibility changes.
BOOL CWnd::ShowWindow(int command)
{
    if (!m_created)
        return FALSE;
    const bool was = m_style & WS_VISIBLE;
    if (command == SW_HIDE) {
        if (was)
            SetVisible(false);
        return was;
    }
    if (!m_parent) {
        if (command == SW_SHOWMAXIMIZED && !IsZoomed()) {
            // A minimized window may have been maximized before, in which case m_rect is still the
            // large rectangle. m_normalRect was settled when it was minimized and must stay.
            if (!IsIconic())
                m_normalRect = m_rect;
            MINMAXINFO info{};
            // Full screen at (0,0) is the proposal, and the handler may change the size and
            // position before they are applied.
            info.ptMaxSize = {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
            info.ptMaxTrackSize = info.ptMaxSize;
            SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
            // Set before ApplyRect, which reads it to send SIZE_MAXIMIZED and to leave
            // m_normalRect alone.
            m_style = (m_style & ~WS_MINIMIZE) | WS_MAXIMIZE;
            ApplyRect(SizedRect(info.ptMaxPosition, {info.ptMaxSize.x, info.ptMaxSize.y}), true);
        } else if ((command == SW_MINIMIZE || command == SW_SHOWMINIMIZED) && !IsIconic()) {
            if (!IsZoomed())
                m_normalRect = m_rect;
            // Minimizing leaves m_rect as it is and only changes the state, so the surface is kept
            // as well.
            m_style = (m_style & ~WS_MAXIMIZE) | WS_MINIMIZE;
            SendMessage(WM_SIZE, SIZE_MINIMIZED, 0);
            WindowManager::Get().Withdraw(this);
        } else if ((command == SW_SHOWNORMAL || command == SW_RESTORE) && (IsZoomed() || IsIconic())) {
            const bool iconic = IsIconic();
            m_style &= ~(WS_MAXIMIZE | WS_MINIMIZE);
            // Since minimizing kept m_rect, ApplyRect would return early for an equal rectangle
            // and the window would never hear that it was restored.
            if (iconic && m_rect == m_normalRect)
                SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(m_rect.Width(), m_rect.Height()));
            ApplyRect(m_normalRect, true);
            Invalidate();
        }
    }
    if (!was)
        SetVisible(true);
    const bool activates = command != SW_SHOWNA && command != SW_SHOWNOACTIVATE && command != SW_MINIMIZE &&
                           command != SW_SHOWMINIMIZED;
    // Children are shown without activation, whatever the command.
    if (!m_parent && activates)
        WindowManager::Get().Activate(this, WA_ACTIVE);
    return was;
}

// The style changes before WM_SHOWWINDOW, so the handler already sees the new state. It may also
// destroy the window, hence the test after it.
void CWnd::SetVisible(bool visible)
{
    if (visible)
        m_style |= WS_VISIBLE;
    else
        m_style &= ~WS_VISIBLE;
    SendMessage(WM_SHOWWINDOW, visible);
    if (!m_created)
        return;
    if (visible) {
        Invalidate();
        return;
    }
    m_update = {};
    // The style is already cleared, so the parent redraws the uncovered area without marking this
    // child.
    if (m_parent)
        m_parent->InvalidateRect(&m_rect);
    WindowManager::Get().Withdraw(this);
}

// Needs WS_VISIBLE on the window and on each ancestor. An owner is not part of the parent chain,
// so hiding it has no effect here.
BOOL CWnd::IsWindowVisible() const
{
    for (const CWnd* wnd = this; wnd; wnd = wnd->m_parent)
        if (!(wnd->m_style & WS_VISIBLE))
            return FALSE;
    return m_created;
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint)
{
    RECT rect{x, y, x + width, y + height};
    ClampToTrackSize(rect);
    ApplyRect(rect, repaint);
}

void CWnd::MoveWindow(const RECT& rect, BOOL repaint)
{
    MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), repaint);
}

// Asks the window for its limits and adjusts the right and bottom edges, leaving the corner in
// place. Children are not limited.
void CWnd::ClampToTrackSize(RECT& rect)
{
    if (m_parent || !m_created)
        return;
    MINMAXINFO info{};
    info.ptMaxTrackSize = {INT16_MAX, INT16_MAX};
    SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    // std::clamp requires the upper bound not to be below the lower one, which the inner max
    // ensures: with minimum 300 and maximum 200, a width of 250 becomes 300.
    rect.right = rect.left + std::clamp(rect.Width(), info.ptMinTrackSize.x, std::max(info.ptMinTrackSize.x, info.ptMaxTrackSize.x));
    rect.bottom = rect.top + std::clamp(rect.Height(), info.ptMinTrackSize.y, std::max(info.ptMinTrackSize.y, info.ptMaxTrackSize.y));
}

// The common path for moves and resizes. The new rectangle is stored before WM_SIZE and WM_MOVE go
// out, each sent only if its part changed, so handlers read the new geometry.
void CWnd::ApplyRect(const RECT& rect, bool repaint)
{
    if (!m_created || rect == m_rect)
        return;
    const RECT old = m_rect;
    const bool visible = IsWindowVisible();
    const bool resized = rect.Width() != old.Width() || rect.Height() != old.Height();
    // Marks the place being left; the new place is marked at the end, once m_rect has changed.
    if (visible && m_parent && repaint)
        m_parent->InvalidateRect(&old);
    m_rect = rect;
    // Follows the rectangle only in the normal state, so it remains the one to restore to.
    if (!m_parent && !IsZoomed() && !IsIconic())
        m_normalRect = rect;
    if (!m_parent && resized)
        m_surface = SurfaceFor(rect);
    if (resized)
        SendMessage(WM_SIZE, IsZoomed() ? SIZE_MAXIMIZED : SIZE_RESTORED, MAKELPARAM(rect.Width(), rect.Height()));
    if (rect.left != old.left || rect.top != old.top)
        SendMessage(WM_MOVE, 0, MAKELPARAM(rect.left, rect.top));
    // A top-level window that merely moves takes its surface along and needs no repaint, but a
    // resized one has a new surface to fill. A child's pixels have to be drawn again after either
    // change.
    if (visible && ((m_parent && repaint) || (!m_parent && resized)))
        Invalidate();
}

// Works in three steps: stacking order, then position and size, then showing, hiding or
// activating. The SWP flags switch off single parts.
BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    if (!m_created)
        return FALSE;
    WindowManager& manager = WindowManager::Get();
    if (!(flags & SWP_NOZORDER)) {
        if (insertAfter == &wndTopMost)
            m_exStyle |= WS_EX_TOPMOST;
        else if (insertAfter == &wndNoTopMost)
            m_exStyle &= ~WS_EX_TOPMOST;
        if (!m_parent) {
            if (insertAfter == &wndBottom)
                manager.SendToBottom(this);
            else
                manager.BringToTop(this);
        } else {
            auto& siblings = m_parent->m_children;
            // Removed before the search, so the position found stays valid for the insertion. In
            // A, B, C, moving A after C leaves B, C and inserts before C, giving B, A, C: directly
            // beneath C. Null, wndTop or a window that is no sibling means the top.
            std::erase(siblings, this);
            auto place = std::find(siblings.begin(), siblings.end(), insertAfter);
            if (insertAfter == &wndBottom)
                siblings.insert(siblings.begin(), this);
            else if (place != siblings.end())
                siblings.insert(place, this);
            else
                siblings.push_back(this);
            Invalidate();
        }
    }
    RECT rect = m_rect;
    // The move keeps the size, and the resize below then measures from the new corner.
    if (!(flags & SWP_NOMOVE))
        rect = rect.Offset(x - rect.left, y - rect.top);
    if (!(flags & SWP_NOSIZE)) {
        rect.right = rect.left + cx;
        rect.bottom = rect.top + cy;
    }
    // Also runs with SWP_NOSIZE, so a window outside its limits is brought within them by a mere
    // move.
    ClampToTrackSize(rect);
    ApplyRect(rect, !(flags & SWP_NOREDRAW));
    if (flags & SWP_SHOWWINDOW)
        ShowWindow(flags & SWP_NOACTIVATE ? SW_SHOWNA : SW_SHOW);
    else if (flags & SWP_HIDEWINDOW)
        ShowWindow(SW_HIDE);
    else if (!m_parent && !(flags & SWP_NOACTIVATE) && IsWindowVisible())
        manager.Activate(this, WA_ACTIVE);
    return TRUE;
}

void CWnd::BringWindowToTop()
{
    if (!m_created)
        return;
    if (m_parent)
        SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    else
        WindowManager::Get().Activate(this, WA_ACTIVE);
}

// Centres over the given window, else the parent, else the owner, and uses the screen when that
// window is hidden or minimized. A width of 300 in an area from 0 to 800 starts at 250.
void CWnd::CenterWindow(CWnd* alternateOwner)
{
    if (!m_created)
        return;
    CWnd* over = alternateOwner ? alternateOwner : (m_parent ? m_parent : m_owner);
    RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (over && over->IsWindowVisible() && !over->IsIconic())
        over->GetWindowRect(&area);
    POINT at{area.left + (area.Width() - m_rect.Width()) / 2, area.top + (area.Height() - m_rect.Height()) / 2};
    // The point was computed on the screen, while a child's position is relative to its parent.
    if (m_parent)
        m_parent->ScreenToClient(&at);
    SetWindowPos(nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Returns whether the window was disabled before. When the state would not change, no message is
// sent.
BOOL CWnd::EnableWindow(BOOL enable)
{
    const BOOL wasDisabled = !IsWindowEnabled();
    if (!m_created || wasDisabled == !enable)
        return wasDisabled;
    if (enable)
        m_style &= ~WS_DISABLED;
    else
        m_style |= WS_DISABLED;
    if (!enable)
        WindowManager::Get().Withdraw(this);
    SendMessage(WM_ENABLE, enable);
    return wasDisabled;
}

BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* placement) const
{
    // Zoomed and minimized windows still report m_normalRect, the rectangle they would return to.
    placement->showCmd = IsZoomed() ? SW_SHOWMAXIMIZED : IsIconic() ? SW_SHOWMINIMIZED : SW_SHOWNORMAL;
    placement->rcNormalPosition = m_normalRect;
    return m_created;
}

BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* placement)
{
    if (!m_created || m_parent)
        return FALSE;
    m_normalRect = placement->rcNormalPosition;
    if (!IsZoomed() && !IsIconic())
        ApplyRect(m_normalRect, true);
    // A hidden window given SW_SHOWNORMAL stays hidden and only takes over the rectangle; any
    // other command goes through ShowWindow.
    if (placement->showCmd != SW_SHOWNORMAL || IsWindowVisible())
        ShowWindow(static_cast<int>(placement->showCmd));
    return TRUE;
}

void CWnd::SetWindowText(std::string_view text)
{
    m_text = text;
    // Carries no text; it only tells the window that m_text has already changed.
    SendMessage(WM_SETTEXT);
}

// Changes the bits alone, with no message or repaint. Visibility belongs in ShowWindow, which also
// sends WM_SHOWWINDOW and invalidates.
BOOL CWnd::ModifyStyle(DWORD remove, DWORD add)
{
    const DWORD style = (m_style & ~remove) | add;
    const bool changed = style != m_style;
    m_style = style;
    return changed;
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add)
{
    const DWORD style = (m_exStyle & ~remove) | add;
    const bool changed = style != m_exStyle;
    m_exStyle = style;
    // No longer layered, the window paints again.
    if (!(style & WS_EX_LAYERED) && m_layeredPicture) {
        m_layeredPicture = false;
        Invalidate();
    }
    return changed;
}

// Looks at direct children only; with duplicate ids the lowest in the stacking order is found.
CWnd* CWnd::GetDlgItem(int id) const
{
    for (CWnd* child : m_children)
        if (child->GetDlgCtrlID() == id)
            return child;
    return nullptr;
}

void CWnd::SetFont(HFONT font, BOOL redraw)
{
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw);
}

// There is no frame: the client area is the whole window, moved to start at (0,0).
void CWnd::GetClientRect(RECT* rect) const
{
    *rect = {0, 0, m_rect.Width(), m_rect.Height()};
}

void CWnd::GetWindowRect(RECT* rect) const
{
    POINT origin;
    ClientToScreen(&origin);
    *rect = SizedRect(origin, {m_rect.Width(), m_rect.Height()});
}

// Adds the top-level position too, which is already in screen coordinates.
void CWnd::ClientToScreen(POINT* point) const
{
    for (const CWnd* wnd = this; wnd; wnd = wnd->m_parent) {
        point->x += wnd->m_rect.left;
        point->y += wnd->m_rect.top;
    }
}

void CWnd::ClientToScreen(RECT* rect) const
{
    POINT origin;
    ClientToScreen(&origin);
    *rect = rect->Offset(origin.x, origin.y);
}

void CWnd::ScreenToClient(POINT* point) const
{
    POINT origin;
    ClientToScreen(&origin);
    point->x -= origin.x;
    point->y -= origin.y;
}

void CWnd::ScreenToClient(RECT* rect) const
{
    POINT origin;
    ClientToScreen(&origin);
    *rect = rect->Offset(-origin.x, -origin.y);
}

CWnd* CWnd::GetParent() const
{
    if (m_parent)
        return m_parent;
    return m_style & WS_POPUP ? m_owner : nullptr;
}

// Follows parents and not owners, so an owned popup is its own top.
CWnd* CWnd::GetTopLevelParent() const
{
    const CWnd* wnd = this;
    while (wnd->m_parent)
        wnd = wnd->m_parent;
    return const_cast<CWnd*>(wnd);
}

bool CWnd::IsDescendantOf(const CWnd* ancestor) const
{
    for (const CWnd* wnd = this; wnd; wnd = wnd->m_parent)
        if (wnd == ancestor)
            return true;
    return false;
}

CWnd* CWnd::SetFocus()
{
    return WindowManager::Get().SetFocus(this);
}

CWnd* CWnd::SetCapture()
{
    return WindowManager::Get().SetCapture(this);
}

CWnd* CWnd::SetActiveWindow()
{
    CWnd* old = WindowManager::Get().Active();
    WindowManager::Get().Activate(GetTopLevelParent(), WA_ACTIVE);
    return old;
}

// Finds the frontmost enabled, visible window under the point, descending into children first and
// returning this window when none of them takes it. Null lets the caller try whatever lies
// beneath.
CWnd* CWnd::ChildWindowFromPoint(POINT client)
{
    RECT own;
    GetClientRect(&own);
    if (!m_created || !(m_style & WS_VISIBLE) || !IsWindowEnabled() || !own.Contains(client) ||
        (m_windowRgn && !m_windowRgn->Contains(client)))
        return nullptr;
    // A copy, because WM_NCHITTEST handlers run during the search and could change the list.
    const std::vector<CWnd*> children = m_children;
    for (auto child = children.rbegin(); child != children.rend(); ++child)
        if ((*child)->m_rect.Contains(client))
            if (CWnd* hit = (*child)->ChildWindowFromPoint({client.x - (*child)->m_rect.left, client.y - (*child)->m_rect.top}))
                return hit;
    POINT screen = client;
    ClientToScreen(&screen);
    // HTTRANSPARENT gives the point up, so the search goes on with the windows behind this one.
    if (SendMessage(WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)) == HTTRANSPARENT)
        return nullptr;
    return this;
}

} // namespace platform

// During WM_PAINT the clip is the one PaintInvalid stored; elsewhere, constructing this uses up
// the window's dirty area.
CPaintDC::CPaintDC(CWnd* wnd) : CDC(wnd->DrawingSurface(), wnd->DrawingOrigin(), wnd->BeginPaint())
{
}

// Clips to everything visible and leaves the dirty area untouched, so drawing through it does not
// cancel a pending paint.
CClientDC::CClientDC(CWnd* wnd) : CDC(wnd->DrawingSurface(), wnd->DrawingOrigin(), wnd->VisibleRegion())
{
}

BOOL IsWindow(HWND wnd) { return platform::WindowManager::Get().IsLive(wnd); }

// The handle is a window pointer, so it is checked against the live windows before being followed;
// otherwise the answer is 0.
LRESULT SendMessage(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return IsWindow(wnd) ? wnd->SendMessage(message, wParam, lParam) : 0;
}

BOOL PostMessage(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return IsWindow(wnd) && wnd->PostMessage(message, wParam, lParam);
}

HWND GetCapture() { return platform::WindowManager::Get().Capture(); }

BOOL ReleaseCapture()
{
    platform::WindowManager::Get().ReleaseCapture();
    return TRUE;
}

HWND GetFocus() { return platform::WindowManager::Get().Focus(); }
HWND GetActiveWindow() { return platform::WindowManager::Get().Active(); }
// No separate foreground window is tracked, so this gives the same answer as GetActiveWindow.
HWND GetForegroundWindow() { return platform::WindowManager::Get().Active(); }
HWND WindowFromPoint(POINT screen) { return platform::WindowManager::Get().WindowFromPoint(screen); }

BOOL UpdateLayeredWindow(HWND wnd, CDC* destination, const POINT* screen, const SIZE* size, const CDC* source,
                         const POINT* sourcePoint, COLORREF key, const BLENDFUNCTION* blend, DWORD flags)
{
    return IsWindow(wnd) && wnd->UpdateLayeredWindow(destination, screen, size, source, sourcePoint, key, blend, flags);
}

int SetWindowRgn(HWND wnd, const platform::Region* region, BOOL redraw)
{
    return IsWindow(wnd) ? wnd->SetWindowRgn(region, redraw) : 0;
}

BOOL GetCursorPos(POINT* point)
{
    *point = platform::WindowManager::Get().CursorPos();
    return TRUE;
}

CWnd* AfxGetMainWnd() { return platform::WindowManager::Get().MainWnd(); }
// Destroying the window set here ends the program's loop, as DestroyWindow posts the quit message
// for it.
void AfxSetMainWnd(CWnd* wnd) { platform::WindowManager::Get().SetMainWnd(wnd); }
