/*
 * Keeps a row position within 0 to the last position and mirrors it into the scroll bar. Input
 * handlers note the old position, go through SetPos, which clamps, and let Moved repaint the
 * window if the row really changed. Direct calls to SetPos and SetRange update the bar but don't
 * invalidate the window.
 */
#include "platform/ui/CRowScroller.h"

#include <algorithm>

namespace platform {

void CRowScroller::CreateBar(UINT nId)
{
    m_bar.Create({}, WS_CHILD | SBS_VERT, RECT{}, &m_wnd, nId);
    UpdateBar();
}

void CRowScroller::MoveBar(const RECT& rect)
{
    if (m_bar.GetSafeHwnd())
        m_bar.MoveWindow(rect.left, rect.top, rect.Width(), rect.Height());
}

void CRowScroller::SetRange(int nLastPos, int nPage)
{
    m_nLastPos = std::max(0, nLastPos);
    m_nPage = std::max(1, nPage);
    m_nPos = std::clamp(m_nPos, 0, m_nLastPos);
    UpdateBar();
}

void CRowScroller::SetPos(int nPos)
{
    m_nPos = std::clamp(nPos, 0, m_nLastPos);
    UpdateBar();
}

void CRowScroller::UpdateBar()
{
    // The range and position may be set before the bar exists; they are kept, and CreateBar hands
    // them over.
    if (!m_bar.GetSafeHwnd())
        return;
    m_bar.ShowWindow(IsBarShown() ? SW_SHOWNA : SW_HIDE);
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    // The bar's highest position is its maximum less the page plus one, so the page is added here:
    // last position 10 and page 5 give 14, and 14 - 5 + 1 is 10 again.
    info.nMax = m_nLastPos + m_nPage - 1;
    info.nPage = UINT(m_nPage);
    info.nPos = m_nPos;
    m_bar.SetScrollInfo(&info);
}

void CRowScroller::Moved(int nOld)
{
    if (m_nPos != nOld)
        m_wnd.Invalidate();
}

void CRowScroller::OnVScroll(UINT nCode, UINT nPos)
{
    const int nOld = m_nPos;
    switch (nCode) {
    case SB_LINEUP:
        SetPos(m_nPos - 1);
        break;
    case SB_LINEDOWN:
        SetPos(m_nPos + 1);
        break;
    case SB_PAGEUP:
        SetPos(m_nPos - m_nPage);
        break;
    case SB_PAGEDOWN:
        SetPos(m_nPos + m_nPage);
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        SetPos(int(nPos));
        break;
    default:
        break;
    }
    Moved(nOld);
}

void CRowScroller::OnMouseWheel(int nDelta)
{
    const int nOld = m_nPos;
    // Away from the user scrolls back, towards the first rows.
    SetPos(m_nPos - nDelta * kRowsPerNotch / WHEEL_DELTA);
    Moved(nOld);
}

} // namespace platform
