/*
 * Draws pixels, lines, rectangles and text on a window's surface or on a selected bitmap. Callers
 * use logical coordinates; m_origin shifts them to surface coordinates before anything is written.
 * Whatever changes the target or a clip must call UpdateEffectiveClip, because drawing relies on
 * the combined region it stores in m_effective. Text passes from GBK through line layout to
 * DrawLine, which paints each line with the current font.
 */
#include "platform/gfx/CDC.h"

#include <cstdlib>
#include <string>
#include <vector>
#include <utility>

#include "platform/gfx/PixelRows.h"
#include "platform/sys/Diagnostics.h"
#include "platform/sys/Text.h"

using namespace platform;

// The visible region is in surface coordinates, unlike a clip region set later, which is logical.
CDC::CDC(Surface& target, POINT origin, Region visible)
    : m_window(&target), m_origin(origin), m_visible(std::move(visible))
{
    UpdateEffectiveClip();
}

// Turns this into a memory context without a surface: nothing can be drawn until a bitmap is
// selected. Pen, font and colours stay as they were.
bool CDC::CreateCompatibleDC(const CDC*)
{
    m_window = nullptr;
    m_bitmap = nullptr;
    m_origin = {};
    m_clip.reset();
    m_visible = Region();
    UpdateEffectiveClip();
    return true;
}

HBITMAP CDC::SelectObject(HBITMAP bitmap)
{
    // A window context keeps its surface, so bitmaps are refused there.
    if (m_window)
        return nullptr;
    const Surface* s = BitmapSurface(bitmap);
    // An unknown handle changes nothing, whereas a null one deselects the current bitmap.
    if (!s && bitmap)
        return nullptr;
    HBITMAP previous = std::exchange(m_bitmap, bitmap);
    // The new bitmap is visible in full, but a clip set earlier stays in force.
    m_visible = Region(s ? s->Bounds() : RECT{});
    UpdateEffectiveClip();
    return previous;
}

HPEN CDC::SelectObject(HPEN pen) { return std::exchange(m_pen, pen); }

Surface* CDC::Target() const { return m_window ? m_window : BitmapSurface(m_bitmap); }

// Intersects the visible region, the surface bounds and the optional clip. Including the bounds is
// what lets the drawing loops index rows without checks of their own.
void CDC::UpdateEffectiveClip()
{
    const Surface* target = Target();
    Region bounds = Region(target ? target->Bounds() : RECT{});
    m_effective = Region::Combine(m_visible, bounds, RGN_AND);
    if (m_clip) {
        Region clip = *m_clip;
        // A copy is shifted, so the stored clip stays logical: with the origin at (100, 50), a
        // clip starting at (0, 0) applies from (100, 50).
        clip.Offset(m_origin.x, m_origin.y);
        m_effective = Region::Combine(m_effective, clip, RGN_AND);
    }
}

// Keeps a copy of the region; null removes the clip. As with the other clip calls, the result is
// the kind of the combined region, not of the one passed in.
int CDC::SelectClipRgn(const Region* region)
{
    if (region)
        m_clip = *region;
    else
        m_clip.reset();
    UpdateEffectiveClip();
    return m_effective.Kind();
}

int CDC::ExcludeClipRect(const RECT& r)
{
    // Subtraction needs something to subtract from, so without a clip it starts from the visible
    // region, converted to logical coordinates.
    if (!m_clip) {
        m_clip = m_visible;
        m_clip->Offset(-m_origin.x, -m_origin.y);
    }
    m_clip = Region::Combine(*m_clip, Region(r), RGN_DIFF);
    UpdateEffectiveClip();
    return m_effective.Kind();
}

int CDC::IntersectClipRect(const RECT& r)
{
    // With no clip yet, the rectangle alone will do, since the update below limits it to the
    // visible region anyway.
    m_clip = m_clip ? Region::Combine(*m_clip, Region(r), RGN_AND) : Region(r);
    UpdateEffectiveClip();
    return m_effective.Kind();
}

int CDC::OffsetClipRgn(int dx, int dy)
{
    if (m_clip) {
        m_clip->Offset(dx, dy);
        UpdateEffectiveClip();
    }
    return m_effective.Kind();
}

int CDC::GetClipBox(RECT* box) const
{
    *box = m_effective.GetBox().Offset(-m_origin.x, -m_origin.y);
    // Otherwise an empty region could report a box displaced by the origin.
    if (m_effective.IsEmpty())
        *box = {};
    return m_effective.Kind();
}

bool CDC::BitBlt(int x, int y, int width, int height, const CDC* source, int xSrc, int ySrc, uint32_t rop)
{
    if (rop != SRCCOPY) {
        Diag("BitBlt: raster operation 0x%08X is not supported", rop);
        return false;
    }
    Surface* dst = Target();
    const Surface* src = source ? source->Target() : nullptr;
    if (!dst || !src || width <= 0 || height <= 0)
        return false;
    // In source surface coordinates, limited to the source's pixels; the destination shifts along.
    RECT from = Intersect(
        RECT{xSrc, ySrc, xSrc + width, ySrc + height}.Offset(source->m_origin.x, source->m_origin.y),
        src->Bounds());
    // Added to a source column, this gives the destination column. Copying from 4 to 10 with both
    // origins at 0 makes it 6.
    int dx = x + m_origin.x - (xSrc + source->m_origin.x);
    int dy = y + m_origin.y - (ySrc + source->m_origin.y);
    // A copy within one surface may overlap itself; read from a snapshot then.
    Surface snapshot;
    if (src == dst) {
        // The snapshot starts at (0, 0), so the shift grows by what the rectangle loses: with left
        // at 4, a shift of 6 becomes 10.
        snapshot = src->Copy(from);
        src = &snapshot;
        dx += from.left;
        dy += from.top;
        from = from.Offset(-from.left, -from.top);
    }
    // Only the destination's clip applies; the source's own clip is not consulted. A copy clipped
    // away entirely still returns true.
    ForEachClipped(from.Offset(dx, dy), [&](const RECT& part) {
        for (int row = part.top; row < part.bottom; ++row) {
            auto in = src->Row(row - dy).subspan(part.left - dx, part.Width());
            CopyRow(in.data(), dst->Row(row).data() + part.left, in.size());
        }
    });
    return true;
}

bool CDC::StretchBlt(int x, int y, int width, int height, const CDC* source, int xSrc, int ySrc, int srcWidth,
                     int srcHeight, uint32_t rop)
{
    if (rop != SRCCOPY) {
        Diag("StretchBlt: raster operation 0x%08X is not supported", rop);
        return false;
    }
    // Equal sizes need no scaling, and BitBlt copies whole rows at once.
    if (width == srcWidth && height == srcHeight)
        return BitBlt(x, y, width, height, source, xSrc, ySrc, rop);
    Surface* dst = Target();
    const Surface* src = source ? source->Target() : nullptr;
    // Negative sizes are refused, so mirroring is not available.
    if (!dst || !src || width <= 0 || height <= 0 || srcWidth <= 0 || srcHeight <= 0)
        return false;
    Surface snapshot;
    if (src == dst) {
        // Copies the whole surface, so the source coordinates below need no adjustment.
        snapshot = *src;
        src = &snapshot;
    }
    RECT to = RECT{x, y, x + width, y + height}.Offset(m_origin.x, m_origin.y);
    int sx0 = xSrc + source->m_origin.x;
    int sy0 = ySrc + source->m_origin.y;
    // The source pixel under the centre of each destination pixel.
    auto sourceX = [&](int X) {
        // Doubling both sides expresses the half-pixel centre in integers. Stretching 2 columns to
        // 4 picks 0, 0, 1, 1; shrinking 4 to 2 picks 1 and 3.
        return sx0 + int((int64_t(2 * (X - to.left) + 1) * srcWidth) / (2 * width));
    };
    auto sourceY = [&](int Y) {
        return sy0 + int((int64_t(2 * (Y - to.top) + 1) * srcHeight) / (2 * height));
    };
    ForEachClipped(to, [&](const RECT& part) {
        for (int row = part.top; row < part.bottom; ++row) {
            int sy = sourceY(row);
            // Destination pixels whose source lies outside the surface keep their old value.
            if (sy < 0 || sy >= src->Height())
                continue;
            auto in = src->Row(sy);
            auto out = dst->Row(row);
            for (int col = part.left; col < part.right; ++col) {
                int sx = sourceX(col);
                if (sx >= 0 && sx < src->Width())
                    out[col] = in[sx];
            }
        }
    });
    return true;
}

// Expects surface coordinates, so callers convert first. Pixels are replaced, not blended.
void CDC::FillSurfaceRect(const RECT& surfaceRect, uint32_t argb)
{
    Surface* dst = Target();
    if (!dst)
        return;
    ForEachClipped(surfaceRect, [&](const RECT& part) {
        for (int row = part.top; row < part.bottom; ++row) {
            auto out = dst->Row(row).subspan(part.left, part.Width());
            std::fill(out.begin(), out.end(), argb);
        }
    });
}

void CDC::FillRect(const RECT& r, HBRUSH brush)
{
    const Brush* b = BrushOf(brush);
    Surface* dst = Target();
    // A brush handle that yields no brush draws nothing.
    if (!b || !dst)
        return;
    if (!b->pattern) {
        FillSurfaceRect(ToSurface(r), ArgbFromColorref(b->colour));
        return;
    }
    // The pattern is anchored at the context's origin, so neighbouring fills line up.
    const Surface& tile = *b->pattern;
    ForEachClipped(ToSurface(r), [&](const RECT& part) {
        for (int row = part.top; row < part.bottom; ++row) {
            // The % of a negative number is negative in C++, so the height is added before a
            // second %: -3 with a tile of 8 gives -3 + 8 = 5.
            int ty = ((row - m_origin.y) % tile.Height() + tile.Height()) % tile.Height();
            auto in = tile.Row(ty);
            auto out = dst->Row(row);
            int tx = ((part.left - m_origin.x) % tile.Width() + tile.Width()) % tile.Width();
            for (int col = part.left; col < part.right; ++col) {
                out[col] = in[tx];
                if (++tx == tile.Width())
                    tx = 0;
            }
        }
    });
}

void CDC::FillSolidRect(const RECT& r, COLORREF colour)
{
    FillSurfaceRect(ToSurface(r), ArgbFromColorref(colour));
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF colour)
{
    FillSolidRect(RECT{x, y, x + cx, y + cy}, colour);
}

void CDC::Draw3dRect(const RECT& r, COLORREF topLeft, COLORREF bottomRight)
{
    int x = r.left, y = r.top, cx = r.Width(), cy = r.Height();
    // The top and left edges stop one pixel short, leaving the top-right and bottom-left corners
    // to the second colour. A width of 10 gives columns 0 to 8 here, and column 9 goes to the
    // right edge.
    FillSolidRect(x, y, cx - 1, 1, topLeft);
    FillSolidRect(x, y, 1, cy - 1, topLeft);
    FillSolidRect(x + cx - 1, y, 1, cy, bottomRight);
    FillSolidRect(x, y + cy - 1, cx, 1, bottomRight);
}

void CDC::InvertPixel(int x, int y)
{
    Surface* dst = Target();
    POINT p{x + m_origin.x, y + m_origin.y};
    if (dst && m_effective.Contains(p)) {
        uint32_t& px = dst->Row(p.y)[p.x];
        // Inverting the colour of a premultiplied pixel keeps it premultiplied.
        uint32_t a = AlphaOf(px);
        // Premultiplied channels don't exceed alpha, so the differences aren't negative: alpha 128
        // with red 100 gives 28. Applying it twice restores the pixel.
        px = PackArgb(a, a - RedOf(px), a - GreenOf(px), a - BlueOf(px));
    }
}

// Inverts rather than paints, so drawing the same rectangle again removes it. For that reason no
// pixel may be visited twice within one call.
void CDC::DrawFocusRect(const RECT& r)
{
    if (r.IsEmpty())
        return;
    // Every other pixel of the border, on the checkerboard of logical coordinates.
    auto dot = [this](int x, int y) {
        if (((x + y) & 1) == 0)
            InvertPixel(x, y);
    };
    for (int x = r.left; x < r.right; ++x) {
        dot(x, r.top);
        // In a rectangle one pixel high both edges are the same row, and a second inversion would
        // undo the first.
        if (r.bottom - 1 > r.top)
            dot(x, r.bottom - 1);
    }
    // Leaves out the first and last rows, whose corners are already done.
    for (int y = r.top + 1; y < r.bottom - 1; ++y) {
        dot(r.left, y);
        if (r.right - 1 > r.left)
            dot(r.right - 1, y);
    }
}

POINT CDC::MoveTo(int x, int y) { return std::exchange(m_penPosition, POINT{x, y}); }

// Takes logical coordinates and silently skips pixels outside the combined clip.
void CDC::PlotPixel(int x, int y, uint32_t argb)
{
    Surface* dst = Target();
    POINT p{x + m_origin.x, y + m_origin.y};
    if (dst && m_effective.Contains(p))
        dst->Row(p.y)[p.x] = argb;
}

bool CDC::LineTo(int x, int y)
{
    const Pen* pen = PenOf(m_pen);
    uint32_t argb = ArgbFromColorref(pen ? pen->colour : RGB(0, 0, 0));
    // The pen position moves to the end point even when clipping hides the whole line.
    POINT from = std::exchange(m_penPosition, POINT{x, y});
    if (from.y == y || from.x == x) {
        // Rectangles leave out their right and bottom edges, so leftward and upward lines are
        // shifted by one to keep the start and drop the end. From 5 to 2 this covers 3, 4 and 5.
        // Equal points give an empty rectangle.
        RECT span = from.y == y
                        ? (from.x <= x ? RECT{from.x, y, x, y + 1} : RECT{x + 1, y, from.x + 1, y + 1})
                        : (from.y <= y ? RECT{x, from.y, x + 1, y} : RECT{x, y + 1, x + 1, from.y + 1});
        FillSurfaceRect(ToSurface(span), argb);
        return true;
    }
    // Bresenham, leaving out the end point as the original platform does.
    int dx = std::abs(x - from.x), sx = from.x < x ? 1 : -1;
    int dy = -std::abs(y - from.y), sy = from.y < y ? 1 : -1;
    int err = dx + dy;
    // From (0, 0) to (3, 1) the error starts at 3 - 1 = 2, and the loop plots (0, 0), (1, 0) and
    // (2, 1).
    for (int px = from.x, py = from.y; px != x || py != y;) {
        PlotPixel(px, py, argb);
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            px += sx;
        }
        if (e2 <= dx) {
            err += dx;
            py += sy;
        }
    }
    return true;
}

COLORREF CDC::SetPixel(int x, int y, COLORREF colour)
{
    PlotPixel(x, y, ArgbFromColorref(colour));
    // The requested colour comes back even if clipping kept the pixel from being written.
    return colour;
}

// Reading ignores the clip regions. Without a surface the result is 0, which is black.
COLORREF CDC::GetPixel(int x, int y) const
{
    const Surface* s = Target();
    return s ? ColorrefFromArgb(s->Pixel(x + m_origin.x, y + m_origin.y)) : 0;
}

// Like the other setters that return the old value, this lets a caller restore the state
// afterwards.
COLORREF CDC::SetTextColor(COLORREF colour) { return std::exchange(m_textColour, colour); }
COLORREF CDC::SetBkColor(COLORREF colour) { return std::exchange(m_bkColour, colour); }
int CDC::SetBkMode(int mode) { return std::exchange(m_bkMode, mode); }

HFONT CDC::SelectObject(HFONT font) { return std::exchange(m_font, font); }

// Text can be measured and drawn before a font is selected: the fallback is built on first use and
// then kept, so the reference stays valid.
const Font& CDC::CurrentFont() const
{
    if (const Font* font = FontOf(m_font))
        return *font;
    static const Font fallback(12, FW_NORMAL, false, false, gbk(u8"宋体"));
    return fallback;
}

void CDC::DrawLine(int x, int y, std::u32string_view line, const RECT* clip)
{
    Surface* dst = Target();
    if (!dst || line.empty())
        return;
    const Font& font = CurrentFont();
    RECT box = ToSurface(RECT{x, y, x + font.Width(line), y + font.LineHeight()});
    RECT limit = clip ? ToSurface(*clip) : dst->Bounds();
    // The background goes down before the glyphs, limited to the same clip rectangle.
    if (m_bkMode == OPAQUE)
        FillSurfaceRect(Intersect(box, limit), ArgbFromColorref(m_bkColour));
    ForEachClipped(limit, [&](const RECT& part) {
        // Each visible part draws the whole line from the same start, limited to that part, so the
        // pieces join up.
        font.Draw(*dst, part, box.left, box.top, line, ArgbFromColorref(m_textColour));
    });
}

namespace {

// Needs i between 1 and the last index, as it looks at the characters on both sides.
bool CanBreakBefore(std::u32string_view text, size_t i)
{
    // Between words, and before or after any character of the Chinese range.
    auto wide = [](char32_t c) { return c >= 0x2E80; };
    return text[i] == U' ' || text[i - 1] == U' ' || wide(text[i]) || wide(text[i - 1]);
}

// The lines of a text: split at line feeds and, with a width, wrapped before it is passed.
std::vector<std::u32string> LayOutLines(const Font& font, std::u32string_view text, uint32_t format,
                                        int width)
{
    std::vector<std::u32string> lines;
    // Line breaks are dropped rather than turned into spaces, and nothing wraps: "ab\r\ncd"
    // becomes "abcd".
    if (format & DT_SINGLELINE) {
        std::u32string line;
        for (char32_t c : text)
            if (c != U'\r' && c != U'\n')
                line += c;
        lines.push_back(line);
        return lines;
    }
    size_t start = 0;
    // The equal case matters: empty text still gives one empty line, and "a\n" gives "a" and an
    // empty line.
    while (start <= text.size()) {
        size_t end = text.find(U'\n', start);
        std::u32string_view para = text.substr(start, end == text.npos ? text.npos : end - start);
        if (!para.empty() && para.back() == U'\r')
            para.remove_suffix(1);
        while ((format & DT_WORDBREAK) && para.size() > 1 && font.Width(para) > width) {
            // Starts at 1, so a width narrower than one character still makes progress. It ends
            // below the paragraph's length, because the whole paragraph is known to be too wide.
            size_t fit = 1;
            while (fit < para.size() && font.Width(para.substr(0, fit + 1)) <= width)
                ++fit;
            size_t cut = fit;
            // Goes back to the nearest allowed break. If 4 characters of "ab cd" fit, the cut
            // moves from 4 to 3, giving "ab" and "cd" once the space is removed.
            while (cut > 0 && !CanBreakBefore(para, cut))
                --cut;
            // A word longer than the line has no break, so it is split where the width runs out.
            if (cut == 0)
                cut = fit;
            std::u32string_view head = para.substr(0, cut);
            while (!head.empty() && head.back() == U' ')
                head.remove_suffix(1);
            lines.emplace_back(head);
            para.remove_prefix(cut);
            while (!para.empty() && para.front() == U' ')
                para.remove_prefix(1);
        }
        lines.emplace_back(para);
        if (end == text.npos)
            break;
        start = end + 1;
    }
    return lines;
}

std::u32string WithEndEllipsis(const Font& font, std::u32string line, int width)
{
    if (font.Width(line) <= width)
        return line;
    // Measures with the dots included. If even they are too wide, the loop ends with an empty line
    // and the dots alone are returned.
    while (!line.empty() && font.Width(line + U"...") > width)
        line.pop_back();
    return line + U"...";
}

} // namespace

int CDC::DrawText(std::string_view text, RECT* rect, uint32_t format)
{
    if (!rect)
        return 0;
    const Font& font = CurrentFont();
    const int lineHeight = font.LineHeight();
    std::vector<std::u32string> lines = LayOutLines(font, CodePointsFromGbk(text), format, rect->Width());
    if (format & DT_END_ELLIPSIS)
        for (std::u32string& line : lines)
            line = WithEndEllipsis(font, std::move(line), rect->Width());
    // The full height of the lines is returned, even when the rectangle shows fewer of them.
    const int height = lineHeight * int(lines.size());
    // Measuring only: resizes the rectangle to the laid-out lines, keeping its top left corner,
    // and draws nothing.
    if (format & DT_CALCRECT) {
        int width = 0;
        for (const std::u32string& line : lines)
            width = std::max(width, font.Width(line));
        rect->right = rect->left + width;
        rect->bottom = rect->top + height;
        return height;
    }
    int y = rect->top;
    // Vertical alignment applies to single-line text only. A 12-pixel line centred in a height of
    // 20 starts 4 pixels down.
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            y = rect->top + (rect->Height() - lineHeight) / 2;
        else if (format & DT_BOTTOM)
            y = rect->bottom - lineHeight;
    }
    for (const std::u32string& line : lines) {
        // Each line is aligned by its own width.
        int width = font.Width(line);
        int x = rect->left;
        if (format & DT_CENTER)
            x = rect->left + (rect->Width() - width) / 2;
        else if (format & DT_RIGHT)
            x = rect->right - width;
        // DT_NOCLIP lifts only the limit of the rectangle; the context's clip still applies.
        DrawLine(x, y, line, (format & DT_NOCLIP) ? nullptr : rect);
        y += lineHeight;
    }
    return height;
}

bool CDC::TextOut(int x, int y, std::string_view text)
{
    // The text goes out as one line, with no splitting or wrapping.
    DrawLine(x, y, CodePointsFromGbk(text), nullptr);
    return Target() != nullptr;
}

// Measures the text as one line, so the height is that of a single line. It needs no surface.
SIZE CDC::GetTextExtent(std::string_view text) const
{
    const Font& font = CurrentFont();
    return {font.Width(CodePointsFromGbk(text)), font.LineHeight()};
}
