/*
 * Maps cells 0 to 3 onto consecutive messages, so cell 2 sends WM_SETUP_SHOP + 2; -1 sends
 * nothing.
 */
#include "shell/widgets/CSetup_Buttons.h"

#include "shell/widgets/WidgetMessages.h"

void CSetup_Buttons::OnCellClick(int16_t nIndex)
{
    if (nIndex >= 0 && nIndex <= 3)
        ::SendMessage(GetOwnerWnd(), WM_SETUP_SHOP + UINT(nIndex));
}
