#pragma once
// The previous and next page buttons: a 2 x 1 strip whose cells send WM_PAGE_PREV and
// WM_PAGE_NEXT to the owner.

#include "shell/widgets/CImage_Buttons.h"

class CPage_Buttons : public CImage_Buttons {
protected:
    void OnCellClick(int16_t nIndex) override;
};
