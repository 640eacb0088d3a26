#pragma once
// The caption buttons minimize, maximize or restore, and close of the main window, on the
// caption strip's colour: one picture set while the main window is maximized, one while it
// is not, both with the maximized set's cells. No tooltips.

#include "shell/widgets/CImage_Buttons.h"

class CTitle_Buttons : public CImage_Buttons {
public:
    void LoadImages(std::string_view maxBaseFile, std::string_view maxCellFile, std::string_view normalBaseFile,
                    std::string_view normalCellFile, int16_t nCols, int16_t nRows);
    void SetMaximized(BOOL bMaximized);
    void SetBkColor(COLORREF colour);

protected:
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnCellClick(int16_t nIndex) override;

private:
    CellStrip m_restored;
    BOOL m_bMaximized = TRUE;
    COLORREF m_bkColor = RGB(9, 9, 9);
};
