/*
 * Draws the active frame of an image onto the surface behind a device context. The two short
 * DrawImage overloads pass the whole frame to the third, which moves the destination into surface
 * coordinates. Equal sizes go row by row through OverRow; otherwise Taps works out the sample
 * positions once per column and row, and Lerp and Over blend each pixel. Both ways write only
 * inside the parts that ForEachClipped hands out.
 */
#include "platform/gfx/Graphics.h"

#include <vector>

#include "platform/gfx/PixelRows.h"

namespace Gdiplus {

using namespace platform;

namespace {

inline void Over(uint32_t& dst, uint32_t src)
{
    uint32_t a = AlphaOf(src);
    if (a == 0xFF)
        dst = src;
    else if (a != 0)
        dst = BlendOver(dst, src);
}

// Weighted mean of two premultiplied pixels, weight w (0..256) on the second.
inline uint32_t Lerp(uint32_t p, uint32_t q, uint32_t w)
{
    // Two channels are computed at once in 16-bit halves. A sum is at most 255 * 256 = 65280, so
    // nothing carries into the neighbour. Values 100 and 200 with w 64 give (19200 + 12800) >> 8 =
    // 125.
    uint32_t rb = ((p & 0x00FF00FF) * (256 - w) + (q & 0x00FF00FF) * w) >> 8 & 0x00FF00FF;
    uint32_t ag = (((p >> 8) & 0x00FF00FF) * (256 - w) + ((q >> 8) & 0x00FF00FF) * w) & 0xFF00FF00;
    return rb | ag;
}

// Where destination pixel i of n falls in a source span of m pixels: the two neighbours and
// the weight of the second, sampling at pixel centres and clamping at the edges.
struct Tap {
    int first;
    int second;
    uint32_t weight;
};
std::vector<Tap> Taps(int n, int m)
{
    std::vector<Tap> taps(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        // Subtracting 128, half a pixel, turns a centre position into an index. With n 4 and m 2
        // the positions are -64, 64, 192 and 320: the first clamps to pixel 0, the middle two mix
        // pixels 0 and 1 with weights 64 and 192, and the last clamps to pixel 1.
        int64_t pos = ((int64_t(2 * i + 1) * m << 8) / (2 * n)) - 128; // 24.8 fixed point
        if (pos < 0)
            pos = 0;
        int first = int(pos >> 8);
        if (first >= m - 1)
            taps[size_t(i)] = {m - 1, m - 1, 0};
        else
            taps[size_t(i)] = {first, first + 1, uint32_t(pos & 0xFF)};
    }
    return taps;
}

} // namespace

bool Graphics::DrawImage(const Image* image, int x, int y)
{
    if (!image || image->IsNull())
        return false;
    return DrawImage(image, RECT{x, y, x + image->GetWidth(), y + image->GetHeight()}, 0, 0,
                     image->GetWidth(), image->GetHeight());
}

bool Graphics::DrawImage(const Image* image, int x, int y, int width, int height)
{
    if (!image || image->IsNull())
        return false;
    return DrawImage(image, RECT{x, y, x + width, y + height}, 0, 0, image->GetWidth(), image->GetHeight());
}

bool Graphics::DrawImage(const Image* image, const RECT& destination, int srcX, int srcY, int srcWidth,
                         int srcHeight)
{
    Surface* dst = m_dc.Target();
    if (!image || image->IsNull() || !dst || destination.IsEmpty() || srcWidth <= 0 || srcHeight <= 0)
        return false;
    const Surface& src = image->Pixels();
    const RECT to = m_dc.ToSurface(destination);
    if (to.Width() == srcWidth && to.Height() == srcHeight) {
        // Unscaled: source pixels outside the picture are left out.
        const int dx = to.left - srcX, dy = to.top - srcY;
        // dx and dy lead from source to surface: source column 5 placed at surface column 40 gives
        // dx 35, so surface column 42 reads source column 7.
        RECT inside = Intersect(to, src.Bounds().Offset(dx, dy));
        m_dc.ForEachClipped(inside, [&](const RECT& part) {
            for (int row = part.top; row < part.bottom; ++row) {
                const uint32_t* in = src.Row(row - dy).data() + (part.left - dx);
                uint32_t* out = dst->Row(row).data() + part.left;
                OverRow(in, out, size_t(part.Width()));
            }
        });
        return true;
    }
    // Scaled: the source rectangle, limited to the picture, is sampled bilinearly.
    const RECT from = Intersect(RECT{srcX, srcY, srcX + srcWidth, srcY + srcHeight}, src.Bounds());
    if (from.IsEmpty())
        return false;
    // Taps span the requested source size, not the clipped one, which keeps the scale. The clamps
    // then repeat edge pixels: in a picture 10 wide with srcX 8 and srcWidth 4, offset 3 reads
    // column 9 instead of 11.
    const std::vector<Tap> across = Taps(to.Width(), srcWidth);
    const std::vector<Tap> down = Taps(to.Height(), srcHeight);
    auto clampX = [&](int sx) { return std::clamp(srcX + sx, from.left, from.right - 1); };
    auto clampY = [&](int sy) { return std::clamp(srcY + sy, from.top, from.bottom - 1); };
    m_dc.ForEachClipped(to, [&](const RECT& part) {
        for (int row = part.top; row < part.bottom; ++row) {
            // Counted from the whole destination rather than the clipped part, so clipping does
            // not shift the samples.
            const Tap& v = down[size_t(row - to.top)];
            auto upper = src.Row(clampY(v.first));
            auto lower = src.Row(clampY(v.second));
            uint32_t* out = dst->Row(row).data();
            for (int col = part.left; col < part.right; ++col) {
                const Tap& h = across[size_t(col - to.left)];
                int x0 = clampX(h.first), x1 = clampX(h.second);
                uint32_t top = Lerp(upper[x0], upper[x1], h.weight);
                uint32_t bottom = Lerp(lower[x0], lower[x1], h.weight);
                Over(out[col], Lerp(top, bottom, v.weight));
            }
        }
    });
    return true;
}

} // namespace Gdiplus
