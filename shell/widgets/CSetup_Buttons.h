#pragma once
// The setup strip: shop, help, settings and exit, a 4 x 1 strip whose cells send
// WM_SETUP_SHOP to WM_SETUP_EXIT to the owner.

#include "shell/widgets/CImage_Buttons.h"

class CSetup_Buttons : public CImage_Buttons {
protected:
    void OnCellClick(int16_t nIndex) override;
};
