/*
 * Replaces and frees three owned bitmaps, nulling each slot after deletion so a repeated
 * DeleteBitmaps finds nothing to delete.
 */
#include "tablectl/CListTitleBar.h"

CListTitleBar::~CListTitleBar()
{
    DeleteBitmaps();
}

void CListTitleBar::SetBitmaps(HBITMAP left, HBITMAP middle, HBITMAP right)
{
    DeleteBitmaps();
    m_hBitmaps = {left, middle, right};
}

void CListTitleBar::DeleteBitmaps()
{
    for (HBITMAP& bitmap : m_hBitmaps) {
        if (bitmap != nullptr) DeleteObject(bitmap);
        bitmap = nullptr;
    }
}
