#pragma once
// An owner-drawn popup menu with a background of its own (a colour, or a pattern of the
// skin's bitmap), the desktop's highlight, and the menu font.

#include "platform/gfx/Font.h"
#include "platform/gfx/GdiObjects.h"
#include "shell/widgets/IMenu.h"

#include <cstdint>

class CGameMenu {
public:
    CGameMenu();
    ~CGameMenu();
    CGameMenu(const CGameMenu&) = delete;
    CGameMenu& operator=(const CGameMenu&) = delete;

    // Takes the menu (it stays the caller's) and makes every item of it and of its submenus
    // owner-drawn.
    void MakeOwnerDraw(IMenu* pMenu);
    void SetItemSize(int16_t nWidth, int16_t nHeight);
    // The background becomes a pattern of the bitmap.
    void SetBkBitmap(HBITMAP bitmap);

    void MeasureItem(MEASUREITEMSTRUCT* item) const;
    void DrawItem(DRAWITEMSTRUCT* item) const;

private:
    static void ConvertItems(IMenu& menu);

    IMenu* m_pMenu = nullptr;
    HBRUSH m_hBkBrush = nullptr;
    HBRUSH m_hHighlightBrush = nullptr;
    HFONT m_hFont = nullptr;
    int16_t m_nItemWidth = 50;
    int16_t m_nItemHeight = 30;
};
