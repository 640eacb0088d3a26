/*
 * Turns mouse and keyboard input into button clicks and paints the button, or has its parent paint
 * it. A press takes the capture and sets m_tracking; moves then switch m_pressed as the pointer
 * leaves and re-enters, and the release decides whether it was a click. Losing the capture ends
 * the press without one.
 */
#include "platform/ui/CButton.h"

#include "platform/ui/WindowManager.h"

namespace platform {

BOOL CButton::Create(std::string_view caption, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(caption, style | WS_CHILD, rect, parent, id);
}

LRESULT CButton::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A button shows its text, state and focus: each change redraws it.
    if (message == WM_SETTEXT || message == WM_ENABLE || message == WM_SETFOCUS || message == WM_KILLFOCUS)
        Invalidate();
    return CWnd::OnMessage(message, wParam, lParam);
}

void CButton::OnPaint()
{
    CPaintDC dc(this);
    RECT client;
    GetClientRect(&client);
    if ((GetStyle() & BS_TYPEMASK) == BS_OWNERDRAW) {
        // The item and its device context live only for this call, so the owner has to draw while
        // handling the message and keep neither pointer.
        DRAWITEMSTRUCT item;
        item.CtlType = ODT_BUTTON;
        item.CtlID = static_cast<UINT>(GetDlgCtrlID());
        item.itemAction = ODA_DRAWENTIRE;
        item.itemState = (m_pressed ? ODS_SELECTED : 0) | (IsWindowEnabled() ? 0 : ODS_DISABLED) |
                         (::GetFocus() == this ? ODS_FOCUS : 0);
        item.hwndItem = this;
        item.hDC = &dc;
        item.rcItem = client;
        if (CWnd* owner = GetParent())
            owner->SendMessage(WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
        return;
    }
    dc.FillSolidRect(client, kFace);
    dc.Draw3dRect(client, m_pressed ? kShadow : kLight, m_pressed ? kLight : kShadow);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(IsWindowEnabled() ? RGB(0, 0, 0) : RGB(128, 128, 128));
    dc.DrawText(GetWindowText(), &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void CButton::OnLButtonDown(UINT, POINT)
{
    m_tracking = true;
    // With the capture, moves and the release arrive even when the pointer is outside the button.
    SetCapture();
    SetFocus();
    SetPressed(true);
}

void CButton::OnMouseMove(UINT, POINT point)
{
    if (!m_tracking)
        return;
    RECT client;
    GetClientRect(&client);
    SetPressed(client.Contains(point));
}

void CButton::OnLButtonUp(UINT, POINT point)
{
    if (!m_tracking)
        return;
    // Cleared before the capture is released, so that a capture-change message finds the press
    // already over. The parent is told last and sees the button raised.
    m_tracking = false;
    RECT client;
    GetClientRect(&client);
    const bool clicked = client.Contains(point);
    ::ReleaseCapture();
    SetPressed(false);
    if (clicked && GetParent())
        GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED), reinterpret_cast<LPARAM>(this));
}

void CButton::OnCaptureChanged(CWnd*)
{
    m_tracking = false;
    SetPressed(false);
}

void CButton::OnKeyDown(UINT key, UINT, UINT)
{
    // Space clicks as soon as the key goes down, without showing the pressed look.
    if (key == VK_SPACE && GetParent())
        GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED), reinterpret_cast<LPARAM>(this));
}

void CButton::SetPressed(bool pressed)
{
    // Mouse moves call this repeatedly; only a real change redraws.
    if (pressed == m_pressed)
        return;
    m_pressed = pressed;
    Invalidate();
}

} // namespace platform
