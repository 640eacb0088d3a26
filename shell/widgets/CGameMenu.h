#pragma once
// An owner-drawn popup menu with a background of its own (a colour, or a pattern of the
// skin's bitmap), the desktop's highlight, and the menu font. The menu it draws stays its
// caller's: it is detached, not destroyed, when this goes.

#include "platform/gfx/Font.h"
#include "platform/gfx/GdiObjects.h"
#include "platform/ui/CMenu.h"

#include <cstdint>

class CGameMenu : public CMenu {
public:
    // The command id that marks an owner-drawn item opening a submenu; its item data is
    // its position.
    static constexpr UINT kSubmenuItemId = UINT(-1);

    CGameMenu();
    ~CGameMenu() override;

    // Takes the menu and makes every item of it and of its submenus owner-drawn.
    void MakeOwnerDraw(HMENU hMenu);
    void SetItemSize(int16_t nWidth, int16_t nHeight);
    // The background becomes a pattern of the bitmap.
    void SetBkBitmap(HBITMAP bitmap);

    void MeasureItem(MEASUREITEMSTRUCT* item) override;
    void DrawItem(DRAWITEMSTRUCT* item) override;

private:
    static void ConvertItems(CMenu& menu);

    HBRUSH m_hBkBrush = nullptr;
    HBRUSH m_hHighlightBrush = nullptr;
    HFONT m_hFont = nullptr;
    int16_t m_nItemWidth = 50;
    int16_t m_nItemHeight = 30;
};
