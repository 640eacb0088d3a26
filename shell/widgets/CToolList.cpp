/*
 * Keeps tools in a plain list, where window and id together identify an entry. Create has to come
 * first, as AddTool refuses until then.
 */
#include "shell/widgets/CToolList.h"

#include <algorithm>

std::unique_ptr<IToolTipCtrl> CreateToolTipCtrl(IToolTipTextSource& /*source*/)
{
    return std::make_unique<CToolList>();
}

BOOL CToolList::Create(CWnd* /*parent*/, DWORD /*style*/)
{
    m_bCreated = true;
    return TRUE;
}

BOOL CToolList::AddTool(CWnd* wnd, UINT_PTR id, const RECT& rect)
{
    if (!m_bCreated)
        return FALSE;
    // Adding the same window and id again replaces the old rectangle, so a lookup finds at most
    // one entry.
    DelTool(wnd, id);
    m_tools.push_back({wnd, id, rect});
    return TRUE;
}

void CToolList::DelTool(CWnd* wnd, UINT_PTR id)
{
    std::erase_if(m_tools, [&](const Tool& tool) { return tool.wnd == wnd && tool.id == id; });
}

BOOL CToolList::GetToolRect(CWnd* wnd, UINT_PTR id, RECT* rect) const
{
    const auto it = std::find_if(m_tools.begin(), m_tools.end(), [&](const Tool& t) { return t.wnd == wnd && t.id == id; });
    if (it == m_tools.end())
        return FALSE;
    *rect = it->rect;
    return TRUE;
}
