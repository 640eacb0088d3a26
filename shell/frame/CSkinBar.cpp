/*
 * Draws a skin bar from three bitmaps; both tiled variants share DrawParts and differ only in how
 * many columns of the left part they skip, and nothing is drawn while the left part is missing.
 */
#include "shell/frame/CSkinBar.h"

#include <algorithm>

void CSkinBar::Load(HMODULE skin, std::string_view left, std::string_view middle, std::string_view right)
{
    m_left.Load(skin, left);
    m_middle.Load(skin, middle);
    m_right.Load(skin, right);
}

void CSkinBar::DrawTiled(CDC& dc, int x, int y, int width) const
{
    DrawParts(dc, x, y, width, 0);
}

void CSkinBar::DrawTiledTitle(CDC& dc, int x, int y, int width, int /*height*/) const
{
    DrawParts(dc, x, y, width, 3);
}

void CSkinBar::DrawParts(CDC& dc, int x, int y, int width, int nLeftSkip) const
{
    if (!m_left)
        return;
    // The left part's size stands for all three parts.
    const int w = m_left.Width();
    const int h = m_left.Height();
    // A zero step would keep px from ever reaching end in the loop below.
    if (w <= 0)
        return;
    m_left.Draw(dc, x + nLeftSkip, y, w - nLeftSkip, h, nLeftSkip, 0);
    m_right.Draw(dc, x + width - w, y, w, h);
    const int end = x + width - w;
    int px = x + w;
    // With a width of 250 and parts 100 wide, end is x + 150, so one middle piece of 50 is drawn
    // at x + 100.
    do {
        m_middle.Draw(dc, px, y, std::min(w, end - px), h);
        px += w;
    } while (px < end);
}

void CSkinBar::DrawStretched(CDC& dc, int x, int y, int width, int height) const
{
    if (!m_left)
        return;
    m_left.Stretch(dc, x, y, width, height, 0, 0, m_left.Width(), height);
    if (m_middle)
        m_middle.Draw(dc, x + (width - m_middle.Width()) / 2, y, m_middle.Width(), height);
}
