#pragma once
// A strip of image cells: the base picture with the cell under the mouse highlighted, one
// tooltip per cell, and a press on a cell handed to OnCellClick.

#include "shell/widgets/CellStrip.h"
#include "shell/widgets/HoverTracking.h"
#include "shell/widgets/IToolTipCtrl.h"
#include "platform/ui/CWnd.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CImage_Buttons : public CWnd, public IToolTipTextSource {
public:
    // The window is expected to have the base picture's size: cells are in its pixels.
    void LoadImages(std::string_view baseFile, std::string_view cellFile, int16_t nCols, int16_t nRows);
    // The tip of the next cell, in cell order.
    void AddTip(std::string_view text);
    // After LoadImages: the tooltip control with one tool per cell.
    void CreateTips();
    void SetOwner(HWND owner) { m_hOwner = owner; }
    int HitTest(POINT point) const { return m_strip.HitTest(point); }
    RECT GetCellRect(int index) const { return m_strip.GetCellRect(index); }

    int GetHoveredCell() const { return m_hover.GetCell(); }
    BOOL IsHovering() const { return m_hover.IsHovering(); }
    const IToolTipCtrl* GetToolTip() const { return m_pToolTip.get(); }
    // The tip of the tool, cut to the request's buffer on a character boundary; no answer
    // for tool 0 or one past the tips.
    BOOL OnToolTipNeedText(TOOLTIPTEXT* text) override;

protected:
    virtual void OnCellClick(int16_t /*nIndex*/) {}
    HWND GetOwnerWnd() const { return m_hOwner; }
    const CellStrip& Strip() const { return m_strip; }

    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnMouseMove(UINT flags, POINT point) override;
    void OnMouseLeave() override;
    void OnKillFocus(CWnd* newWnd) override;
    void OnLButtonDown(UINT flags, POINT point) override;

private:
    CellStrip m_strip;
    CellHover m_hover;
    std::vector<std::string> m_tips;
    std::unique_ptr<IToolTipCtrl> m_pToolTip;
    HWND m_hOwner = nullptr;
};
