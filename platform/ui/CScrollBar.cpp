/*
 * Draws a vertical scroll bar and turns mouse input into WM_VSCROLL messages to the parent.
 * Presses and drags never change m_pos: the parent answers a message by setting a position, which
 * is clamped to the range. During a drag the thumb follows m_trackPos instead, from the press that
 * grabs it, through the moves, to the release that reports the final position.
 */
#include "platform/ui/CScrollBar.h"

#include "platform/ui/SysColors.h"

#include <algorithm>

namespace platform {
namespace {

constexpr COLORREF kThumb = RGB(192, 192, 192);
constexpr int kMinThumb = 8;

} // namespace

int CScrollBar::MaxPos() const
{
    // The outer max keeps the result from falling below m_min, which Clamp needs for valid bounds.
    // Range 0 to 14 with page 5 gives 10; with page 20 it would be -5 and becomes 0.
    return std::max(m_min, m_page ? m_max - static_cast<int>(m_page) + 1 : m_max);
}

int CScrollBar::Clamp(int pos) const
{
    return std::clamp(pos, m_min, MaxPos());
}

int CScrollBar::SetScrollPos(int pos, BOOL redraw)
{
    const int old = m_pos;
    m_pos = Clamp(pos);
    if (redraw && m_pos != old)
        Invalidate();
    return old;
}

void CScrollBar::SetScrollRange(int min, int max, BOOL redraw)
{
    m_min = min;
    m_max = std::max(min, max);
    m_pos = Clamp(m_pos);
    if (redraw)
        Invalidate();
}

void CScrollBar::GetScrollRange(int* min, int* max) const
{
    *min = m_min;
    *max = m_max;
}

BOOL CScrollBar::SetScrollInfo(const SCROLLINFO* info, BOOL redraw)
{
    if (!info)
        return FALSE;
    if (info->fMask & SIF_RANGE) {
        m_min = info->nMin;
        m_max = std::max(info->nMin, info->nMax);
    }
    if (info->fMask & SIF_PAGE)
        m_page = info->nPage;
    // Clamped after the range and page are stored, and even without SIF_POS, because a new range
    // can leave the old position outside it.
    m_pos = Clamp(info->fMask & SIF_POS ? info->nPos : m_pos);
    if (redraw)
        Invalidate();
    return TRUE;
}

BOOL CScrollBar::GetScrollInfo(SCROLLINFO* info, UINT mask) const
{
    if (!info)
        return FALSE;
    info->fMask = mask;
    info->nMin = m_min;
    info->nMax = m_max;
    info->nPage = m_page;
    info->nPos = m_pos;
    info->nTrackPos = m_dragging ? m_trackPos : m_pos;
    return TRUE;
}

int CScrollBar::Arrow() const
{
    RECT client;
    GetClientRect(&client);
    // Arrows are as tall as the bar is wide, until the bar is too short for two of them; then they
    // share its height and no track is left.
    return std::min(client.Width(), client.Height() / 2);
}

RECT CScrollBar::ThumbRect() const
{
    RECT client;
    GetClientRect(&client);
    const int track = client.Height() - 2 * Arrow();
    const int span = m_max - m_min + 1;
    // The thumb takes the page's share of the track, or an arrow's height without a page. The
    // lower bound shrinks with a track under kMinThumb, so it can't exceed the upper one. A track
    // of 100 with range 0 to 14 and page 5 gives 100 * 5 / 15 = 33.
    const int thumb = std::clamp(m_page ? static_cast<int>(int64_t(track) * m_page / span) : Arrow(), std::min(kMinThumb, track), track);
    const int travel = MaxPos() - m_min;
    const int shown = m_dragging ? m_trackPos : m_pos;
    // The thumb's top moves over the track left free by the thumb. With 16-pixel arrows, track
    // 100, thumb 33 and position 5 of 10, it is 16 + 67 * 5 / 10 = 49.
    const int top = Arrow() + (travel > 0 ? static_cast<int>(int64_t(track - thumb) * (shown - m_min) / travel) : 0);
    return {0, top, client.Width(), top + thumb};
}

void CScrollBar::OnPaint()
{
    CPaintDC dc(this);
    RECT client;
    GetClientRect(&client);
    dc.FillSolidRect(client, GetSysColor(COLOR_SCROLLBAR));
    const int arrow = Arrow();
    const RECT up{0, 0, client.Width(), arrow};
    const RECT down{0, client.Height() - arrow, client.Width(), client.Height()};
    for (const RECT& box : {up, down}) {
        dc.FillSolidRect(box, GetSysColor(COLOR_BTNFACE));
        dc.Draw3dRect(box, RGB(255, 255, 255), GetSysColor(COLOR_BTNSHADOW));
    }
    // Small triangles pointing up and down.
    for (int row = 0; row < arrow / 4; ++row) {
        const int half = row;
        const int mid = client.Width() / 2;
        dc.FillSolidRect(mid - half, arrow / 3 + row, 2 * half + 1, 1, RGB(0, 0, 0));
        dc.FillSolidRect(mid - half, client.Height() - arrow / 3 - row - 1, 2 * half + 1, 1, RGB(0, 0, 0));
    }
    if (IsWindowEnabled() && MaxPos() > m_min) {
        const RECT thumb = ThumbRect();
        dc.FillSolidRect(thumb, kThumb);
        dc.Draw3dRect(thumb, RGB(255, 255, 255), GetSysColor(COLOR_BTNSHADOW));
    }
}

void CScrollBar::Notify(UINT code, int pos)
{
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_VSCROLL, MAKEWPARAM(code, pos), reinterpret_cast<LPARAM>(this));
}

void CScrollBar::OnLButtonDown(UINT, POINT point)
{
    RECT client;
    GetClientRect(&client);
    SetCapture();
    const RECT thumb = ThumbRect();
    if (point.y < Arrow())
        Notify(SB_LINEUP);
    else if (point.y >= client.Height() - Arrow())
        Notify(SB_LINEDOWN);
    else if (MaxPos() <= m_min)
        return;
    else if (point.y < thumb.top)
        Notify(SB_PAGEUP);
    else if (point.y >= thumb.bottom)
        Notify(SB_PAGEDOWN);
    else {
        m_dragging = true;
        m_grabOffset = point.y - thumb.top;
        // ThumbRect reads m_trackPos as soon as m_dragging is set, so it has to start at the
        // current position or the thumb would jump.
        m_trackPos = m_pos;
    }
}

void CScrollBar::OnMouseMove(UINT, POINT point)
{
    if (!m_dragging)
        return;
    RECT client;
    GetClientRect(&client);
    const RECT thumb = ThumbRect();
    const int room = client.Height() - 2 * Arrow() - thumb.Height();
    const int top = point.y - m_grabOffset - Arrow();
    // Inverts ThumbRect, adding half the room to round to the nearest position. With room 67,
    // travel 10 and the thumb 33 below the arrow, (330 + 33) / 67 gives 5. A thumb that fills the
    // track has no room and stays at m_min.
    const int pos = room > 0 ? Clamp(m_min + static_cast<int>((int64_t(top) * (MaxPos() - m_min) + room / 2) / room)) : m_min;
    if (pos == m_trackPos)
        return;
    m_trackPos = pos;
    Invalidate();
    Notify(SB_THUMBTRACK, pos);
}

void CScrollBar::OnLButtonUp(UINT, POINT)
{
    if (::GetCapture() == this)
        ::ReleaseCapture();
    if (m_dragging) {
        // Cleared before the parent is told, so that ThumbRect and GetScrollInfo go by m_pos again
        // while it handles the final position.
        m_dragging = false;
        Notify(SB_THUMBPOSITION, m_trackPos);
    }
    Notify(SB_ENDSCROLL);
}

} // namespace platform
