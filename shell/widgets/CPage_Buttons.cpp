/*
 * Sends the owner a previous-page message for cell 0 and a next-page message for cell 1; other
 * indexes send nothing.
 */
#include "shell/widgets/CPage_Buttons.h"

#include "shell/widgets/WidgetMessages.h"

void CPage_Buttons::OnCellClick(int16_t nIndex)
{
    if (nIndex == 0)
        ::SendMessage(GetOwnerWnd(), WM_PAGE_PREV);
    else if (nIndex == 1)
        ::SendMessage(GetOwnerWnd(), WM_PAGE_NEXT);
}
