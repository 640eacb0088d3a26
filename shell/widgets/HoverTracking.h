#pragma once
// The hover rule the widgets share: a move counts only when the window under the cursor is
// the widget itself, the program is in the foreground, and the left button is not held
// unless the widget already hovers.

#include "platform/ui/CWnd.h"

// `point` in the widget's client coordinates, `flags` of the WM_MOUSEMOVE.
bool IsHoverMove(CWnd& widget, UINT flags, POINT point, bool bHovering);
// Asks for one WM_MOUSELEAVE when the mouse leaves the widget.
void TrackMouseLeave(CWnd& widget);

// The cell under the mouse of a widget of cells.
class CellHover {
public:
    // True when the move starts hovering or reaches another cell (-1: off every cell); a
    // WM_MOUSELEAVE is then asked for.
    bool Move(CWnd& widget, UINT flags, POINT point, int nCell);
    // The mouse left, or the focus went.
    void Clear();

    BOOL IsHovering() const { return m_bHovering; }
    int GetCell() const { return m_nCell; }

private:
    BOOL m_bHovering = FALSE;
    int m_nCell = -1;
};
