#pragma once
// GDI+ drawing of images onto a device context: source-over with the images' alpha, whole,
// scaled (bilinear) or from a source rectangle, inside the context's origin and clip.

#include "platform/gfx/CDC.h"
#include "platform/gfx/Image.h"

namespace Gdiplus {

class Graphics {
public:
    explicit Graphics(CDC& dc) : m_dc(dc) {}

    // The active frame at its own size.
    bool DrawImage(const Image* image, int x, int y);
    // The active frame stretched over the rectangle.
    bool DrawImage(const Image* image, int x, int y, int width, int height);
    // Part of the active frame (pixel units) stretched over the destination.
    bool DrawImage(const Image* image, const RECT& destination, int srcX, int srcY, int srcWidth,
                   int srcHeight);

private:
    CDC& m_dc;
};

} // namespace Gdiplus
