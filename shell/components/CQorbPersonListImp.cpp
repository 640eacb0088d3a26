/*
 * Drives the platform's person-list control for the table window: a derived class creates the
 * control and supplies the skin element, and the methods here pass skin, icons, columns and
 * persons on to it. Create belongs before Init, because Init sends everything through the
 * interface that HostControl stored. The control is handed plain pointers to person records, menu
 * commands and image lists, so those objects must outlive its use of them. Background bitmaps are
 * shared by the menus and the control.
 */
#include "shell/components/CQorbPersonListImp.h"

#include "platform/com/CComError.h"
#include "platform/gfx/Image.h"
#include "platform/sys/Text.h"
#include "platform/ui/CMessageBox.h"
#include "protocol/TablePerson.h"
#include "shell/components/RoomControl.h"
#include "shell/skin/CPersonListShowElements.h"

#include <algorithm>

// The control reads the person records in place.
static_assert(offsetof(TablePerson, nickname) == offsetof(PersonListRecord, nickname));
// Records reach the control as untyped pointers, so a field moved in one struct alone would still
// compile and be misread; these checks stop the build instead. They cover offsets, not field
// sizes.
static_assert(offsetof(TablePerson, headpicid) == offsetof(PersonListRecord, headpicid));
static_assert(offsetof(TablePerson, ismember) == offsetof(PersonListRecord, ismember));
static_assert(offsetof(TablePerson, gamescore) == offsetof(PersonListRecord, gamescore));
static_assert(offsetof(TablePerson, equalnum) == offsetof(PersonListRecord, equalnum));
static_assert(offsetof(TablePerson, status) == offsetof(PersonListRecord, status));
static_assert(offsetof(TablePerson, watchno) == offsetof(PersonListRecord, watchno));

namespace {

constexpr int kIconSize = 16;

// The icon's top-left 16 x 16 pixels (transparent where it is smaller): one image each, so
// the numbers keep step whatever size the skin's pictures have.
platform::Surface IconPixels(const Gdiplus::Image* pIcon)
{
    platform::Surface pixels(kIconSize, kIconSize);
    // A 24 x 10 icon gives its left 16 columns and its 10 rows, and the 6 rows below keep the
    // surface's initial pixels; a null icon leaves the whole square that way.
    if (!pIcon)
        return pixels;
    const platform::Surface& source = pIcon->Pixels();
    for (int y = 0; y < std::min(kIconSize, source.Height()); ++y)
        for (int x = 0; x < std::min(kIconSize, source.Width()); ++x)
            pixels.SetPixel(x, y, source.Pixel(x, y));
    return pixels;
}

// Each icon appended in order; one the skin lacks stays a blank.
void FillIcons(CImageList& list, int nInitial, int nGrow, const std::vector<std::unique_ptr<Gdiplus::Image>>& icons)
{
    // Dropping the old list first makes the icon numbers start at 0 again when the lists are
    // refilled.
    list.DeleteImageList();
    list.Create(kIconSize, kIconSize, ILC_COLORDDB | ILC_MASK, nInitial, nGrow);
    for (const auto& pIcon : icons) {
        const HBITMAP bitmap = CreateBitmapFromSurface(IconPixels(pIcon.get()));
        // The image list takes its own copy of the pixels, so the bitmap handle can be deleted
        // straight after.
        list.Add(bitmap);
        DeleteObject(bitmap);
    }
}

} // namespace

CQorbPersonListImp::~CQorbPersonListImp()
{
    // The control goes first because it was given the addresses of the commands and of both image
    // lists, which are torn down next.
    m_pPersonList.Release();
    m_commands.clear();
    m_headIcons.DeleteImageList();
    m_statusIcons.DeleteImageList();
    m_popupMenu.DestroyMenu();
    for (HBITMAP bitmap : m_bitmaps)
        DeleteObject(bitmap);
}

BOOL CQorbPersonListImp::Create(CWnd* pParent, CWnd* pOwner)
{
    m_pParent = pParent;
    m_pOwner = pOwner;
    // Both windows are stored before this call because the hooks that follow read them: the menu
    // commands built in OnControlCreated take m_pOwner. That hook must wait for the control, since
    // the commands are sent to it.
    if (!CreateControl(pParent)) {
        AfxMessageBox(platform::gbk(u8"创建人员列表错误"));
        return FALSE;
    }
    OnControlCreated();
    return TRUE;
}

BOOL CQorbPersonListImp::HostControl(CWnd* pParent, const CLSID& clsid, UINT nId)
{
    return HostRoomControl(pParent, clsid, nId, m_pPersonList, m_pPersonListWnd);
}

void CQorbPersonListImp::Move(int x, int y, int cx, int cy)
{
    if (m_pPersonListWnd)
        m_pPersonListWnd->SetWindowPos(nullptr, x, y, cx, cy, SWP_NOZORDER);
}

void CQorbPersonListImp::SetMenuBkBitmap(const Gdiplus::Image* pImage, bool bBothMenus)
{
    if (!pImage)
        return;
    const HBITMAP bitmap = CreateBitmapFromSurface(pImage->Pixels());
    // Earlier bitmaps are kept rather than replaced: with bBothMenus false, m_menu2 goes on using
    // the one it was given before. The newest is last, which SendSkin relies on.
    m_bitmaps.push_back(bitmap);
    m_menu1.SetBkBitmap(bitmap);
    if (bBothMenus)
        m_menu2.SetBkBitmap(bitmap);
}

void CQorbPersonListImp::SendSkin()
{
    const CPersonListShowElements& skin = GetShowElements();
    RoomCall("person list", m_pPersonList, &IPersonList::SetBkColor, COLORREF(skin.GetBkColor()));
    RoomCall("person list", m_pPersonList, &IPersonList::SetSkin1281, skin.GetSkin1281());
    RoomCall("person list", m_pPersonList, &IPersonList::SetSkin1282, skin.GetSkin1282());
    RoomCall("person list", m_pPersonList, &IPersonList::SetSkin1283, skin.GetSkin1283());
    RoomCall("person list", m_pPersonList, &IPersonList::SetSkin1285, skin.GetSkin1285());
    RoomCall("person list", m_pPersonList, &IPersonList::SetSkin1287, skin.GetSkin1287());
    RoomCall("person list", m_pPersonList, &IPersonList::SetSkin1286, skin.GetSkin1286());
    // Taking the last bitmap is right only if SetMenuBkBitmap has just run for the same skin
    // picture, as Init and UpdateSettings do. A skin without a picture sends a null handle.
    RoomCall("person list", m_pPersonList, &IPersonList::SetBkBitmap,
            skin.GetBkBitmap() && !m_bitmaps.empty() ? m_bitmaps.back() : HBITMAP(nullptr));
}

void CQorbPersonListImp::Init()
{
    CPersonListShowElements& skin = GetShowElements();
    skin.LoadExtensionDlls();
    SetMenuBkBitmap(skin.GetBkBitmap(), true);
    SendSkin();
    FillIcons(m_headIcons, 8, 8, skin.GetHeadIcons());
    FillIcons(m_statusIcons, 16, 4, skin.GetStatusIcons());
    // The lists go by address and must be filled before this point.
    RoomCall("person list", m_pPersonList, &IPersonList::SetImageLists, &m_headIcons, &m_statusIcons);
    RegisterSkinWindow();
}

void CQorbPersonListImp::UpdateSettings()
{
    SetMenuBkBitmap(GetShowElements().GetBkBitmap(), false);
    SendSkin();
    Refresh();
}

void CQorbPersonListImp::RegisterSkinWindow()
{
    if (m_pPersonListWnd)
        GetShowElements().AddWindow(m_pPersonListWnd, m_pOwner);
}

void CQorbPersonListImp::UnregisterSkinWindow()
{
    if (m_pPersonListWnd)
        GetShowElements().RemoveWindow(m_pPersonListWnd);
}

void CQorbPersonListImp::AddMenuCommand(std::unique_ptr<CGameCommand> pCommand)
{
    CGameCommand* pKept = pCommand.get();
    // Ownership stays in m_commands while the control gets the plain pointer taken before the
    // move; growth of the vector moves the owners, not the commands.
    m_commands.push_back(std::move(pCommand));
    RoomCall("person list", m_pPersonList, &IPersonList::AddMenuCommand, pKept);
}

void CQorbPersonListImp::SetMe(TablePerson* pPerson)
{
    RoomCall("person list", m_pPersonList, &IPersonList::SetMe, static_cast<const void*>(pPerson));
    m_pMeInList = pPerson;
}

void CQorbPersonListImp::AddPerson(TablePerson* pPerson)
{
    RoomCall("person list", m_pPersonList, &IPersonList::AddPerson, static_cast<const void*>(pPerson));
}

void CQorbPersonListImp::RemovePerson(TablePerson* pPerson)
{
    RoomCall("person list", m_pPersonList, &IPersonList::RemovePerson, static_cast<const void*>(pPerson));
}

void CQorbPersonListImp::UpdatePerson(TablePerson* pPerson)
{
    // The control reads the record in place, so the caller changes the record first and then makes
    // this call.
    RoomCall("person list", m_pPersonList, &IPersonList::UpdatePerson, static_cast<const void*>(pPerson));
}

void CQorbPersonListImp::Refresh()
{
    RoomCall("person list", m_pPersonList, &IPersonList::Refresh);
}

void CQorbPersonListImp::AddColumn(const PersonListColumn& column)
{
    RoomCall("person list", m_pPersonList, &IPersonList::AddColumn, &column);
}

void CQorbPersonListImp::ClearColumns()
{
    RoomCall("person list", m_pPersonList, &IPersonList::ClearColumns);
}

void CQorbPersonListImp::ClearPersons()
{
    RoomCall("person list", m_pPersonList, &IPersonList::ClearPersons);
}

void CQorbPersonListImp::SetDoubleStyle(int32_t bOn, int32_t nSeatCount)
{
    RoomCall("person list", m_pPersonList, &IPersonList::SetDoubleStyle, bOn, nSeatCount);
}

void CQorbPersonListImp::SetColumnStyle(int32_t nStyle)
{
    RoomCall("person list", m_pPersonList, &IPersonList::SetColumnStyle, nStyle);
}
