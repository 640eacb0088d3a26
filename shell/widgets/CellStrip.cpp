#include "shell/widgets/CellStrip.h"

#include "platform/gfx/Graphics.h"

void CellStrip::Load(std::string_view baseFile, std::string_view cellFile, int16_t nCols, int16_t nRows)
{
    m_pBase = Gdiplus::Image::FromFile(baseFile);
    SIZE cell;
    if (nCols > 0 && nRows > 0)
        cell = {m_pBase->GetWidth() / nCols, m_pBase->GetHeight() / nRows};
    Cut(cellFile, nCols, nRows, cell);
}

void CellStrip::Load(std::string_view baseFile, std::string_view cellFile, const CellStrip& geometry)
{
    m_pBase = Gdiplus::Image::FromFile(baseFile);
    Cut(cellFile, geometry.m_nCols, geometry.m_nRows, geometry.m_cellSize);
}

void CellStrip::Cut(std::string_view cellFile, int16_t nCols, int16_t nRows, SIZE cell)
{
    m_cells.clear();
    m_pCell = Gdiplus::Image::FromFile(cellFile);
    // A strip without rows or columns has no cells.
    m_nCols = nCols > 0 && nRows > 0 ? nCols : 0;
    m_nRows = nCols > 0 && nRows > 0 ? nRows : 0;
    m_cellSize = cell;
    for (int r = 0; r < m_nRows; ++r)
        for (int k = 0; k < m_nCols; ++k)
            m_cells.push_back(m_pCell->Clone(k * cell.cx, r * cell.cy, cell.cx, cell.cy));
}

RECT CellStrip::GetCellRect(int index) const
{
    if (m_nCols <= 0 || index < 0)
        return {};
    const int r = index / m_nCols, k = index % m_nCols;
    return {k * m_cellSize.cx, r * m_cellSize.cy, (k + 1) * m_cellSize.cx, (r + 1) * m_cellSize.cy};
}

int CellStrip::HitTest(POINT point) const
{
    for (int i = 0; i < m_nCols * m_nRows; ++i)
        if (GetCellRect(i).Contains(point))
            return i;
    return -1;
}

void CellStrip::Draw(CDC& dc, const RECT& client, int nHovered) const
{
    Gdiplus::Graphics graphics(dc);
    graphics.DrawImage(m_pBase.get(), client.left, client.top, client.Width(), client.Height());
    if (nHovered < 0 || nHovered >= GetCellCount())
        return;
    const RECT cell = GetCellRect(nHovered);
    graphics.DrawImage(m_cells[size_t(nHovered)].get(), cell.left, cell.top);
}
