#pragma once
// The framework's person-list component: the platform's person-list control in the table
// window with the skin, the head and status icon lists, the columns, the persons, the local
// person's entry and the person-menu commands; owner-drawn popups for the person's details.

#include "core/VRoomImp.h"
#include "platform/com/CComPtr.h"
#include "platform/controls/IPersonList.h"
#include "platform/gfx/Image.h"
#include "platform/ui/CImageList.h"
#include "protocol/IQorbPersonList.h"
#include "shell/widgets/CGameMenu.h"

#include <memory>
#include <vector>

class CPersonListShowElements;
struct TablePerson;

class CQorbPersonListImp : public VRoomImp, public IQorbPersonList {
public:
    ~CQorbPersonListImp() override;

    // The skin, the two icon lists, then the control's window registered with the element.
    void Init() override;
    void UpdateSettings() override;
    // FALSE, after the message box "创建人员列表错误", when the control cannot be had.
    BOOL Create(CWnd* pParent, CWnd* pOwner) override;
    void Move(int x, int y, int cx, int cy) override;

    virtual BOOL CreateControl(CWnd* pParent) = 0;
    virtual CPersonListShowElements& GetShowElements() = 0;
    virtual void AddMenuCommands() = 0;
    virtual void OnControlCreated() { AddMenuCommands(); }
    virtual void UnregisterSkinWindow();
    virtual void RegisterSkinWindow();
    virtual void SetMe(TablePerson* pPerson);
    void AddPerson(TablePerson* pPerson) override;
    void RemovePerson(TablePerson* pPerson) override;
    virtual void UpdatePerson(TablePerson* pPerson);
    void Refresh() override;
    virtual void AddColumn(const PersonListColumn& column);
    virtual void ClearColumns();
    virtual void ClearPersons();
    virtual void OnPersonMenu(TablePerson* /*pPerson*/) {}
    virtual void SetDoubleStyle(int32_t bOn, int32_t nSeatCount);
    virtual void SetColumnStyle(int32_t nStyle);

    IPersonList* GetPersonList() const { return m_pPersonList; }
    CWnd* GetPersonListWindow() const { return m_pPersonListWnd; }
    TablePerson* GetMeInList() const { return m_pMeInList; }
    const std::vector<std::unique_ptr<CGameCommand>>& GetCommands() const { return m_commands; }
    const CImageList& GetHeadIcons() const { return m_headIcons; }
    const CImageList& GetStatusIcons() const { return m_statusIcons; }
    // The last details popup (or none).
    const CMenu& GetPopupMenu() const { return m_popupMenu; }

protected:
    // The control, its interface kept; the previous one released.
    BOOL HostControl(CWnd* pParent, const CLSID& clsid, UINT nId);
    void AddMenuCommand(std::unique_ptr<CGameCommand> pCommand);
    // The menus' background from a skin picture (none for null).
    void SetMenuBkBitmap(const Gdiplus::Image* pImage, bool bBothMenus);
    // The eight skin values of the element, in their order.
    void SendSkin();

    CWnd* m_pParent = nullptr;
    CWnd* m_pOwner = nullptr;
    CMenu m_popupMenu;
    CGameMenu m_menu1;
    CGameMenu m_menu2;

private:
    CComPtr<IPersonList> m_pPersonList;
    CWnd* m_pPersonListWnd = nullptr;
    TablePerson* m_pMeInList = nullptr;
    std::vector<std::unique_ptr<CGameCommand>> m_commands;
    CImageList m_headIcons;
    CImageList m_statusIcons;
    // The skin picture as a bitmap, for the menus' background and the control's.
    std::vector<HBITMAP> m_bitmaps;
};
