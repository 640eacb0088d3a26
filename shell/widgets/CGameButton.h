#pragma once
// A flat owner-drawn text button on a fill colour that can act as a check button: a press
// flips its check mark once it has been drawn, and the mark shows as "√" before the caption.

#include "platform/gfx/GdiObjects.h"
#include "platform/ui/CButton.h"

class CGameButton : public CButton {
public:
    CGameButton();
    ~CGameButton() override;

    // The face's fill colour and the caption's colour.
    void SetBkColor(COLORREF fill, COLORREF text);
    // bToggle: a press flips the check mark; bClearOnFocus: the mark goes when the focus
    // moves to another CGameButton.
    void SetCheckStyle(BOOL bToggle, BOOL bClearOnFocus);
    void DrawItem(DRAWITEMSTRUCT* item) override;

    // Read and written by the owner.
    BOOL m_bChecked = FALSE;

protected:
    void OnLButtonDown(UINT flags, POINT point) override;
    void OnLButtonUp(UINT flags, POINT point) override;
    void OnKillFocus(CWnd* newWnd) override;

private:
    HBRUSH m_hFillBrush = nullptr;
    COLORREF m_fillColor = CButton::kFace;
    COLORREF m_textColor = RGB(0, 0, 0);
    BOOL m_bToggle = FALSE;
    BOOL m_bClearOnFocus = FALSE;
};
