#pragma once
// A strip of image cells: the base picture with the cell under the mouse highlighted, one
// tooltip per cell, and a press on a cell handed to OnCellClick.

#include "shell/widgets/CTipWnd.h"
#include "shell/widgets/CellStrip.h"
#include "shell/widgets/HoverTracking.h"

#include <cstdint>
#include <string_view>

class CImage_Buttons : public CTipWnd {
public:
    // The window is expected to have the base picture's size: cells are in its pixels.
    void LoadImages(std::string_view baseFile, std::string_view cellFile, int16_t nCols, int16_t nRows);
    // After LoadImages: the tooltip control with one tool per cell.
    void CreateTips();
    void SetOwner(HWND owner) { m_hOwner = owner; }
    int HitTest(POINT point) const { return m_strip.Grid().HitTest(point); }
    RECT GetCellRect(int index) const { return m_strip.Grid().GetCellRect(index); }

    // The base picture's size, which the strip's window is given.
    SIZE GetImageSize() const { return m_strip.BaseSize(); }
    int GetHoveredCell() const { return m_hover.GetCell(); }
    BOOL IsHovering() const { return m_hover.IsHovering(); }

protected:
    virtual void OnCellClick(int16_t /*nIndex*/) {}
    HWND GetOwnerWnd() const { return m_hOwner; }
    const CellStrip& Strip() const { return m_strip; }

    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnMouseMove(UINT flags, POINT point) override;
    void OnMouseLeave() override;
    void OnKillFocus(CWnd* newWnd) override;
    void OnLButtonDown(UINT flags, POINT point) override;

private:
    CellStrip m_strip;
    CellHover m_hover;
    HWND m_hOwner = nullptr;
};
