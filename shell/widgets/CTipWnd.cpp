/*
 * Relays the window's messages to a tooltip control and answers the control's text requests from
 * the tip list. MakeToolTip may be called again: it creates the control if needed and activates it
 * each time.
 */
#include "shell/widgets/CTipWnd.h"

#include "platform/sys/Text.h"

BOOL CTipWnd::MakeToolTip()
{
    if (!m_ToolTip.IsCreated() && !m_ToolTip.Create(this, TTS_ALWAYSTIP))
        return FALSE;
    m_ToolTip.Activate(TRUE);
    return TRUE;
}

LRESULT CTipWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    const MSG relayed{this, message, wParam, lParam};
    m_ToolTip.RelayEvent(&relayed);
    return CWnd::OnMessage(message, wParam, lParam);
}

BOOL CTipWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header->hwndFrom != &m_ToolTip || header->code != TTN_NEEDTEXT)
        return CWnd::OnNotify(wParam, lParam, result);
    auto* request = reinterpret_cast<TOOLTIPTEXT*>(lParam);
    const UINT_PTR id = header->idFrom;
    // Valid ids run from 1 to the number of tips, so id 3 reads m_tips[2].
    if (id == 0 || id > m_tips.size())
        return FALSE;
    platform::WriteTextField(request->szText, m_tips[id - 1]);
    *result = 0;
    return TRUE;
}
