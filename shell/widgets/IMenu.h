#pragma once
// A popup menu as the owner-drawn menu reads and changes it: its items by position or by
// command id, their flags and texts, and the submenus. The platform's popup menu answers it;
// the menu and its submenus stay their owner's.

#include "platform/ui/CWnd.h"

#include <string>

constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_OWNERDRAW = 0x0100;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;

constexpr UINT ODT_MENU = 1;
constexpr UINT ODA_SELECT = 0x0002;
constexpr UINT ODS_GRAYED = 0x0002;
constexpr UINT ODS_CHECKED = 0x0008;

// The command id of an item that opens a submenu.
constexpr UINT kSubmenuItemId = UINT(-1);

// What an owner-drawn menu item is asked for before it is drawn.
struct MEASUREITEMSTRUCT {
    UINT CtlType = ODT_MENU;
    UINT CtlID = 0;
    UINT itemID = 0;
    UINT itemWidth = 0;
    UINT itemHeight = 0;
    uintptr_t itemData = 0;
};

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
