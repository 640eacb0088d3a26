/*
 * Turns the plays of a hand into rows on the hosted board control and keeps the title, seat
 * columns and status text beside them. Create has the derived class make the control, then sets up
 * its look and title. Plays then come in through AddPlayRow or AddPlayRowEx, and both run through
 * AddRow, which makes or reuses a row, fills in cards and text and counts it. Two counters drive
 * this: m_nRowCount is the number of rows made in the control, m_nRowUsed the number filled in
 * this hand.
 */
#include "core/CQorbPokeShowBoardImp.h"

#include "core/CQorbPokeGameManager.h"
#include "core/ControlIds.h"
#include "platform/com/CComError.h"
#include "platform/ui/ControlHost.h"
#include "platform/sys/Text.h"

#include <algorithm>
#include <cstdio>
#include <vector>

CQorbPokeShowBoardImp::~CQorbPokeShowBoardImp()
{
    // The control owns its window, so the window goes while the control is still held.
    if (m_pSiteWnd)
        m_pSiteWnd->DestroyWindow();
    m_pSiteWnd = nullptr;
    m_pBoard.Release();
}

// SetupBoard talks to the control through m_pBoard, so it runs only after CreateControl has
// succeeded; on failure the board is left without its setup.
BOOL CQorbPokeShowBoardImp::Create(CWnd* pParent, CWnd* pSecond)
{
    m_pParent = pParent;
    m_pSecond = pSecond;
    Init();
    if (!CreateControl(pParent))
        return FALSE;
    SetupBoard();
    return TRUE;
}

BOOL CQorbPokeShowBoardImp::CreateBoardControl(CWnd* pParent)
{
    // A repeated call replaces the control: the old window goes first, while the old control that
    // owns it is still held.
    if (m_pSiteWnd)
        m_pSiteWnd->DestroyWindow();
    m_pBoard.Release();
    // The leading :: is needed because the member CreateControl hides the free function template.
    // The window starts with an empty rectangle and gets its size from Move.
    HostedControl<IBoard> board = ::CreateControl<IBoard>(CLSID_Board, pParent, RECT{}, IDC_SHOWBOARD);
    m_pBoard = board.pControl;
    m_pSiteWnd = board.pWnd;
    return m_pBoard ? TRUE : FALSE;
}

void CQorbPokeShowBoardImp::Move(int x, int y, int cx, int cy)
{
    if (m_pSiteWnd)
        m_pSiteWnd->MoveWindow(x, y, cx, cy);
}

void CQorbPokeShowBoardImp::SetupBoard()
{
    RoomCall("show board", m_pBoard, &IBoard::SetBkColor, 0xD6FAFCu, 0u);
    RoomCall("show board", m_pBoard, &IBoard::SetStyle, 0);
    RoomCall("show board", m_pBoard, &IBoard::SetItemHeight, 20);
    RoomCall("show board", m_pBoard, &IBoard::AddItem, kTitleItem, 0, 0, 0, 0, 0, 0);
    // The title item has to exist before its text is set, so this follows AddItem.
    SetHandTrickTitle(1, 1);
}

// The length goes along with the pointer because a view cut short by SetRowText has no terminator
// at its end.
void CQorbPokeShowBoardImp::SetItemText(int32_t nParent, int32_t nId, std::string_view text)
{
    RoomCall("show board", m_pBoard, &IBoard::SetItemText, nParent, nId, static_cast<int32_t>(text.size()), text.data());
}

void CQorbPokeShowBoardImp::ClearRows()
{
    for (int16_t n = 0; n < m_nRowUsed; ++n) {
        RoomCall("show board", m_pBoard, &IBoard::ClearItemCards, kCardItemBase + n, kRowBase + n);
        SetRowText(n, "");
    }
    // m_nRowCount stays as it is, so PrepareRow still knows these rows as made.
    m_nRowUsed = 0;
}

// Row n uses three control items: n = 2 gives row 302, text item 402 and card item 152. A reused
// row keeps the kind and the a, b, c and e it was first made with; the new values are ignored.
void CQorbPokeShowBoardImp::PrepareRow(int16_t n, int16_t a, int16_t b, int16_t c, int16_t e, RowKind kind)
{
    // After a hand of five rows the count is 5, so rows 0 to 4 are reused and n = 5 makes a new
    // one.
    if (n < m_nRowCount)
        return;
    ++m_nRowCount;
    RoomCall("show board", m_pBoard, &IBoard::InsertRow, kRowBase + n, 0, 0);
    if (kind == RowKind::Ex) {
        RoomCall("show board", m_pBoard, &IBoard::AddItemEx, kRowTextBase + n, kRowBase + n, 0, 0, 0, 0, 0);
        RoomCall("show board", m_pBoard, &IBoard::AddCardItemEx, kCardItemBase + n, kRowBase + n, int32_t(a), int32_t(b), 0, 0,
                int32_t(c), int32_t(e));
        return;
    }
    RoomCall("show board", m_pBoard, &IBoard::AddItem, kRowTextBase + n, kRowBase + n, 0, 0, 0, 0, 0);
    RoomCall("show board", m_pBoard, &IBoard::AddCardItem, kCardItemBase + n, kRowBase + n, int32_t(a), int32_t(b), 0, 0, int32_t(c),
            int32_t(e));
}

// A play with neither cards nor text takes no row. Cards without text, or text without cards,
// still take one.
void CQorbPokeShowBoardImp::AddRow(const char* pText, std::span<const card> cards, int16_t a, int16_t b, int16_t c,
                                   int16_t d, int16_t e, RowKind kind)
{
    const int16_t n = m_nRowUsed;
    const bool bCards = !cards.empty() && cards.data();
    if (!bCards && !pText)
        return;
    PrepareRow(n, a, b, c, e, kind);
    if (bCards)
        SetRowCards(n, cards, d);
    const std::string_view text = pText ? pText : "";
    if (kind == RowKind::Ex)
        SetRowTextRaw(n, text);
    else
        SetRowText(n, text);
    ++m_nRowUsed;
}

void CQorbPokeShowBoardImp::AddPlayRow(const char* pText, std::span<const card> cards, int16_t a, int16_t b,
                                       int16_t c, int16_t d, int16_t e)
{
    AddRow(pText, cards, a, b, c, d, e, RowKind::Plain);
}

void CQorbPokeShowBoardImp::AddPlayRowEx(const char* pText, std::span<const card> cards, int16_t a, int16_t b,
                                         int16_t c, int16_t d, int16_t e)
{
    AddRow(pText, cards, a, b, c, d, e, RowKind::Ex);
}

// The cards are copied into the control's own record type; that buffer lives only until this
// method returns.
void CQorbPokeShowBoardImp::SetRowCards(int16_t n, std::span<const card> cards, int32_t d)
{
    std::vector<BoardCard> shown;
    shown.reserve(cards.size());
    for (const card& c : cards)
        shown.push_back({c.m_nColor, c.m_nValue});
    RoomCall("show board", m_pBoard, &IBoard::SetItemCards, kCardItemBase + n, kRowBase + n, static_cast<int32_t>(shown.size()),
            shown.data(), d);
}

void CQorbPokeShowBoardImp::SetBkColor(uint32_t nColour, uint32_t nSecond)
{
    RoomCall("show board", m_pBoard, &IBoard::SetBkColor, nColour, nSecond);
}

void CQorbPokeShowBoardImp::SetHandTitle(int16_t nHand)
{
    char title[64];
    std::snprintf(title, sizeof title, platform::gbk(u8"第 %d 局").c_str(), nHand);
    SetItemText(0, kTitleItem, title);
}

// Writes to the same title item as SetHandTitle, so the later call replaces the earlier text.
void CQorbPokeShowBoardImp::SetHandTrickTitle(int16_t nHand, int16_t nTrick)
{
    char title[64];
    std::snprintf(title, sizeof title, platform::gbk(u8"第 %d 局   第 %d 轮").c_str(), nHand, nTrick);
    SetItemText(0, kTitleItem, title);
}

void CQorbPokeShowBoardImp::ClearBoard()
{
    RoomCall("show board", m_pBoard, &IBoard::Clear);
}

// Expects GBK text, as lengths are counted in bytes. Ten ASCII letters stay whole, eleven are cut
// to five, and six two-byte characters (12 bytes) are cut to five (10 bytes).
void CQorbPokeShowBoardImp::SetRowText(int16_t n, std::string_view text)
{
    if (text.size() > kWholeTextBytes && text.find(platform::gbk(u8"(剩余牌)")) == std::string_view::npos) {
        // The first characters, whole: a GBK character is one or two bytes.
        size_t bytes = 0;
        // Stepping by whole characters keeps the cut from splitting a two-byte one.
        for (size_t chars = 0; chars < kShortTextChars && bytes < text.size(); ++chars)
            bytes += platform::GbkCharLength(static_cast<unsigned char>(text[bytes]));
        text = text.substr(0, std::min(bytes, text.size()));
    }
    SetRowTextRaw(n, text);
}

void CQorbPokeShowBoardImp::SetRowTextRaw(int16_t n, std::string_view text)
{
    SetItemText(kRowBase + n, kRowTextBase + n, text);
}

// Seat columns have consecutive ids from kSeatColumnBase: with four seats, items 500 to 503.
void CQorbPokeShowBoardImp::ResetSeatColumns()
{
    for (int16_t i = 0; i < g_nSeatNum; ++i)
        SetItemText(0, kSeatColumnBase + i, "");
}

void CQorbPokeShowBoardImp::SetBoardValue(int32_t a, int32_t b)
{
    RoomCall("show board", m_pBoard, &IBoard::SetValue, a, b);
}

void CQorbPokeShowBoardImp::SetRowCardsEx(int16_t a, int16_t b, int32_t c, int32_t d)
{
    // With b below a the row before a is meant: a = 3, b = 1 gives row 2, while a = 3, b = 3 gives
    // row 3.
    const int16_t n = b < a ? int16_t(a - 1) : a;
    RoomCall("show board", m_pBoard, &IBoard::SetItemCardsEx, kCardItemBase + n, kRowBase + n, c, d);
}

void CQorbPokeShowBoardImp::SetGameStatus(bool bRunning)
{
    SetItemText(0, kStatusItem, bRunning ? platform::gbk(u8"状态：游戏") : platform::gbk(u8"状态：游戏结束"));
}
