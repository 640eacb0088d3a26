#pragma once
// A block of ARGB32 pixels, premultiplied by alpha: windows' backing stores, memory
// bitmaps, back buffers and decoded images.

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/gfx/Geometry.h"

namespace platform {

// Pixels are 0xAARRGGBB with the colour channels already multiplied by alpha.
constexpr uint32_t PackArgb(uint32_t a, uint32_t r, uint32_t g, uint32_t b)
{
    return a << 24 | r << 16 | g << 8 | b;
}
constexpr uint32_t AlphaOf(uint32_t argb) { return argb >> 24; }
constexpr uint32_t RedOf(uint32_t argb) { return argb >> 16 & 0xFF; }
constexpr uint32_t GreenOf(uint32_t argb) { return argb >> 8 & 0xFF; }
constexpr uint32_t BlueOf(uint32_t argb) { return argb & 0xFF; }

// x * a / 255, rounded, without a division.
constexpr uint32_t MulDiv255(uint32_t x, uint32_t a)
{
    uint32_t t = x * a + 128;
    return (t + (t >> 8)) >> 8;
}

// Straight alpha (as in files) to premultiplied, and back.
constexpr uint32_t Premultiply(uint32_t straight)
{
    uint32_t a = AlphaOf(straight);
    return PackArgb(a, MulDiv255(RedOf(straight), a), MulDiv255(GreenOf(straight), a),
                    MulDiv255(BlueOf(straight), a));
}
constexpr uint32_t Unpremultiply(uint32_t premultiplied)
{
    uint32_t a = AlphaOf(premultiplied);
    if (a == 0)
        return 0;
    auto channel = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
    return PackArgb(a, channel(RedOf(premultiplied)), channel(GreenOf(premultiplied)),
                    channel(BlueOf(premultiplied)));
}

// Source-over of one premultiplied pixel onto another.
constexpr uint32_t BlendOver(uint32_t dst, uint32_t src)
{
    uint32_t inv = 255 - AlphaOf(src);
    if (inv == 0)
        return src;
    uint32_t rb = (dst & 0x00FF00FF) * inv + 0x00800080;
    rb = ((rb + ((rb >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
    uint32_t ag = ((dst >> 8) & 0x00FF00FF) * inv + 0x00800080;
    ag = (ag + ((ag >> 8) & 0x00FF00FF)) & 0xFF00FF00;
    return src + (rb | ag);
}

// Each channel (p * (255 - w) + q * w) / 255, rounded: q laid over p with weight w of 255.
constexpr uint32_t Mix255(uint32_t p, uint32_t q, uint32_t w)
{
    uint32_t rb = (p & 0x00FF00FF) * (255 - w) + (q & 0x00FF00FF) * w + 0x00800080;
    rb = ((rb + ((rb >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
    uint32_t ag = ((p >> 8) & 0x00FF00FF) * (255 - w) + ((q >> 8) & 0x00FF00FF) * w + 0x00800080;
    ag = (ag + ((ag >> 8) & 0x00FF00FF)) & 0xFF00FF00;
    return rb | ag;
}

class Surface {
public:
    Surface() = default;
    // A surface of the given size filled with one premultiplied colour (transparent by default).
    Surface(int width, int height, uint32_t fill = 0);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool IsNull() const { return m_width == 0 || m_height == 0; }
    RECT Bounds() const { return {0, 0, m_width, m_height}; }

    std::span<uint32_t> Row(int y) { return {m_pixels.data() + size_t(y) * m_width, size_t(m_width)}; }
    std::span<const uint32_t> Row(int y) const
    {
        return {m_pixels.data() + size_t(y) * m_width, size_t(m_width)};
    }
    std::span<uint32_t> Pixels() { return m_pixels; }
    std::span<const uint32_t> Pixels() const { return m_pixels; }

    // Reads outside the surface give 0; writes outside it are ignored.
    uint32_t Pixel(int x, int y) const;
    void SetPixel(int x, int y, uint32_t argb);
    void Fill(uint32_t argb);

    // A new surface holding the part of this one inside `r` (clipped to the surface).
    Surface Copy(const RECT& r) const;

    friend bool operator==(const Surface&, const Surface&) = default;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<uint32_t> m_pixels;
};

} // namespace platform
