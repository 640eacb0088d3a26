/*
 * Draws a skinned frame from eight bitmaps, either directly or through a bitmap kept between
 * calls. DrawCached renders the whole frame once at the origin of that bitmap through Draw, then
 * copies out just the part asked for. The bitmap belongs to this object and is dropped by
 * ResetCache when the frame size changes, when new parts are loaded and on destruction.
 */
#include "shell/frame/CSkinFrame.h"

#include <algorithm>

CSkinFrame::~CSkinFrame()
{
    ResetCache();
}

void CSkinFrame::Load(HMODULE skin, const PartNames& names, std::string_view ornament)
{
    for (size_t i = 0; i < m_parts.size(); ++i)
        m_parts[i].Load(skin, names[i]);
    if (ornament.empty())
        m_ornament.Reset();
    else
        m_ornament.Load(skin, ornament);
    // The cached picture still shows the old parts, and its size alone would not reveal that.
    ResetCache();
}

void CSkinFrame::ResetCache()
{
    if (m_hCache)
        DeleteObject(m_hCache);
    m_hCache = nullptr;
    m_nCacheWidth = m_nCacheHeight = 0;
}

void CSkinFrame::Draw(CDC& dc, int x, int y, int width, int height) const
{
    if (!std::all_of(m_parts.begin(), m_parts.end(), [](const SkinBitmap& part) { return bool(part); }))
        return;
    dc.FillSolidRect(x + 5, y + 5, width - 10, height - 10, m_fillColor);
    // The top-left corner's size stands for every part.
    const int w = m_parts[TopLeft].Width();
    const int h = m_parts[TopLeft].Height();
    m_parts[TopLeft].Draw(dc, x, y, w, h);
    m_parts[TopRight].Draw(dc, x + width - w, y, w, h);
    m_parts[BottomLeft].Draw(dc, x, y + height - h, w, h);
    m_parts[BottomRight].Draw(dc, x + width - w, y + height - h, w, h);
    // A part of zero width would leave px standing still and the loop without an end.
    if (w > 0)
        for (int px = x + w; px < x + width - w; px += w) {
            // With a width of 250 and parts 100 wide, the one edge piece runs from 100 to 150 and
            // is cut to 50.
            const int piece = std::min(w, x + width - w - px);
            m_parts[Top].Draw(dc, px, y, piece, h);
            m_parts[Bottom].Draw(dc, px, y + height - h, piece, h);
        }
    if (h > 0)
        for (int py = y + h; py < y + height - h; py += h) {
            const int piece = std::min(h, y + height - h - py);
            m_parts[Left].Draw(dc, x, py, w, piece);
            m_parts[Right].Draw(dc, x + width - w, py, w, piece);
        }
    if (m_ornament)
        m_ornament.Draw(dc, x + (width - m_ornament.Width()) / 2, y, m_ornament.Width(), m_ornament.Height());
}

void CSkinFrame::DrawCached(CDC& dc, int frameX, int frameY, int frameWidth, int frameHeight, int x, int y,
                            int width, int height)
{
    if (frameWidth <= 0 || frameHeight <= 0)
        return;
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    if (!m_hCache || m_nCacheWidth != frameWidth || m_nCacheHeight != frameHeight) {
        ResetCache();
        m_hCache = CreateCompatibleBitmap(&dc, frameWidth, frameHeight);
        m_nCacheWidth = static_cast<int16_t>(frameWidth);
        m_nCacheHeight = static_cast<int16_t>(frameHeight);
        HBITMAP old = memory.SelectObject(m_hCache);
        Draw(memory, 0, 0, frameWidth, frameHeight);
        memory.SelectObject(old);
    }
    HBITMAP old = memory.SelectObject(m_hCache);
    // The cache has the frame's corner at (0, 0): for a frame at (100, 50), the part at (110, 70)
    // is copied from (10, 20).
    dc.BitBlt(x, y, width, height, &memory, x - frameX, y - frameY, SRCCOPY);
    // GDI does not delete a bitmap that is still selected into a device context, so the cache is
    // taken out for a later ResetCache.
    memory.SelectObject(old);
}
