/*
 * Filters mouse moves by window, button and foreground, and turns those that pass into changes of
 * hovered cell. Each accepted move renews the leave request, because one request yields only one
 * message.
 */
#include "shell/widgets/HoverTracking.h"

#include "platform/ui/WindowManager.h"

bool IsHoverMove(CWnd& widget, UINT flags, POINT point, bool bHovering)
{
    widget.ClientToScreen(&point);
    CWnd* under = WindowFromPoint(point);
    if ((flags & MK_LBUTTON) && !bHovering)
        return false;
    return under == &widget && GetActiveWindow() != nullptr;
}

void TrackMouseLeave(CWnd& widget)
{
    TRACKMOUSEEVENT track;
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = &widget;
    TrackMouseEvent(&track);
}

bool CellHover::Move(CWnd& widget, UINT flags, POINT point, int nCell)
{
    // While hovering, a move within cell 2 is dropped, but one from cell 2 to -1 is stored and
    // reported.
    if (!IsHoverMove(widget, flags, point, m_bHovering) || (m_bHovering && nCell == m_nCell))
        return false;
    m_bHovering = TRUE;
    m_nCell = nCell;
    TrackMouseLeave(widget);
    return true;
}

void CellHover::Clear()
{
    m_bHovering = FALSE;
    m_nCell = -1;
}
