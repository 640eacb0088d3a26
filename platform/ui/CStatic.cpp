/*
 * Draws the window's text with a transparent background, so old text is removed only by the parent
 * repainting underneath. OnMessage therefore invalidates the covered part of the parent when the
 * text or enabled state changes, then lets CWnd handle the message.
 */
#include "platform/ui/CStatic.h"

namespace platform {

void CStatic::SetTextColor(COLORREF colour)
{
    if (colour == m_textColour)
        return;
    m_textColour = colour;
    Invalidate();
}

LRESULT CStatic::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The text lies over the parent's pixels: a new text needs the parent's drawing below it.
    if ((message == WM_SETTEXT || message == WM_ENABLE) && GetParent() && IsWindowVisible()) {
        RECT rect;
        GetWindowRect(&rect);
        // InvalidateRect takes client coordinates, while GetWindowRect gives screen ones.
        GetParent()->ScreenToClient(&rect);
        GetParent()->InvalidateRect(&rect);
    }
    return CWnd::OnMessage(message, wParam, lParam);
}

void CStatic::OnPaint()
{
    CPaintDC dc(this);
    RECT client;
    GetClientRect(&client);
    if (GetFont())
        dc.SelectObject(GetFont());
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(IsWindowEnabled() ? m_textColour : RGB(128, 128, 128));
    const DWORD type = GetStyle() & SS_TYPEMASK;
    uint32_t format = type == SS_CENTER ? DT_CENTER : type == SS_RIGHT ? DT_RIGHT : DT_LEFT;
    // This bit lies outside SS_TYPEMASK, so vertical centring combines with any horizontal
    // alignment, but always puts the text on a single line.
    if (GetStyle() & SS_CENTERIMAGE)
        format |= DT_SINGLELINE | DT_VCENTER;
    else if (type != SS_LEFTNOWORDWRAP)
        format |= DT_WORDBREAK;
    dc.DrawText(GetWindowText(), &client, format | DT_NOPREFIX);
}

} // namespace platform
