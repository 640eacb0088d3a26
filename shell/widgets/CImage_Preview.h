#pragma once
// A paged grid of pictures: the preview pictures of the caller's items, loaded page by page
// as the pages are first shown, one tooltip per cell with the item's name, and a press on a
// cell sent to the owner as WM_PREVIEW_SELECT with the item's index.

#include "common/CActionItem.h"
#include "platform/gfx/GdiObjects.h"
#include "platform/gfx/Image.h"
#include "shell/widgets/CTipWnd.h"
#include "shell/widgets/CellGrid.h"
#include "shell/widgets/HoverTracking.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CImage_Preview : public CTipWnd {
public:
    using Items = std::vector<std::unique_ptr<CActionItem>>;

    CImage_Preview();
    ~CImage_Preview() override;

    // Lays the grid out over `area` (at least one cell each way), counts the pages, makes
    // the tips and loads the first page. The items stay the caller's. Clears the owner.
    void SetItems(const Items* pItems, const RECT& area, int16_t nCellWidth, int16_t nCellHeight);
    void SetOwner(HWND owner) { m_hOwner = owner; }
    void SetBkImage(std::string_view file);
    // TRUE when the page changed; the caller redraws.
    BOOL PrevPage();
    BOOL NextPage();
    // The grid from the client size, the current page's pictures and tools.
    void Relayout();

    int16_t GetPageCount() const { return m_nPageCount; }
    int16_t GetCurrentPage() const { return m_nCurrentPage; }
    int GetHoveredItem() const { return m_hover.GetCell(); }
    // Cell of the current layout under the point, -1 in the strips no whole cell covers.
    int HitTest(POINT point) const { return m_grid.HitTest(point); }
    RECT GetCellRect(int nCell) const { return m_grid.GetCellRect(nCell); }
    bool IsPictureLoaded(size_t nItem) const { return nItem < m_images.size() && m_images[nItem]; }

protected:
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnMouseMove(UINT flags, POINT point) override;
    void OnMouseLeave() override;
    void OnKillFocus(CWnd* newWnd) override;
    void OnLButtonDown(UINT flags, POINT point) override;

private:
    int FirstItemOfPage() const { return m_grid.GetCellCount() * m_nCurrentPage; }
    void AddPageTools();

    CellHover m_hover;
    int16_t m_nPageCount = 1;
    int16_t m_nCurrentPage = 0;
    // The cells of the current layout.
    CellGrid m_grid;
    std::unique_ptr<Gdiplus::Image> m_pBkImage;
    // By item index; null until the item's page is first shown.
    std::vector<std::unique_ptr<Gdiplus::Image>> m_images;
    std::vector<UINT_PTR> m_toolIds;
    HPEN m_hGridPen = nullptr;
    HWND m_hOwner = nullptr;
    const Items* m_pItems = nullptr;
};
