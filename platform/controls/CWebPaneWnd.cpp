/*
 * Draws one address as an underlined link and opens it on a click. Painting, clicking and the
 * cursor all take the link's place from LinkRect, which measures the text anew, so they agree
 * after a change of address or size.
 */
#include "platform/controls/CWebPaneWnd.h"

#include "platform/ui/UrlOpener.h"
#include "platform/ui/WindowManager.h"

namespace platform {

namespace {
constexpr COLORREF kLinkColour = RGB(0, 0, 238);
constexpr int kMargin = 4;
} // namespace

void CWebPaneWnd::SetAddress(std::string_view url)
{
    if (m_address == url)
        return;
    m_address = url;
    Invalidate();
}

RECT CWebPaneWnd::LinkRect()
{
    if (m_address.empty() || !GetSafeHwnd())
        return {};
    CClientDC dc(this);
    const SIZE extent = dc.GetTextExtent(m_address);
    RECT client;
    GetClientRect(&client);
    // Cut to the client area, so an address wider than the window is drawn and clickable just as
    // far as it shows.
    return Intersect({kMargin, kMargin, kMargin + extent.cx, kMargin + extent.cy}, client);
}

void CWebPaneWnd::OnPaint()
{
    CPaintDC dc(this);
    RECT client;
    GetClientRect(&client);
    dc.FillSolidRect(client, RGB(255, 255, 255));
    const RECT link = LinkRect();
    if (link.IsEmpty())
        return;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(kLinkColour);
    RECT text = link;
    dc.DrawText(m_address, &text, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
    dc.FillSolidRect(link.left, link.bottom - 1, link.right - link.left, 1, kLinkColour);
}

void CWebPaneWnd::OnLButtonUp(UINT, POINT point)
{
    if (LinkRect().Contains(point))
        OpenUrl(m_address);
}

BOOL CWebPaneWnd::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
{
    POINT point;
    GetCursorPos(&point);
    ScreenToClient(&point);
    // Outside the link the base class chooses the cursor; TRUE below keeps the hand from being
    // replaced.
    if (!LinkRect().Contains(point))
        return CWnd::OnSetCursor(wnd, hitTest, message);
    SetCursor(LoadCursor(nullptr, IDC_HAND));
    return TRUE;
}

} // namespace platform
