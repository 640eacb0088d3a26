#pragma once
// Where a window draws: its top-level window's surface, the window's client origin in that
// surface and the clip (surface coordinates) that keeps it inside itself and its ancestors.

#include "platform/gfx/Surface.h"

namespace platform {

struct Canvas {
    Surface* surface = nullptr;
    POINT origin;
    RECT clip;

    // A rectangle in client coordinates filled with one premultiplied colour, inside the clip.
    void FillRect(const RECT& client, uint32_t argb) const
    {
        if (!surface)
            return;
        const RECT r = Intersect(client.Offset(origin.x, origin.y), clip);
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                surface->SetPixel(x, y, argb);
    }
};

} // namespace platform
