#pragma once
// The table's control-button strip: its cells post the table's control messages to the
// table window.

#include "platform/ui/CWnd.h"
#include "shell/widgets/CImage_Buttons.h"

constexpr UINT WM_TABLE_CTRLBUTTON0 = WM_USER + 300;
constexpr UINT WM_TABLE_CTRLBUTTON1 = WM_USER + 301;
constexpr UINT WM_TABLE_CTRLBUTTON2 = WM_USER + 302;

class CControl_Buttons : public CImage_Buttons {
public:
    // The base picture's size as its cells cover it; 0 by 0 without a picture.
    SIZE GetImageSize() const;

protected:
    void OnCellClick(int16_t nIndex) override;
};
