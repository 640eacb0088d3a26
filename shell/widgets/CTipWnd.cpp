#include "shell/widgets/CTipWnd.h"

#include "platform/sys/Text.h"

BOOL CTipWnd::OnToolTipNeedText(TOOLTIPTEXT* text)
{
    if (text->idFrom == 0 || text->idFrom > m_tips.size())
        return FALSE;
    platform::WriteTextField(text->szText, m_tips[text->idFrom - 1]);
    return TRUE;
}

IToolTipCtrl* CTipWnd::MakeToolTip()
{
    m_pToolTip = CreateToolTipCtrl(*this);
    if (!m_pToolTip->Create(this, TTS_ALWAYSTIP)) {
        m_pToolTip.reset();
        return nullptr;
    }
    m_pToolTip->Activate(TRUE);
    return m_pToolTip.get();
}

LRESULT CTipWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pToolTip)
        m_pToolTip->RelayEvent(this, message, wParam, lParam);
    return CWnd::OnMessage(message, wParam, lParam);
}
