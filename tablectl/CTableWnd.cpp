/*
 * Turns the window's messages into calls on the CTable it was built with, and keeps no state of
 * the table itself. The strip's own messages are caught in OnMessage ahead of CDialog, which gets
 * whatever is not listed there.
 */
#include "tablectl/CTableWnd.h"

#include "platform/ui/CButton.h"
#include "tablectl/CControl_Buttons.h"
#include "tablectl/CTable.h"

LRESULT CTableWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_TABLE_CTRLBUTTON0:
        m_table.OnPreTrick();
        return 0;
    // Both of these strip buttons raise the same event, so the host cannot tell them apart.
    case WM_TABLE_CTRLBUTTON1:
    case WM_TABLE_CTRLBUTTON2:
        m_table.OnSelectAction();
        return 0;
    default:
        return CDialog::OnMessage(message, wParam, lParam);
    }
}

BOOL CTableWnd::OnCommand(WPARAM wParam, LPARAM /*lParam*/)
{
    // Other notifications from the same items are left unhandled; only a click acts.
    if (HIWORD(wParam) != BN_CLICKED) return FALSE;
    switch (LOWORD(wParam)) {
    case IDC_SEND:
        m_table.OnClickedSend();
        return TRUE;
    case IDC_GUO:
        m_table.OnClickedGuo();
        return TRUE;
    case IDC_START:
        m_table.OnClickedStart();
        return TRUE;
    default:
        return FALSE;
    }
}

void CTableWnd::OnSize(UINT /*type*/, int /*cx*/, int /*cy*/)
{
    m_table.OnSize();
}

BOOL CTableWnd::OnEraseBkgnd(CDC* dc)
{
    m_table.OnEraseBkgnd(*dc);
    return TRUE;
}

void CTableWnd::OnTimer(UINT_PTR id)
{
    m_table.OnTimer(id);
}

void CTableWnd::OnLButtonDown(UINT /*flags*/, POINT point)
{
    m_table.OnLButtonDown(point);
}

void CTableWnd::OnRButtonDown(UINT /*flags*/, POINT /*point*/)
{
    m_table.OnRButtonDown();
}
