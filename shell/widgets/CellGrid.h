#pragma once
// A grid of equal cells from the top-left corner, numbered row by row; the strips right and
// below that no whole cell covers belong to no cell.

#include "platform/gfx/Geometry.h"

struct CellGrid {
    int cols = 0;
    int rows = 0;
    SIZE cell;

    int GetCellCount() const { return cols > 0 && rows > 0 ? cols * rows : 0; }
    RECT GetCellRect(int index) const
    {
        if (cols <= 0 || index < 0)
            return {};
        const int r = index / cols, k = index % cols;
        return {k * cell.cx, r * cell.cy, (k + 1) * cell.cx, (r + 1) * cell.cy};
    }
    // The first cell that holds the point, -1 for none.
    int HitTest(POINT point) const
    {
        for (int i = 0; i < GetCellCount(); ++i)
            if (GetCellRect(i).Contains(point))
                return i;
        return -1;
    }
};
