/*
 * Shows the items' pictures in pages over a grid of cells. SetItems counts the pages and fills the
 * tips; Relayout then takes the grid from the client size, loads the current page's missing
 * pictures and rebuilds its tools, and it runs again on each page change. An item's index is the
 * page number times the cells per page plus the cell, and painting, tools, hover and presses all
 * use that sum.
 */
#include "shell/widgets/CImage_Preview.h"

#include "platform/gfx/Graphics.h"
#include "shell/widgets/WidgetMessages.h"

#include <algorithm>

CImage_Preview::CImage_Preview() : m_hGridPen(CreatePen(PS_SOLID, 1, RGB(3, 3, 3))) {}

CImage_Preview::~CImage_Preview()
{
    DeleteObject(m_hGridPen);
}

void CImage_Preview::SetItems(const Items* pItems, const RECT& area, int16_t nCellWidth, int16_t nCellHeight)
{
    m_grid.cell = {nCellWidth, nCellHeight};
    m_pItems = pItems;
    // SetOwner has to follow this call, or presses are sent to a null window.
    m_hOwner = nullptr;
    // This grid serves the page count; Relayout replaces it with one from the client size, so the
    // area has to match the client for the count to fit.
    m_grid.cols = std::max(1, nCellWidth > 0 ? area.Width() / nCellWidth : 1);
    m_grid.rows = std::max(1, nCellHeight > 0 ? area.Height() / nCellHeight : 1);
    m_nCurrentPage = 0;
    const int n = pItems ? int(pItems->size()) : 0;
    const int perPage = m_grid.GetCellCount();
    // Rounded up: 13 items at 6 per page give (13 + 5) / 6 = 3 pages. An empty list still has one
    // page.
    m_nPageCount = int16_t(n > perPage ? (n + perPage - 1) / perPage : 1);
    m_images.clear();
    m_images.resize(size_t(n));
    MakeToolTip();
    ClearTips();
    // A null item gets an empty tip, which keeps tip and item indexes equal.
    for (int i = 0; i < n; ++i)
        AddTip((*pItems)[size_t(i)] ? (*pItems)[size_t(i)]->m_bstrName : std::string());
    Relayout();
}

void CImage_Preview::SetBkImage(std::string_view file)
{
    m_pBkImage = Gdiplus::Image::FromFile(file);
    Invalidate();
}

void CImage_Preview::Relayout()
{
    RECT client;
    GetClientRect(&client);
    m_grid.cols = m_grid.cell.cx > 0 ? client.Width() / m_grid.cell.cx : 0;
    m_grid.rows = m_grid.cell.cy > 0 ? client.Height() / m_grid.cell.cy : 0;
    // Pictures are loaded when their page is first shown and kept from then on.
    const int first = FirstItemOfPage();
    // The items are the caller's: a vector that shrank since SetItems loads no more.
    const int last = std::min({first + m_grid.GetCellCount(), int(m_images.size()), int(m_pItems ? m_pItems->size() : 0)});
    for (int i = first; i < last; ++i)
        if (!m_images[size_t(i)] && (*m_pItems)[size_t(i)])
            m_images[size_t(i)] = Gdiplus::Image::FromFile((*m_pItems)[size_t(i)]->m_bstrPreview);
    AddPageTools();
}

void CImage_Preview::AddPageTools()
{
    CToolTipCtrl* tips = ToolTip();
    if (!tips)
        return;
    // Tool ids depend on the page: with 6 cells, page 0 uses 1 to 6 and page 1 uses 7 to 12. The
    // ids last added are remembered so that they can be removed here.
    for (UINT_PTR id : m_toolIds)
        tips->DelTool(this, id);
    m_toolIds.clear();
    for (int cell = 0; cell < m_grid.GetCellCount(); ++cell) {
        const RECT rect = GetCellRect(cell);
        m_toolIds.push_back(UINT_PTR(cell + FirstItemOfPage() + 1));
        tips->AddTool(this, LPSTR_TEXTCALLBACK, &rect, m_toolIds.back());
    }
}

BOOL CImage_Preview::PrevPage()
{
    if (m_nCurrentPage == 0 || m_nPageCount < 2) {
        m_nCurrentPage = 0;
        return FALSE;
    }
    --m_nCurrentPage;
    Relayout();
    return TRUE;
}

BOOL CImage_Preview::NextPage()
{
    if (m_nCurrentPage >= m_nPageCount - 1) {
        m_nCurrentPage = int16_t(m_nPageCount - 1);
        return FALSE;
    }
    ++m_nCurrentPage;
    Relayout();
    return TRUE;
}

BOOL CImage_Preview::OnEraseBkgnd(CDC* dc)
{
    RECT client;
    GetClientRect(&client);
    Gdiplus::Graphics graphics(*dc);
    graphics.DrawImage(m_pBkImage.get(), 0, 0, client.Width(), client.Height());
    const int first = FirstItemOfPage();
    // A last page that is not full stops at the last item and leaves the remaining cells to the
    // background. Each picture is inset by a pixel so that the grid lines stay clear of it.
    for (int cell = 0; cell < m_grid.GetCellCount() && first + cell < int(m_images.size()); ++cell) {
        const RECT r = GetCellRect(cell);
        graphics.DrawImage(m_images[size_t(first + cell)].get(), r.left + 1, r.top + 1, r.Width() - 2, r.Height() - 2);
    }
    const HPEN old = dc->SelectObject(m_hGridPen);
    const SIZE cell = m_grid.cell;
    // Inner lines only: 3 columns get lines at one and two cell widths.
    for (int i = 1; i < m_grid.cols; ++i) {
        dc->MoveTo(i * cell.cx, 0);
        dc->LineTo(i * cell.cx, m_grid.rows * cell.cy);
    }
    for (int i = 1; i < m_grid.rows; ++i) {
        dc->MoveTo(0, i * cell.cy);
        dc->LineTo(m_grid.cols * cell.cx, i * cell.cy);
    }
    dc->SelectObject(old);
    return TRUE;
}

void CImage_Preview::OnMouseMove(UINT flags, POINT point)
{
    // The grid draws no hover state: nothing is repainted.
    const int cell = HitTest(point);
    // Hover is kept by item index, so cell 0 of page 1 with 6 cells per page is item 6; -1 stays
    // -1.
    m_hover.Move(*this, flags, point, cell < 0 ? -1 : cell + FirstItemOfPage());
}

void CImage_Preview::OnMouseLeave()
{
    m_hover.Clear();
    Invalidate();
}

void CImage_Preview::OnKillFocus(CWnd* newWnd)
{
    m_hover.Clear();
    CWnd::OnKillFocus(newWnd);
}

void CImage_Preview::OnLButtonDown(UINT flags, POINT point)
{
    CWnd::OnLButtonDown(flags, point);
    const int cell = HitTest(point);
    if (cell >= 0)
        ::SendMessage(m_hOwner, WM_PREVIEW_SELECT, WPARAM(uint16_t(cell + FirstItemOfPage())));
}
