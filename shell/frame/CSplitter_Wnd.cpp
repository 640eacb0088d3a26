/*
 * Fills the whole client area itself; TRUE tells Windows that no erasing remains.
 */
#include "shell/frame/CSplitter_Wnd.h"

BOOL CSplitter_Wnd::OnEraseBkgnd(CDC* dc)
{
    RECT client;
    GetClientRect(&client);
    if (m_phBrush && *m_phBrush)
        dc->FillRect(client, *m_phBrush);
    else
        dc->FillSolidRect(client, RGB(255, 0, 0));
    return TRUE;
}
