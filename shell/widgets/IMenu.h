#pragma once
// A popup menu as the owner-drawn menu reads and changes it: its items by position or by
// command id, their flags and texts, and the submenus. The platform's popup menu answers it;
// the menu and its submenus stay their owner's.

#include "platform/ui/CMenu.h"

#include <string>

// The command id of an item that opens a submenu.
constexpr UINT kSubmenuItemId = UINT(-1);

// The desktop's menu colours.
constexpr COLORREF kMenuTextColour = RGB(0, 0, 0);
constexpr COLORREF kGrayTextColour = RGB(109, 109, 109);
constexpr COLORREF kHighlightColour = RGB(0, 120, 215);
constexpr COLORREF kHighlightTextColour = RGB(255, 255, 255);

class IMenu {
public:
    virtual ~IMenu() = default;

    virtual int GetMenuItemCount() const = 0;
    // kSubmenuItemId for an item that opens a submenu, 0 for a separator.
    virtual UINT GetMenuItemID(int nPos) const = 0;
    // The item's MF_ flags; `flags` says whether `item` is a position or a command id.
    virtual UINT GetMenuState(UINT item, UINT flags) const = 0;
    virtual std::string GetMenuString(UINT item, UINT flags) const = 0;
    // Replaces the flags, the id and the item data of the item at `nPos`; its text stays.
    virtual BOOL ModifyMenu(UINT nPos, UINT flags, UINT_PTR id, uintptr_t itemData) = 0;
    // Null when the item opens no submenu.
    virtual IMenu* GetSubMenu(int nPos) const = 0;
};
