/*
 * Measures the strip from its cell grid and turns clicks on cells 0 to 2 into consecutive messages
 * to the owner window.
 */
#include "tablectl/CControl_Buttons.h"

SIZE CControl_Buttons::GetImageSize() const
{
    const CellGrid& grid = Strip().Grid();
    return {grid.cols * grid.cell.cx, grid.rows * grid.cell.cy};
}

void CControl_Buttons::OnCellClick(int16_t nIndex)
{
    if (nIndex < 0 || nIndex > 2) return;
    ::SendMessage(GetOwnerWnd(), WM_TABLE_CTRLBUTTON0 + static_cast<UINT>(nIndex));
}
