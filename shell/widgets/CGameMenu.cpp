/*
 * Turns an attached menu and its direct submenus into owner-drawn items, then sizes and paints
 * them with brushes and a font held for the object's whole life. MakeOwnerDraw attaches the menu
 * and rewrites its items through ConvertItems; MeasureItem and DrawItem later work from the item
 * id, and the captions are read back from the attached menu. For an item that opens a submenu, the
 * position stored as item data takes the place of the id.
 */
#include "shell/widgets/CGameMenu.h"

#include "platform/sys/Text.h"
#include "platform/ui/SysColors.h"

namespace {

constexpr int16_t kSeparatorHeight = 10;
constexpr int kCheckColumn = 20;
constexpr int kTextIndent = 10;

} // namespace

CGameMenu::CGameMenu()
    : m_hBkBrush(CreateSolidBrush(RGB(0, 128, 0))), m_hHighlightBrush(CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT))),
      m_hFont(CreateFont(12, 6, 0, 0, 500, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                         DEFAULT_QUALITY, DEFAULT_PITCH, platform::gbk(u8"宋体")))
{
}

CGameMenu::~CGameMenu()
{
    Detach();
    DeleteObject(m_hBkBrush);
    DeleteObject(m_hHighlightBrush);
    DeleteObject(m_hFont);
}

void CGameMenu::ConvertItems(CMenu& menu)
{
    for (int pos = 0; pos < menu.GetMenuItemCount(); ++pos) {
        const UINT state = menu.GetMenuState(UINT(pos), MF_BYPOSITION);
        // Items that are already owner-drawn keep their id and item data, so a second pass over
        // the same menu changes nothing.
        if (state & MF_OWNERDRAW)
            continue;
        const UINT id = menu.GetMenuItemID(pos);
        // An item that opens a submenu has no command id to find its caption by. One at position 2
        // gets item data 2, and DrawItem asks for the string at position 2; the other items are
        // looked up by command id.
        if (id == kSubmenuItemId)
            menu.ModifyMenu(UINT(pos), state | MF_BYPOSITION | MF_OWNERDRAW, kSubmenuItemId, uintptr_t(pos));
        else
            menu.ModifyMenu(UINT(pos), state | MF_BYPOSITION | MF_OWNERDRAW, id, uintptr_t{0});
    }
}

void CGameMenu::MakeOwnerDraw(HMENU hMenu)
{
    Detach();
    if (!Attach(hMenu))
        return;
    ConvertItems(*this);
    // One level of submenus is converted, since ConvertItems does not descend further.
    for (int pos = 0; pos < GetMenuItemCount(); ++pos) {
        CMenu subMenu;
        if (!subMenu.Attach(GetSubMenu(pos)))
            continue;
        ConvertItems(subMenu);
        // The submenu still belongs to its parent menu, so the local wrapper lets go of it before
        // its destructor runs.
        subMenu.Detach();
    }
}

void CGameMenu::SetItemSize(int16_t nWidth, int16_t nHeight)
{
    m_nItemWidth = nWidth;
    m_nItemHeight = nHeight;
}

void CGameMenu::SetBkBitmap(HBITMAP bitmap)
{
    const HBRUSH pattern = CreatePatternBrush(bitmap);
    // The old brush is deleted only once the new one exists, so a failed bitmap leaves the
    // previous background in use.
    if (!pattern)
        return;
    DeleteObject(m_hBkBrush);
    m_hBkBrush = pattern;
}

void CGameMenu::MeasureItem(MEASUREITEMSTRUCT* item)
{
    item->itemWidth = UINT(m_nItemWidth);
    item->itemHeight = UINT(item->itemID == 0 ? kSeparatorHeight : m_nItemHeight);
}

void CGameMenu::DrawItem(DRAWITEMSTRUCT* item)
{
    CDC& dc = *item->hDC;
    RECT rect = item->rcItem;
    // Id 0 is a separator. In a row from 0 to 10 the middle is 5, and the etched line covers 4 to
    // 6.
    if (item->itemID == 0) {
        dc.FillRect(rect, m_hBkBrush);
        const int middle = (rect.top + rect.bottom) / 2;
        dc.Draw3dRect({rect.left + 2, middle - 1, rect.right - 2, middle + 1}, RGB(64, 0, 128), RGB(255, 255, 255));
        return;
    }
    std::string text;
    if (item->itemID == kSubmenuItemId)
        GetMenuString(UINT(item->itemData), text, MF_BYPOSITION);
    else
        GetMenuString(item->itemID, text, MF_BYCOMMAND);
    const bool bSelected = item->itemState & ODS_SELECTED;
    const COLORREF oldText = dc.GetTextColor();
    // Tested before the selection, so a grayed item under the mouse keeps the plain background.
    if (item->itemState & ODS_GRAYED) {
        dc.FillRect(rect, m_hBkBrush);
        dc.SetTextColor(GetSysColor(COLOR_GRAYTEXT));
    } else if (bSelected && (item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT))) {
        dc.FillRect(rect, m_hHighlightBrush);
        dc.SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else {
        dc.FillRect(rect, m_hBkBrush);
        dc.SetTextColor(GetSysColor(COLOR_MENUTEXT));
    }
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const HFONT oldFont = dc.SelectObject(m_hFont);
    // A checked item gives its first 20 pixels to the mark and starts the caption there; an
    // unchecked one starts it at 10.
    if (item->itemState & ODS_CHECKED) {
        RECT check{rect.left, rect.top, rect.left + kCheckColumn, rect.bottom};
        dc.DrawText(platform::gbk(u8"√"), &check, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
        rect.left += kCheckColumn;
    } else {
        rect.left += kTextIndent;
    }
    dc.DrawText(text, &rect, DT_SINGLELINE | DT_VCENTER);
    dc.SelectObject(oldFont);
    dc.SetBkMode(oldMode);
    dc.SetTextColor(oldText);
}
