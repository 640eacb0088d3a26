#pragma once
// A vertical scroll bar (SBS_VERT): arrows at both ends and a thumb in the track between
// them. It does not move itself: presses on the arrows and the track and drags of the thumb
// reach the parent as WM_VSCROLL, which sets the new position.

#include "platform/ui/CWnd.h"

constexpr DWORD SBS_VERT = 0x0001;

constexpr UINT SB_LINEUP = 0;
constexpr UINT SB_LINEDOWN = 1;
constexpr UINT SB_PAGEUP = 2;
constexpr UINT SB_PAGEDOWN = 3;
constexpr UINT SB_THUMBPOSITION = 4;
constexpr UINT SB_THUMBTRACK = 5;
constexpr UINT SB_ENDSCROLL = 8;

constexpr UINT SIF_RANGE = 0x0001;
constexpr UINT SIF_PAGE = 0x0002;
constexpr UINT SIF_POS = 0x0004;
constexpr UINT SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS;

struct SCROLLINFO {
    UINT cbSize = sizeof(SCROLLINFO);
    UINT fMask = 0;
    int nMin = 0;
    int nMax = 0;
    UINT nPage = 0;
    int nPos = 0;
    int nTrackPos = 0;
};

namespace platform {

class CScrollBar : public CWnd {
public:
    // The position is kept within min .. max - page + 1 (max with no page).
    int SetScrollPos(int pos, BOOL redraw = TRUE);
    int GetScrollPos() const { return m_pos; }
    void SetScrollRange(int min, int max, BOOL redraw = TRUE);
    void GetScrollRange(int* min, int* max) const;
    BOOL SetScrollInfo(const SCROLLINFO* info, BOOL redraw = TRUE);
    BOOL GetScrollInfo(SCROLLINFO* info, UINT mask = SIF_ALL) const;

protected:
    void OnPaint() override;
    void OnLButtonDown(UINT flags, POINT point) override;
    void OnMouseMove(UINT flags, POINT point) override;
    void OnLButtonUp(UINT flags, POINT point) override;

private:
    int Arrow() const;
    RECT ThumbRect() const;
    int MaxPos() const;
    int Clamp(int pos) const;
    void Notify(UINT code, int pos = 0);

    int m_min = 0;
    int m_max = 100;
    UINT m_page = 0;
    int m_pos = 0;
    // While the thumb is dragged: where it was grabbed and the position it shows.
    bool m_dragging = false;
    int m_grabOffset = 0;
    int m_trackPos = 0;
};

} // namespace platform

using platform::CScrollBar;
