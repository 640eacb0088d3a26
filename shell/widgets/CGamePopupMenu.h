#pragma once
// A platform popup menu that an owner-drawn menu reads and changes (IMenu) and that has its
// owner-drawn items sized and drawn by that menu.

#include "shell/widgets/CGameMenu.h"
#include "shell/widgets/IMenu.h"

class CGamePopupMenu : public CMenu, public IMenu {
public:
    // The menu that sizes and draws the owner-drawn items; not owned.
    void SetPainter(const CGameMenu* pPainter) { m_pPainter = pPainter; }

    int GetMenuItemCount() const override { return CMenu::GetMenuItemCount(); }
    UINT GetMenuItemID(int nPos) const override;
    UINT GetMenuState(UINT item, UINT flags) const override { return CMenu::GetMenuState(item, flags); }
    std::string GetMenuString(UINT item, UINT flags) const override;
    BOOL ModifyMenu(UINT nPos, UINT flags, UINT_PTR id, uintptr_t itemData) override;
    // Submenus are not opened by this platform's popups.
    IMenu* GetSubMenu(int /*nPos*/) const override { return nullptr; }

    void MeasureItem(MEASUREITEMSTRUCT* item) override;
    void DrawItem(DRAWITEMSTRUCT* item) override;

private:
    const CGameMenu* m_pPainter = nullptr;
};
