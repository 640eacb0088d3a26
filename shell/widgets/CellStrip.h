#pragma once
// A strip of cells: a base picture in its resting look and the same strip in its
// highlighted look, cut into cols x rows cells, row by row. The cell size comes from the
// base picture, or from another strip's when two strips share one geometry.

#include "platform/gfx/CDC.h"
#include "platform/gfx/Image.h"
#include "shell/widgets/CellGrid.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class CellStrip {
public:
    void Load(std::string_view baseFile, std::string_view cellFile, int16_t nCols, int16_t nRows);
    // As Load, with the cell size of `geometry`.
    void Load(std::string_view baseFile, std::string_view cellFile, const CellStrip& geometry);

    // Cells are in image pixels.
    const CellGrid& Grid() const { return m_grid; }
    // The base picture's size; 0 x 0 without one.
    SIZE BaseSize() const;
    // The base picture stretched over `client`, and the hovered cell's highlight in its place.
    void Draw(CDC& dc, const RECT& client, int nHovered) const;

private:
    void Cut(std::string_view cellFile, CellGrid grid);

    std::unique_ptr<Gdiplus::Image> m_pBase;
    std::unique_ptr<Gdiplus::Image> m_pCell;
    // An entry is null where the highlighted picture has no such cell.
    std::vector<std::unique_ptr<Gdiplus::Image>> m_cells;
    CellGrid m_grid;
};
