#include "shell/widgets/CImage_Buttons.h"

#include "shell/widgets/TipTexts.h"

void CImage_Buttons::LoadImages(std::string_view baseFile, std::string_view cellFile, int16_t nCols, int16_t nRows)
{
    m_strip.Load(baseFile, cellFile, nCols, nRows);
    Invalidate();
}

void CImage_Buttons::AddTip(std::string_view text)
{
    m_tips.emplace_back(text);
}

void CImage_Buttons::CreateTips()
{
    m_pToolTip = CreateToolTipCtrl(*this);
    if (!m_pToolTip->Create(this, TTS_ALWAYSTIP))
        return;
    m_pToolTip->Activate(TRUE);
    for (int i = 0; i < m_strip.GetCellCount(); ++i)
        m_pToolTip->AddTool(this, UINT_PTR(i + 1), m_strip.GetCellRect(i));
}

BOOL CImage_Buttons::OnToolTipNeedText(TOOLTIPTEXT* text)
{
    return CopyTipText(m_tips, text);
}

LRESULT CImage_Buttons::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pToolTip)
        m_pToolTip->RelayEvent(this, message, wParam, lParam);
    return CWnd::OnMessage(message, wParam, lParam);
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
    OnCellClick(int16_t(HitTest(point)));
}
