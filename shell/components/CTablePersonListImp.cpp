/*
 * Fits the person list to the table window: it takes its skin from the table's skin element, sets
 * up the columns, adds the application's persons and shows a popup of details for one person. Init
 * lets the base class load and send the element's skin, then overrides part of it with values from
 * the resource DLL. SetupList fills the control, and OnPersonMenu turns the lines of
 * GetDetailsLines into menu items.
 */
#include "shell/components/CTablePersonListImp.h"

#include "core/CQorbPokeGameManager.h"
#include "core/CTaveloApp.h"
#include "core/ControlIds.h"
#include "platform/com/CComError.h"
#include "platform/sys/Text.h"
#include "protocol/MessageText.h"
#include "protocol/TablePerson.h"
#include "shell/components/CMakeFriendAndDislike.h"
#include "shell/skin/CTableShowElements.h"
#include "shell/skin/SkinValues.h"

#include <algorithm>
#include <array>

namespace {

constexpr int16_t kPopupItemHeight = 20;

// A name of a person record as a menu shows it: within its field, on a whole character.
std::string NameOf(const char (&field)[34])
{
    const std::string text = platform::ReadTextField(field);
    return std::string(platform::GbkCut(text, text.size()));
}

// A percentage of two counts from the server, in 64 bits and within 0 and the 16-bit range.
int16_t Percent(int64_t nPart, int64_t nWhole)
{
    // A count of zero or less gives 0, which also avoids dividing by zero. The division drops the
    // fraction, so 1 of 3 gives 33; a negative part gives 0, and 3 of 2 gives 150, as the upper
    // bound is the type's and not 100.
    if (nWhole <= 0)
        return 0;
    return int16_t(std::clamp<int64_t>(nPart * 100 / nWhole, 0, INT16_MAX));
}

} // namespace

BOOL CTablePersonListImp::CreateControl(CWnd* pParent)
{
    return HostControl(pParent, CLSID_PersonList, IDC_PERSONLIST);
}

CPersonListShowElements& CTablePersonListImp::GetShowElements()
{
    return GetTableShowElements().GetPersonListShowElements();
}

void CTablePersonListImp::Init()
{
    // The directory must be set before the base Init, which loads the extension DLLs and reads the
    // pictures through this element.
    GetTableShowElements().GetPersonListShowElements().SetCurrentDirectory(theApp.m_strCurrentDirectory);
    CQorbPersonListImp::Init();
    // This replaces, on both menus, the background the base Init has just set; a missing caption
    // picture leaves that one in place.
    SetMenuBkBitmap(GetTableShowElements().GetCaptionShowElements().GetBitmap(0), true);
    const CComPtr<IPersonList> pList(GetPersonList());
    const HMODULE hResDll = theApp.GetResDll();
    // The base Init may have given the control the skin's picture; the null handle takes it away
    // again. The colours below likewise override what SendSkin sent, so these calls must stay
    // after the base Init.
    RoomCall("person list", pList, &IPersonList::SetBkBitmap, HBITMAP(nullptr));
    RoomCall("person list", pList, &IPersonList::SetResourceModule, hResDll, int32_t(0));
    RoomCall("person list", pList, &IPersonList::SetBkColor, COLORREF(ReadSkinNumber(hResDll, IDS_SKIN_PERSONLIST_COLOR)));
    RoomCall("person list", pList, &IPersonList::SetSkin1287, ReadSkinNumber(hResDll, IDS_SKIN_TITLE_TEXT_COLOR));
    RoomCall("person list", pList, &IPersonList::SetSkin1286, int32_t(0));
}

void CTablePersonListImp::AddMenuCommands()
{
    // Both entries use one command class and differ in their id and last argument, 1 for friend
    // and 0 for dislike.
    AddMenuCommand(std::make_unique<CMakeFriendAndDislike>(m_pOwner, ID_MAKE_FRIEND, 1, 1));
    AddMenuCommand(std::make_unique<CMakeFriendAndDislike>(m_pOwner, ID_MAKE_DISLIKE, 1, 0));
}

std::optional<PersonListColumn> CTablePersonListImp::GetColumn(int nIndex)
{
    static const std::array<const char8_t*, kColumnCount> kTitles = {
        u8"用户名", u8"昵称", u8"性别", u8"会员", u8"游戏积分", u8"胜局数", u8"负局数", u8"平局数"};
    if (nIndex < 0 || nIndex >= kColumnCount)
        return std::nullopt;
    // The index serves as both title position and column number: 4 gives "游戏积分" with number 4,
    // while -1 gives no column.
    return PersonListColumn{platform::gbk(kTitles[size_t(nIndex)]), nIndex};
}

void CTablePersonListImp::SetupList()
{
    SetColumnStyle(5);
    // Clearing first keeps a repeated call from adding the columns twice.
    ClearColumns();
    for (int i = 0; i < kColumnCount; ++i)
        if (const std::optional<PersonListColumn> column = GetColumn(i))
            AddColumn(*column);
    for (const auto& pPerson : theApp.m_persons) {
        // The level name is written into the record before the control is given it, so the list
        // has it from the start.
        theApp.SetLevelName(pPerson.get());
        AddPerson(pPerson.get());
    }
    if (g_bDoubleStyle)
        SetDoubleStyle(1, g_nSeatNum);
    SetMe(theApp.m_pMe);
}

int16_t CTablePersonListImp::GetCredit(const TablePerson& person)
{
    // Widening before the subtraction keeps it from overflowing. With 50 games started and 3 left
    // by force the credit is 47 * 100 / 50 = 94; with no games it is 0, not 100.
    return Percent(int64_t(person.startgame_num) - person.forceexit_num, person.startgame_num);
}

int16_t CTablePersonListImp::GetBreakRate(const TablePerson& person)
{
    return Percent(person.break_num, person.link_num);
}

std::vector<CTablePersonListImp::DetailsLine> CTablePersonListImp::GetDetailsLines(const TablePerson& person)
{
    static const std::array<const char8_t*, 11> kStatusLines = {
        u8"用户名：%s,昵称:%s,当前状态：无",     u8"用户名：%s,昵称:%s,当前状态：等待",
        u8"用户名：%s,昵称:%s,当前状态：同意游戏", u8"用户名：%s,昵称:%s,当前状态：游戏",
        u8"用户名：%s,昵称:%s,当前状态：旁观",   u8"用户名：%s,昵称:%s,当前状态：忙碌",
        u8"用户名：%s,昵称:%s,当前状态：外出吃饭", u8"用户名：%s,昵称:%s,当前状态：休息",
        u8"用户名：%s,昵称:%s,当前状态：不在线",  u8"用户名：%s,昵称:%s,当前状态：打电话",
        u8"用户名：%s,昵称:%s,当前状态：离开一会,马上回来"};
    using platform::gbk;
    std::string status;
    // Status counts from 1 and the table from 0, so status 5 picks entry 4, "旁观". A status outside
    // 1 to 11 leaves the text empty, but its line is still returned, so the positions of the
    // others hold.
    if (person.status >= 1 && person.status <= int16_t(kStatusLines.size()))
        status = FormatMessageText(gbk(kStatusLines[size_t(person.status - 1)]).c_str(), NameOf(person.username).c_str(),
                                   NameOf(person.nickname).c_str());
    // Administrator rights win over membership, so an administrator who is also a member is shown
    // as administrator.
    const char8_t* identity = person.IsAdministrator() ? u8"身份：Lanmo管理员"
                              : person.ismember == 1   ? u8"身份：Lanmo会员"
                                                       : u8"身份：无";
    // The order matters: OnPersonMenu measures entries 0 and 2 by position.
    return {
        {51003, status},
        {51503, FormatMessageText(gbk(u8"桌子:%d,座位:%d,旁观号:%d").c_str(), person.deskno, person.seatno,
                                  person.watchno)},
        {52003, FormatMessageText(gbk(u8"积分:%d,赢:%d,输:%d,平:%d,财富:%d,Lanmo币值:%d\n").c_str(), person.gamescore,
                                  person.winnum, person.losenum, person.equalnum, person.wealth, person.money)},
        {53003, FormatMessageText(gbk(u8"信用度:%d,断线率:%d,泡点:%d\n").c_str(), GetCredit(person),
                                  GetBreakRate(person), person.m_nExtra4)},
        {54003, FormatMessageText(gbk(u8"游戏派别:%s,级别:%s\n").c_str(),
                                  std::string(platform::ReadTextField(person.school_name)).c_str(),
                                  std::string(platform::ReadTextField(person.level_name)).c_str())},
        {55003, gbk(identity)},
    };
}

void CTablePersonListImp::OnPersonMenu(TablePerson* pPerson)
{
    if (!pPerson || !m_pParent)
        return;
    // The previous popup is destroyed here and not after tracking, so GetPopupMenu can still
    // return the last one shown; a call without a person or parent leaves it untouched.
    m_popupMenu.DestroyMenu();
    m_popupMenu.CreatePopupMenu();
    const std::vector<DetailsLine> lines = GetDetailsLines(*pPerson);
    for (const DetailsLine& line : lines)
        m_popupMenu.AppendMenu(MF_STRING, line.nItemId, line.strText);
    CClientDC dc(m_pParent);
    // The wider of the two lines sets the width for m_menu1: 310 and 420 pixels give 420. An empty
    // status line measures 0, so the score line decides.
    const int nFirst = dc.GetTextExtent(lines[0].strText).cx;
    const int nThird = dc.GetTextExtent(lines[2].strText).cx;
    m_menu1.SetItemSize(int16_t(std::max(nFirst, nThird)), kPopupItemHeight);
    m_menu2.SetItemSize(int16_t(nThird), kPopupItemHeight);
    m_menu1.MakeOwnerDraw(m_popupMenu.GetSafeHmenu());
    // The cursor position is in screen coordinates, which is what TrackPopupMenu expects, so no
    // conversion to the parent window is needed.
    POINT cursor;
    GetCursorPos(&cursor);
    // Choosing an item does nothing: the command is returned, not sent.
    m_menu1.TrackPopupMenu(TPM_LEFTALIGN | TPM_RETURNCMD, cursor.x, cursor.y, m_pParent);
}
