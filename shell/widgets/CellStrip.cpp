/*
 * Holds a base picture and a second picture cut into one piece per grid cell. Both Load versions
 * settle the grid and end in Cut; Draw paints the base and lays the hovered cell's piece over it.
 */
#include "shell/widgets/CellStrip.h"

#include "platform/gfx/Graphics.h"

void CellStrip::Load(std::string_view baseFile, std::string_view cellFile, int16_t nCols, int16_t nRows)
{
    m_pBase = Gdiplus::Image::FromFile(baseFile);
    // A strip without rows or columns has no cells.
    CellGrid grid;
    // Division drops the remainder: a base 100 pixels wide in 3 columns has cells of 33, and the
    // last pixel column belongs to none.
    if (nCols > 0 && nRows > 0)
        grid = {nCols, nRows, {m_pBase->GetWidth() / nCols, m_pBase->GetHeight() / nRows}};
    Cut(cellFile, grid);
}

void CellStrip::Load(std::string_view baseFile, std::string_view cellFile, const CellStrip& geometry)
{
    m_pBase = Gdiplus::Image::FromFile(baseFile);
    // The grid comes from the other strip, not from this base picture's size, so both strips share
    // cell positions.
    Cut(cellFile, geometry.m_grid);
}

void CellStrip::Cut(std::string_view cellFile, CellGrid grid)
{
    m_cells.clear();
    m_pCell = Gdiplus::Image::FromFile(cellFile);
    m_grid = grid;
    for (int i = 0; i < m_grid.GetCellCount(); ++i) {
        const RECT r = m_grid.GetCellRect(i);
        m_cells.push_back(m_pCell->Clone(r.left, r.top, r.Width(), r.Height()));
    }
}

void CellStrip::Draw(CDC& dc, const RECT& client, int nHovered) const
{
    Gdiplus::Graphics graphics(dc);
    graphics.DrawImage(m_pBase.get(), client.left, client.top, client.Width(), client.Height());
    if (nHovered < 0 || nHovered >= int(m_cells.size()))
        return;
    const RECT cell = m_grid.GetCellRect(nHovered);
    // The piece is placed in base picture pixels while the base is stretched to the client, so the
    // two line up when the client has the base's size.
    graphics.DrawImage(m_cells[size_t(nHovered)].get(), cell.left, cell.top);
}

SIZE CellStrip::BaseSize() const
{
    if (!m_pBase)
        return {0, 0};
    return {static_cast<int32_t>(m_pBase->GetWidth()), static_cast<int32_t>(m_pBase->GetHeight())};
}
