#include "tablectl/CTableWnd.h"

#include "tablectl/CTable.h"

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
