/*
 * Forwards menu reads and changes to the platform's CMenu, and hands measuring and drawing to the
 * painter set by SetPainter. While no painter is set, both requests are left as they came.
 */
#include "shell/widgets/CGamePopupMenu.h"

UINT CGamePopupMenu::GetMenuItemID(int nPos) const
{
    const UINT id = CMenu::GetMenuItemID(nPos);
    return id == UINT(-1) ? kSubmenuItemId : id;
}

std::string CGamePopupMenu::GetMenuString(UINT item, UINT flags) const
{
    std::string text;
    CMenu::GetMenuString(item, text, flags);
    return text;
}

BOOL CGamePopupMenu::ModifyMenu(UINT nPos, UINT flags, UINT_PTR id, uintptr_t itemData)
{
    return CMenu::ModifyMenu(nPos, flags, id, itemData);
}

void CGamePopupMenu::MeasureItem(MEASUREITEMSTRUCT* item)
{
    if (m_pPainter)
        m_pPainter->MeasureItem(item);
}

void CGamePopupMenu::DrawItem(DRAWITEMSTRUCT* item)
{
    if (m_pPainter)
        m_pPainter->DrawItem(item);
}
