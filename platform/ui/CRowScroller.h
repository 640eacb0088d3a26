#pragma once
// A window's rows seen through a vertical scroll bar of its own: the position (a row number
// from 0 to the last position), moved by the bar's arrows, track and thumb and by the mouse
// wheel, three rows a notch, which repaint the window. The bar is shown only while there is
// something to scroll to.

#include "platform/ui/CScrollBar.h"

namespace platform {

class CRowScroller {
public:
    static constexpr int kBarWidth = 16;
    static constexpr int kRowsPerNotch = 3;

    // The window that shows the rows.
    explicit CRowScroller(CWnd& wnd) : m_wnd(wnd) {}

    // The bar, a hidden child of the window.
    void CreateBar(UINT nId);
    void MoveBar(const RECT& rect);
    // The positions 0 .. nLastPos and the rows a page moves; the position is kept in range.
    void SetRange(int nLastPos, int nPage);
    int GetPos() const { return m_nPos; }
    int GetLastPos() const { return m_nLastPos; }
    void SetPos(int nPos);
    bool IsBarShown() const { return m_nLastPos > 0; }
    CScrollBar& Bar() { return m_bar; }
    const CScrollBar& Bar() const { return m_bar; }
    // The bar's WM_VSCROLL and the wheel's turn; the window is repainted when the position
    // changed.
    void OnVScroll(UINT nCode, UINT nPos);
    void OnMouseWheel(int nDelta);

private:
    void UpdateBar();

    // Repainted when the position changed since nOld.
    void Moved(int nOld);

    CWnd& m_wnd;
    CScrollBar m_bar;
    int m_nPos = 0;
    int m_nLastPos = 0;
    int m_nPage = 1;
};

} // namespace platform
