/*
 * An owner-drawn button with a checked state. Mouse presses change the state, DrawItem shows it,
 * and moving the focus to another game button can clear it, which lets a group act like radio
 * buttons. The fill brush is owned here and replaced whenever the colours change.
 */
#include "shell/widgets/CGameButton.h"

#include "platform/sys/Text.h"

CGameButton::CGameButton() : m_hFillBrush(CreateSolidBrush(CButton::kFace)) {}

CGameButton::~CGameButton()
{
    DeleteObject(m_hFillBrush);
}

void CGameButton::SetBkColor(COLORREF fill, COLORREF text)
{
    if (fill == m_fillColor && text == m_textColor)
        return;
    DeleteObject(m_hFillBrush);
    m_hFillBrush = CreateSolidBrush(fill);
    m_fillColor = fill;
    m_textColor = text;
    Invalidate();
}

void CGameButton::SetCheckStyle(BOOL bToggle, BOOL bClearOnFocus)
{
    m_bToggle = bToggle;
    m_bClearOnFocus = bClearOnFocus;
}

void CGameButton::DrawItem(DRAWITEMSTRUCT* item)
{
    CDC& dc = *item->hDC;
    const std::string caption = GetWindowText();
    RECT rect = item->rcItem;
    // DrawFocusRect works by XOR, so the background must be repainted first or a second drawing
    // would erase the box.
    dc.FillRect(rect, m_hFillBrush);
    dc.SetTextColor(m_textColor);
    dc.SetBkMode(TRANSPARENT);
    if (m_bChecked) {
        dc.DrawFocusRect({rect.left, rect.top, rect.left + 18, rect.top + 18});
        dc.DrawText(platform::gbk(u8"√  ") + caption, &rect, DT_SINGLELINE | DT_CENTER | DT_BOTTOM);
    } else {
        dc.DrawFocusRect({rect.left, rect.top, rect.left + 15, rect.top + 15});
        dc.DrawText(caption, &rect, DT_SINGLELINE | DT_RIGHT);
    }
    dc.SetBkMode(OPAQUE);
    // Only a button that has been drawn toggles.
    m_bToggle = TRUE;
}

void CGameButton::OnLButtonDown(UINT flags, POINT point)
{
    // In toggle mode each press flips the state; otherwise a press clears it.
    m_bChecked = m_bToggle ? !m_bChecked : FALSE;
    CButton::OnLButtonDown(flags, point);
}

void CGameButton::OnLButtonUp(UINT flags, POINT point)
{
    if (!m_bToggle)
        m_bChecked = FALSE;
    Invalidate();
    CButton::OnLButtonUp(flags, point);
}

void CGameButton::OnKillFocus(CWnd* newWnd)
{
    // The cast gives null both for other window types and for a null newWnd, so leaving for those
    // keeps the check.
    const bool bToGameButton = dynamic_cast<CGameButton*>(newWnd) != nullptr;
    if (bToGameButton && m_bClearOnFocus)
        m_bChecked = FALSE;
    CButton::OnKillFocus(newWnd);
    if (bToGameButton)
        Invalidate();
}
