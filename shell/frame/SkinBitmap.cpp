/*
 * Owns one GDI bitmap and copies it to the screen through a temporary memory DC. Load fills the
 * handle and size together, and the drawing methods return early without a bitmap or a positive
 * size.
 */
#include "shell/frame/SkinBitmap.h"


void SkinBitmap::Load(HMODULE library, std::string_view name)
{
    // Deletes the bitmap held before, so a failed load leaves a null handle and size 0 by 0.
    Reset();
    m_hBitmap = LoadBitmap(library, name);
    BITMAP info;
    if (m_hBitmap && GetObject(m_hBitmap, &info))
        m_size = {info.bmWidth, info.bmHeight};
}

void SkinBitmap::Reset()
{
    if (m_hBitmap)
        DeleteObject(m_hBitmap);
    m_hBitmap = nullptr;
    m_size = {0, 0};
}

void SkinBitmap::Draw(CDC& dc, int x, int y, int cx, int cy, int xSrc, int ySrc) const
{
    if (!m_hBitmap || cx <= 0 || cy <= 0)
        return;
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    HBITMAP old = memory.SelectObject(m_hBitmap);
    dc.BitBlt(x, y, cx, cy, &memory, xSrc, ySrc, SRCCOPY);
    // GDI does not delete a bitmap while it is selected into a DC, so the old one goes back first.
    memory.SelectObject(old);
}

void SkinBitmap::Stretch(CDC& dc, int x, int y, int cx, int cy, int xSrc, int ySrc, int srcCx, int srcCy) const
{
    if (!m_hBitmap || cx <= 0 || cy <= 0 || srcCx <= 0 || srcCy <= 0)
        return;
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    HBITMAP old = memory.SelectObject(m_hBitmap);
    dc.StretchBlt(x, y, cx, cy, &memory, xSrc, ySrc, srcCx, srcCy, SRCCOPY);
    memory.SelectObject(old);
}
