/*
 * Draws the strip with the hovered cell highlighted and turns mouse messages into hover changes
 * and cell presses. The index from HitTest serves both the highlight and OnCellClick.
 */
#include "shell/widgets/CImage_Buttons.h"

void CImage_Buttons::LoadImages(std::string_view baseFile, std::string_view cellFile, int16_t nCols, int16_t nRows)
{
    m_strip.Load(baseFile, cellFile, nCols, nRows);
    Invalidate();
}

void CImage_Buttons::CreateTips()
{
    if (!MakeToolTip())
        return;
    for (int i = 0; i < m_strip.Grid().GetCellCount(); ++i) {
        const RECT cell = GetCellRect(i);
        // Tool ids start at 1 because CTipWnd answers id n with tip n - 1, so cell 0 shows the
        // first tip.
        ToolTip()->AddTool(this, LPSTR_TEXTCALLBACK, &cell, UINT_PTR(i + 1));
    }
}

BOOL CImage_Buttons::OnEraseBkgnd(CDC* dc)
{
    RECT client;
    GetClientRect(&client);
    m_strip.Draw(*dc, client, m_hover.GetCell());
    return TRUE;
}

void CImage_Buttons::OnMouseMove(UINT flags, POINT point)
{
    if (m_hover.Move(*this, flags, point, HitTest(point)))
        Invalidate();
}

void CImage_Buttons::OnMouseLeave()
{
    m_hover.Clear();
    Invalidate();
}

void CImage_Buttons::OnKillFocus(CWnd* newWnd)
{
    m_hover.Clear();
    CWnd::OnKillFocus(newWnd);
}

void CImage_Buttons::OnLButtonDown(UINT flags, POINT point)
{
    CWnd::OnLButtonDown(flags, point);
    // A press outside the cells arrives as -1, so overrides have to expect it.
    OnCellClick(int16_t(HitTest(point)));
}
