/*
 * Creates pixel blocks stored row after row in one vector, with bounds-checked access to single
 * pixels and copying of clipped parts.
 */
#include "platform/gfx/Surface.h"

#include <algorithm>

namespace platform {

Surface::Surface(int width, int height, uint32_t fill)
{
    // A size of zero or less in either direction leaves both at 0, so the fields always agree with
    // the empty vector.
    if (width <= 0 || height <= 0)
        return;
    m_width = width;
    m_height = height;
    m_pixels.assign(size_t(width) * size_t(height), fill);
}

uint32_t Surface::Pixel(int x, int y) const
{
    // Both axes need the check: at width 10, x = 10 in row 0 would index the first pixel of row 1.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0;
    return m_pixels[size_t(y) * m_width + x];
}

void Surface::SetPixel(int x, int y, uint32_t argb)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    m_pixels[size_t(y) * m_width + x] = argb;
}

void Surface::Fill(uint32_t argb) { std::fill(m_pixels.begin(), m_pixels.end(), argb); }

Surface Surface::Copy(const RECT& r) const
{
    RECT part = Intersect(r, Bounds());
    Surface out(part.Width(), part.Height());
    for (int y = 0; y < out.Height(); ++y) {
        auto src = Row(part.top + y).subspan(part.left, part.Width());
        std::copy(src.begin(), src.end(), out.Row(y).begin());
    }
    return out;
}

} // namespace platform
