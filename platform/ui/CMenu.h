#pragma once
// Popup menus: a menu handle holds items (strings, separators, owner-drawn items, submenu
// entries); CMenu wraps one. TrackPopupMenu shows the menu as an owned popup at a screen
// point and runs a modal loop that has the mouse and the keyboard until an item is chosen
// (a click, or Enter on the highlighted item) or the menu is dismissed (Esc, or a click
// outside it). Owner-drawn items are sized and drawn by the CMenu's MeasureItem and
// DrawItem. Submenus are listed but not opened.

#include "platform/ui/CWnd.h"

#include <string>
#include <string_view>

struct HMENU__;
using HMENU = HMENU__*;

constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_OWNERDRAW = 0x0100;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;

constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_LEFTBUTTON = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_NONOTIFY = 0x0080;
constexpr UINT TPM_RETURNCMD = 0x0100;

// What an owner-drawn menu item asks for its size.
struct MEASUREITEMSTRUCT {
    UINT CtlType = ODT_MENU;
    UINT CtlID = 0;
    UINT itemID = 0;
    UINT itemWidth = 0;
    UINT itemHeight = 0;
    uintptr_t itemData = 0;
};

HMENU CreatePopupMenu();
// Destroys the menu and the submenus it holds; false for a handle that is not a live menu.
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);

namespace platform {

class MenuWindow;

class CMenu {
public:
    CMenu() = default;
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;
    // Destroys the menu it holds; Detach first to keep it.
    virtual ~CMenu();

    BOOL CreatePopupMenu();
    BOOL Attach(HMENU menu);
    HMENU Detach();
    BOOL DestroyMenu();
    HMENU GetSafeHmenu() const { return m_hMenu; }

    // For MF_POPUP the id is the submenu's handle, which the menu then holds.
    BOOL AppendMenu(UINT flags, UINT_PTR id = 0, std::string_view text = {});
    // An owner-drawn item carries data instead of a text.
    BOOL AppendMenu(UINT flags, UINT_PTR id, uintptr_t itemData);
    BOOL ModifyMenu(UINT item, UINT flags, UINT_PTR id, std::string_view text);
    BOOL ModifyMenu(UINT item, UINT flags, UINT_PTR id, uintptr_t itemData);
    int GetMenuItemCount() const;
    // The command id by position; -1 for a submenu entry or a bad position.
    UINT GetMenuItemID(int position) const;
    // The MF_ flags of the item; -1 when there is none.
    UINT GetMenuState(UINT item, UINT flags) const;
    // The item's text, cut to `maxBytes` on a character boundary; returns its length.
    int GetMenuString(UINT item, std::string& text, UINT flags, size_t maxBytes = 256) const;
    HMENU GetSubMenu(int position) const;
    UINT CheckMenuItem(UINT item, UINT check);
    UINT EnableMenuItem(UINT item, UINT enable);

    // Without TPM_RETURNCMD the chosen command is posted to the owner as WM_COMMAND and the
    // result says whether one was chosen; with it the result is the command (0 for none).
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const RECT* = nullptr);

    virtual void MeasureItem(MEASUREITEMSTRUCT* /*item*/) {}
    virtual void DrawItem(DRAWITEMSTRUCT* /*item*/) {}

    HMENU m_hMenu = nullptr;

private:
    // The window of the tracking in progress, told when this CMenu goes.
    MenuWindow* m_pTracking = nullptr;
};

} // namespace platform

using platform::CMenu;
