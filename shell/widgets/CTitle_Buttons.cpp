/*
 * Draws one of two cell strips over a solid fill and turns presses into minimizing, maximizing or
 * restoring, and closing the main window. SetMaximized only chooses the strip drawn; a press on
 * the middle button reads the main window's own style instead.
 */
#include "shell/widgets/CTitle_Buttons.h"

void CTitle_Buttons::LoadImages(std::string_view maxBaseFile, std::string_view maxCellFile,
                                std::string_view normalBaseFile, std::string_view normalCellFile, int16_t nCols,
                                int16_t nRows)
{
    CImage_Buttons::LoadImages(maxBaseFile, maxCellFile, nCols, nRows);
    // Loaded second because it takes over the grid that the base call has just worked out.
    m_restored.Load(normalBaseFile, normalCellFile, Strip());
}

void CTitle_Buttons::SetMaximized(BOOL bMaximized)
{
    if (bMaximized == m_bMaximized)
        return;
    m_bMaximized = bMaximized;
    Invalidate();
}

void CTitle_Buttons::SetBkColor(COLORREF colour)
{
    if (colour == m_bkColor)
        return;
    m_bkColor = colour;
    Invalidate();
}

BOOL CTitle_Buttons::OnEraseBkgnd(CDC* dc)
{
    RECT client;
    GetClientRect(&client);
    dc->FillSolidRect(client, m_bkColor);
    (m_bMaximized ? Strip() : m_restored).Draw(*dc, client, GetHoveredCell());
    return TRUE;
}

void CTitle_Buttons::OnCellClick(int16_t nIndex)
{
    CWnd* main = AfxGetMainWnd();
    if (!main)
        return;
    // The close is posted rather than sent, so this press handler returns before the main window
    // handles it.
    if (nIndex == 0)
        main->ShowWindow(SW_MINIMIZE);
    else if (nIndex == 1)
        main->ShowWindow(main->GetStyle() & WS_MAXIMIZE ? SW_SHOWNORMAL : SW_SHOWMAXIMIZED);
    else if (nIndex == 2)
        main->PostMessage(WM_CLOSE);
}
