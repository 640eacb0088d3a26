/*
 * Looks up the registered type library of the board control before creating it, then hands the
 * control its resources, card bitmaps, colours and columns. SetupBoard works on the created
 * control, so it belongs after a CreateControl that returned TRUE.
 */
#include "core/CZarnelShowBoardImp.h"

#include "core/CQorbPokeGameManager.h"
#include "core/CTaveloApp.h"
#include "platform/ui/CMessageBox.h"
#include "platform/com/CComError.h"
#include "platform/com/ComActivation.h"
#include "platform/sys/Text.h"

BOOL CZarnelShowBoardImp::CreateControl(CWnd* pParent)
{
    std::string path;
    // Only success counts here and the path is not used; on failure the player gets the message
    // and no control is created.
    if (FAILED(QueryPathOfRegTypeLib(LIBID_ShowBoardLib, kShowBoardLibMajor, kShowBoardLibMinor, 0, &path))) {
        AfxMessageBox(platform::gbk(u8"组件版本不符,请重新下载游戏"));
        return FALSE;
    }
    return CreateBoardControl(pParent);
}

HBITMAP CZarnelShowBoardImp::GetCardBackBitmap()
{
    return g_hCardsBack;
}

HBITMAP CZarnelShowBoardImp::GetSmallCardBitmap()
{
    return g_hCardsSmall;
}

void CZarnelShowBoardImp::SetupBoard()
{
    RoomCall("show board", m_pBoard, &IBoard::SetResourceModule, theApp.GetResDll(), 0);
    RoomCall("show board", m_pBoard, &IBoard::SetCardBitmap, GetSmallCardBitmap(), GetCardBackBitmap());
    SetBkColor(m_boardColour, m_textColour);
    RoomCall("show board", m_pBoard, &IBoard::SetItemHeight, 20);
    RoomCall("show board", m_pBoard, &IBoard::AddItem, kTitleItem, 0, 0, 0, 0, 0, 0);
    // Seat columns take consecutive ids: with g_nSeatNum at 4 they run from kSeatColumnBase to
    // kSeatColumnBase + 3.
    for (int16_t i = 0; i < g_nSeatNum; ++i)
        RoomCall("show board", m_pBoard, &IBoard::AddItem, kSeatColumnBase + i, 0, 0, 0, 0, 0, 1);
    SetHandTrickTitle(1, 1);
}
