/*
 * Runs the card table: background, seats, my own hand, turn clocks, buttons and score list. The
 * brush and the centre picture are rendered into one back buffer, and erasing something means
 * copying that part of the buffer back to the window. The brush must therefore exist before
 * BuildBackBuffer, and m_bDirty makes it render again at an unchanged size. A turn goes from
 * StartOneTrick through StartChoice to the ticks in OnClockTimer, and SetRecvCards ends it. Seat 0
 * is my own, and a seat's index is also its clock's timer id.
 */
#include "tablectl/CPokeTable.h"

#include "platform/com/CoTaskMem.h"
#include "platform/gfx/Graphics.h"
#include "platform/sys/Sound.h"
#include "platform/sys/Text.h"
#include "platform/ui/WindowManager.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// The table shows the middle of its centre picture unscaled wherever the picture covers the
// client, and the client is never larger than the screen: of a picture larger than the
// screen both ways only the screen's part around its middle is kept (a 1600 x 1200 picture
// would hold 7.7 MB for as long as the table lives). Equal margins keep every middle part
// where it was, since (W - w) / 2 == m + (W - 2m - w) / 2.
std::unique_ptr<Gdiplus::Image> ScreenPartOfCenter(std::unique_ptr<Gdiplus::Image> image)
{
    if (image == nullptr) return image;
    const int marginX = (image->GetWidth() - GetSystemMetrics(SM_CXSCREEN)) / 2;
    const int marginY = (image->GetHeight() - GetSystemMetrics(SM_CYSCREEN)) / 2;
    // Both margins must be positive, or the picture stays whole. A 1600 x 1200 picture on a 1024 x
    // 768 screen has margins of 288 and 216 and shrinks to the screen's size.
    if (marginX <= 0 || marginY <= 0) return image;
    // Taking off twice the margin, instead of cutting to the screen's width, keeps an odd pixel:
    // 1601 wide becomes 1601 - 576 = 1025, so halving the rest later finds the same middle.
    return image->Clone(marginX, marginY, image->GetWidth() - 2 * marginX, image->GetHeight() - 2 * marginY);
}

constexpr uint32_t kRedrawNow = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;
// Seat 0's countdown value at which the warning sound plays.
constexpr int kPingAt = 15;
// Ticks after which the clock of a seat other than 0 stops counting up.
constexpr int16_t kOpponentClockLimit = 300;

std::string SkinImage(const std::string& skinDir, const char* name)
{
    return skinDir + "\\image\\" + name;
}

} // namespace

CPokeTable::CPokeTable(CWnd& wnd)
    : m_nScreenHeight(static_cast<int16_t>(GetSystemMetrics(SM_CYSCREEN))),
      m_nScreenWidth(static_cast<int16_t>(GetSystemMetrics(SM_CXSCREEN))),
      m_wnd(wnd),
      m_hNameFont(CreateFont(12, 6, 0, 0, 500, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                             DEFAULT_QUALITY, DEFAULT_PITCH, platform::gbk(u8"宋体"))),
      m_hClockFont(CreateFont(14, 7, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                              DEFAULT_QUALITY, DEFAULT_PITCH, platform::gbk(u8"黑体")))
{
    // Only a starting size for the back buffer: BuildBackBuffer gives it up when the client is
    // larger.
    m_sizeBack = m_nScreenWidth >= 1024 ? SIZE{720, 650} : SIZE{580, 500};
    m_pMyHand->SetHwnd(&m_wnd);
}

CPokeTable::~CPokeTable()
{
    DeleteObject(m_hNameFont);
    DeleteObject(m_hClockFont);
    if (m_hBackBuffer != nullptr) DeleteObject(m_hBackBuffer);
    if (m_hBkBrush != nullptr) DeleteObject(m_hBkBrush);
    // The seats draw with the fonts and the buffer no more once they are gone.
    m_vecLocation.clear();
}

void CPokeTable::RedrawSeat(int16_t loc)
{
    // -1 asks for the whole table, background included; another index without a seat does nothing.
    if (loc == -1) {
        CClientDC dc(&m_wnd);
        DrawTable(dc);
        for (auto& seat : m_vecLocation) seat->Paint(dc);
        return;
    }
    if (ValidSeat(loc)) PaintSeat(loc);
}

// Stops the timer and erases the clock only. The seat's own StopClock is the one that deals with
// the played cards.
void CPokeTable::StopClock(int16_t loc)
{
    if (!ValidSeat(loc)) return;
    if (loc == 0) m_bMyTurn = 0;
    m_wnd.KillTimer(static_cast<UINT_PTR>(loc));
    CClientDC dc(&m_wnd);
    // The clock may lie under played cards, which stay.
    CLocation& seat = Seat(loc);
    dc.ExcludeClipRect(seat.m_rcSent);
    BlitBackground(dc, seat.m_rcClock);
}

void CPokeTable::StopAllClocks()
{
    m_bMyTurn = 0;
    CClientDC dc(&m_wnd);
    for (auto& seat : m_vecLocation) {
        m_wnd.KillTimer(static_cast<UINT_PTR>(seat->SeatIndex()));
        // The exclusions add up in the one DC, so a clock is erased around the cards of its own
        // seat and of the seats before it.
        dc.ExcludeClipRect(seat->m_rcSent);
        BlitBackground(dc, seat->m_rcClock);
    }
}

void CPokeTable::ShowPlayButtons()
{
    if (!m_bPlaying) {
        HidePlayButtons();
        return;
    }
    const RECT& row = m_rcButtonRow;
    m_btnSend.MoveWindow(row.left, row.top, 48, 36);
    m_btnGuo.MoveWindow(row.left + 96, row.top, 48, 36);
    // Both buttons appear disabled; LightSend and LightGuoPai enable them later.
    m_btnSend.EnableWindow(FALSE);
    m_btnGuo.EnableWindow(FALSE);
    m_btnSend.ShowWindow(SW_SHOW);
    m_btnGuo.ShowWindow(SW_SHOW);
}

void CPokeTable::HidePlayButtons()
{
    m_btnSend.ShowWindow(SW_HIDE);
    m_btnGuo.ShowWindow(SW_HIDE);
}

void CPokeTable::DrawMyHand()
{
    CalcMyHandRect();
    CClientDC dc(&m_wnd);
    // The old area is erased, not the new one: a hand that lost cards is narrower and would leave
    // its right end on the table.
    BlitBackground(dc, m_rcMyHandOld);
    m_pMyHand->Draw(dc, m_rcMyHand);
}

void CPokeTable::CalcMyHandRect()
{
    m_rcMyHandOld = m_rcMyHand;
    const int w = m_pMyHand->GetSize().cx;
    // Without a seat 0 the empty rectangle puts the hand at x 5, y 0.
    const RECT board = ValidSeat(0) ? Seat(0).m_rcBoard : RECT{};
    m_rcMyHand.top = board.top;
    // m_nRaise adds room for cards that stand out of the hand.
    m_rcMyHand.bottom = board.top + m_nCardHeight + m_nRaise;
    m_rcMyHand.left = board.right + 5;
    m_rcMyHand.right = m_rcMyHand.left + w;
}

void CPokeTable::DrawTable(CDC& dc)
{
    RECT client;
    m_wnd.GetClientRect(&client);
    // The brush is made on first use and has to exist before BuildBackBuffer, which returns at
    // once without one.
    if (m_hBkBrush == nullptr) {
        if (m_bBkBitmap) {
            m_hBkBrush = CreatePatternBrush(m_hBkPicture);
            m_pMyHand->SetBkBitmap(m_hBkPicture);
        } else {
            m_hBkBrush = CreateSolidBrush(m_clrBack);
            m_pMyHand->SetBkColor(m_clrBack);
        }
    }
    BuildBackBuffer(dc, client);
    BlitBackground(dc, client);
    PaintSeats(dc);
}

void CPokeTable::CalcButtonLayout()
{
    RECT client;
    m_wnd.GetClientRect(&client);
    // The row sits above seat 0's played cards. In an 800 x 600 client with m_nRaise 20 and cards
    // 96 high, it spans x 280 to 520 and y 393 to 420, and the start button x 530 to 578.
    const int h0 = ValidSeat(0) ? Seat(0).SentPoke().GetSize().cy : 0;
    m_rcButtonRow.left = (client.right - client.left - 240) / 2;
    m_rcButtonRow.right = m_rcButtonRow.left + 240;
    m_rcButtonRow.bottom = client.bottom - m_nRaise - h0 - client.top - 64;
    m_rcButtonRow.top = m_rcButtonRow.bottom - 27;
    m_rcStart = {m_rcButtonRow.left + 250, m_rcButtonRow.top, m_rcButtonRow.left + 298, m_rcButtonRow.bottom};
    m_rcCtrlButtons.left = client.left + m_nJiaoWidth;
    m_rcCtrlButtons.top = client.top;
    m_rcCtrlButtons.right = m_rcCtrlButtons.left + 32;
    m_rcCtrlButtons.bottom = m_rcCtrlButtons.top + 32;
}

void CPokeTable::LayoutSeat(int16_t loc)
{
    if (ValidSeat(loc)) Seat(loc).Layout();
}

void CPokeTable::PaintSeats(CDC& dc)
{
    for (auto& seat : m_vecLocation) seat->Paint(dc);
    // Worked out again on every pass, because the client's size and seat 0's played cards, on
    // which the row depends, may have changed.
    CalcButtonLayout();
    MoveControls();
}

void CPokeTable::RepaintSeats()
{
    CClientDC dc(&m_wnd);
    PaintSeats(dc);
}

void CPokeTable::PaintSeat(int16_t loc)
{
    if (!ValidSeat(loc)) return;
    CClientDC dc(&m_wnd);
    Seat(loc).Paint(dc);
}

void CPokeTable::SetMyCardBitmap(HBITMAP cardbit, HBITMAP back)
{
    m_hMyCardFace = cardbit;
    m_hMyCardBack = back;
    m_pMyHand->SetBitmaps(back, cardbit);
    for (auto& seat : m_vecLocation) seat->SetCardBitmaps(back, cardbit);
}

// Redrawing a seat copies background over its old card area and may wipe cards of another seat
// lying there; those seats draw theirs again. Call it after the Redraw of loc, which sets
// m_rcSentOld, and with a valid loc only.
void CPokeTable::RepairNeighbours(int16_t loc)
{
    const RECT erased = Seat(loc).m_rcSentOld;
    for (auto& seat : m_vecLocation) {
        if (seat->SeatIndex() == loc || seat->m_rcSent.IsEmpty()) continue;
        RECT common;
        if (IntersectRect(&common, &seat->m_rcSent, &erased)) seat->Redraw(true);
    }
}

void CPokeTable::StartChoice(int16_t loc)
{
    // No such seat means that nobody is to play: ClearAllSend passes -1 to get here.
    if (!ValidSeat(loc)) {
        StopAllClocks();
        return;
    }
    if (loc != 0) {
        Seat(loc).StartClock();
        RepairNeighbours(loc);
        return;
    }
    // A countdown of 1 makes the very next tick in OnClockTimer reach 0 and report the time as up,
    // which is what triggers the automatic move. m_bMyTurn is not set on this path.
    if (m_bAutoSend) {
        m_btnSend.EnableWindow(FALSE);
        Seat(0).SetCountdown(1);
        m_wnd.SetTimer(0, m_nTimerInterval);
        return;
    }
    int16_t count = static_cast<int16_t>(m_nTimerCount);
    // The halved count is stored back, so it keeps falling from turn to turn: 30 gives 15, then 7,
    // then 6 for the rest of the hand.
    if (m_bTimedOut) {
        // After a time-out in this hand the next turn gets half the time, at least 6 seconds.
        m_nSavedCount = m_nSavedCount > 12 ? static_cast<int16_t>(m_nSavedCount / 2) : int16_t{6};
        count = m_nSavedCount;
    }
    Seat(0).SetCountdown(count);
    m_bMyTurn = 1;
    Seat(0).Redraw(false);
    m_wnd.SetTimer(0, m_nTimerInterval);
    // Seat 0's Redraw has just erased its old card area, so overlapping neighbours are mended
    // last.
    RepairNeighbours(0);
}

void CPokeTable::StartOneHand()
{
    // StartOneTrick increments before use, so the first trick of a hand is number 1.
    m_nTrickNo = 0;
    for (auto& seat : m_vecLocation) seat->Tricks().clear();
    HideStartSigns();
    m_bTimedOut = 0;
    // Together with clearing m_bTimedOut this ends the shortened turns of the previous hand.
    m_nSavedCount = static_cast<int16_t>(m_nTimerCount);
}

void CPokeTable::HideStartSigns()
{
    for (auto& seat : m_vecLocation) seat->SetStartSign(false);
}

void CPokeTable::SetupButtons()
{
    SetupButtons(3, {platform::gbk(u8"上一轮"), platform::gbk(u8"下一轮"), platform::gbk(u8"动作/魔法")});
}

// Attaches the buttons to existing dialog items, so the window must be there first. The send and
// guo buttons get pictures only for a player. Tips are collected with AddTip before CreateTips is
// called, and rows is the number of rows in the control button's picture.
void CPokeTable::SetupButtons(int16_t rows, std::initializer_list<std::string_view> tips)
{
    // The table window's dialog items 106, 107, 112 and 108 become the table's own.
    if (!m_wnd.IsCreated()) return;
    m_btnSend.SubclassDlgItem(IDC_SEND, &m_wnd);
    m_btnGuo.SubclassDlgItem(IDC_GUO, &m_wnd);
    m_btnStart.SubclassDlgItem(IDC_START, &m_wnd);
    m_controlButtons.SubclassDlgItem(IDC_CONTROL_BUTTONS, &m_wnd);
    if (m_bPlaying) {
        m_btnSend.LoadImages(SkinImage(m_strSkinDir, "send.png"), SkinImage(m_strSkinDir, "send_gray.png"));
        m_btnSend.EnableWindow(FALSE);
        m_btnSend.ShowWindow(SW_SHOW);
        m_btnGuo.LoadImages(SkinImage(m_strSkinDir, "guo.png"), SkinImage(m_strSkinDir, "guo_gray.png"));
        m_btnGuo.EnableWindow(FALSE);
        m_btnGuo.ShowWindow(SW_SHOW);
    }
    m_btnStart.LoadImages(SkinImage(m_strSkinDir, "start.png"), SkinImage(m_strSkinDir, "start_gray.png"));
    m_btnStart.ShowWindow(SW_SHOW);
    m_controlButtons.LoadImages(SkinImage(m_strSkinDir, "control_button.png"),
                                SkinImage(m_strSkinDir, "control_button_light.png"), 1, rows);
    for (std::string_view tip : tips) m_controlButtons.AddTip(tip);
    m_controlButtons.SetOwner(m_wnd.GetSafeHwnd());
    m_controlButtons.EnableWindow(TRUE);
    m_controlButtons.ShowWindow(SW_SHOW);
    m_controlButtons.CreateTips();
}

// Only a player gets the button. Showing it disables both play buttons and starts the start
// time-out; the position comes from m_rcStart, so CalcButtonLayout has to have run.
void CPokeTable::ShowStartButton(bool show)
{
    if (!show || !m_bPlaying) {
        m_btnStart.ShowWindow(SW_HIDE);
        return;
    }
    m_btnStart.MoveWindow(m_rcStart);
    m_btnStart.ShowWindow(SW_SHOW);
    // The play buttons may not be attached to their dialog items yet.
    if (m_btnSend.IsCreated()) m_btnSend.EnableWindow(FALSE);
    if (m_btnGuo.IsCreated()) m_btnGuo.EnableWindow(FALSE);
    m_wnd.SetTimer(TIMER_START_TIMEOUT, m_nStartTimeout);
}

void CPokeTable::ResizeBackBuffer(const RECT& client)
{
    CClientDC dc(&m_wnd);
    BuildBackBuffer(dc, client);
}

void CPokeTable::BuildBackBuffer(CDC& dc, const RECT& client)
{
    if (m_hBkBrush == nullptr) return;
    const bool fits = client.Width() <= m_sizeBack.cx && client.Height() <= m_sizeBack.cy;
    // A 720 x 650 buffer serves a 700 x 600 client without new drawing, unless m_bDirty is set.
    if (m_hBackBuffer != nullptr && fits && !m_bDirty) return;
    // The buffer follows a client that outgrows it in either direction (so it may also shrink
    // in the other), from the first build on: a first buffer smaller than the client would
    // leave the rest of the table undrawn until the next size change.
    if (!fits) {
        // Growing from 720 x 650 for an 800 x 600 client makes the buffer 800 x 600. A bitmap's
        // size is fixed, so the old one is deleted and a new one made below.
        m_sizeBack = {client.Width(), client.Height()};
        if (m_hBackBuffer != nullptr) DeleteObject(m_hBackBuffer);
        m_hBackBuffer = nullptr;
    }
    if (m_hBackBuffer == nullptr) m_hBackBuffer = CreateCompatibleBitmap(&dc, m_sizeBack.cx, m_sizeBack.cy);
    std::unique_ptr<CDC> buffer = BufferDC(dc);
    buffer->FillRect(client, m_hBkBrush);
    DrawCenterImage(*buffer, client);
    m_bDirty = 0;
}

void CPokeTable::DrawCenterImage(CDC& dc, const RECT& rect)
{
    const Gdiplus::Image* image = m_pImgCenter.get();
    if (image == nullptr || image->IsNull()) return;
    Gdiplus::Graphics graphics(dc);
    const int w = rect.Width();
    const int h = rect.Height();
    // A picture that covers the area both ways shows its middle unscaled: 1000 x 800 on 600 x 500
    // is read from (200, 150). A smaller one is stretched to fill, whatever its proportions.
    if (image->GetWidth() >= w && image->GetHeight() >= h) {
        graphics.DrawImage(image, rect, (image->GetWidth() - w) / 2, (image->GetHeight() - h) / 2, w, h);
        return;
    }
    graphics.DrawImage(image, rect.left, rect.top, w, h);
}

// Passes on the card bitmaps held at this moment, so SetCardBitmap comes before it, and only seats
// already in m_vecLocation receive the settings.
void CPokeTable::InitPoke(int16_t xinter, int16_t yinter, int16_t high, int16_t /*size*/, COLORREF colour)
{
    m_nXInter = xinter;
    m_nYInter = yinter;
    m_nRaise = high;
    m_clrBack = colour;
    m_pMyHand->CreatePoke(2, xinter, yinter, high, 0, 0, colour, m_hCardBack, m_hCardFace);
    // Played cards never stand out.
    for (auto& seat : m_vecLocation) {
        seat->SentPoke().CreatePoke(2, xinter, yinter, 0, 0, 0, colour, m_hCardBack, m_hCardFace);
    }
}

void CPokeTable::StartOneTrick(int16_t loc)
{
    m_bMyTurn = loc == 0 ? 1 : 0;
    ++m_nTrickNo;
    m_nLeader = loc;
    ClearPlayedCards();
    // Has to precede StartChoice, or it would kill the timer just started. It also sets m_bMyTurn
    // to 0, so the final value comes from StartChoice: 1 for seat 0 unless auto-send is on.
    StopAllClocks();
    StartChoice(loc);
}

// The interval is in milliseconds and count in ticks: 1000 and 30 give a turn of 30 seconds. A
// timer already running keeps its interval until it is set again.
void CPokeTable::SetTimerOut(uint32_t interval, int32_t count)
{
    m_nTimerInterval = interval;
    m_nTimerCount = count;
    m_nSavedCount = static_cast<int16_t>(count);
}

void CPokeTable::SetTrump(int16_t trump, int16_t sortwithcolor)
{
    m_nTrump = trump;
    m_pMyHand->SetTrump(static_cast<uint16_t>(trump), static_cast<uint16_t>(sortwithcolor));
    for (auto& seat : m_vecLocation) {
        seat->SentPoke().SetTrump(static_cast<uint16_t>(trump), static_cast<uint16_t>(sortwithcolor));
    }
}

// Any value other than 1 switches sending off. Button, turn flag and lock change together, so
// m_bMyTurn and m_bSendLocked are opposites after this call.
void CPokeTable::LightSend(int16_t issend)
{
    if (!m_bPlaying) return;
    const bool on = issend == 1;
    m_btnSend.EnableWindow(on ? TRUE : FALSE);
    m_bMyTurn = on ? 1 : 0;
    m_bSendLocked = on ? 0 : 1;
    m_btnSend.RedrawWindow(nullptr, nullptr, kRedrawNow);
}

void CPokeTable::LightGuoPai(int16_t isguo)
{
    if (!m_bPlaying) return;
    m_btnGuo.EnableWindow(isguo == 1 ? TRUE : FALSE);
    m_btnGuo.RedrawWindow(nullptr, nullptr, kRedrawNow);
}

// Shows the given cards as the seat's played cards and, unlike SetRecvCards, touches neither the
// clock nor my hand. cards must hold count entries; with count 0 it is not read and the area is
// just cleared.
void CPokeTable::SetLeftCards(int16_t loc, int16_t count, const card* cards)
{
    if (!ValidSeat(loc)) return;
    CLocation& seat = Seat(loc);
    seat.SentPoke().Clear();
    for (int16_t i = 0; i < count; ++i) {
        seat.SentPoke().AddCard(static_cast<int16_t>(cards[i].m_nValue), static_cast<int16_t>(cards[i].m_nColor));
    }
    seat.Redraw(true);
}

// Returns true only on the tick that uses up seat 0's time, telling the caller to act for the
// player. The other seats count up and never report.
bool CPokeTable::OnClockTimer(uint32_t id)
{
    if (id == 0 && ValidSeat(0)) {
        CLocation& seat = Seat(0);
        // The figure is drawn before it is lowered, so a count of 30 shows 30 on the first tick
        // and 1 on the last, the one that returns true.
        DrawClock(0);
        seat.SetCountdown(static_cast<int16_t>(seat.Countdown() - 1));
        if (seat.Countdown() == kPingAt) {
            PlayWaveResource(m_hResource, "IDW_PING", 1);
            return false;
        }
        if (seat.Countdown() > 0) return false;
        m_wnd.KillTimer(0);
        m_btnGuo.EnableWindow(FALSE);
        // Makes StartChoice shorten the remaining turns of this hand. The auto-send tick passes
        // here as well.
        m_bTimedOut = 1;
        return true;
    }
    if (id >= 1 && ValidSeat(static_cast<int16_t>(id))) {
        CLocation& seat = Seat(static_cast<int16_t>(id));
        DrawClock(static_cast<int16_t>(id));
        seat.SetCountdown(static_cast<int16_t>(seat.Countdown() + 1));
        // At 300 the timer ends; the last figure drawn is 299.
        if (seat.Countdown() >= kOpponentClockLimit) m_wnd.KillTimer(id);
    }
    return false;
}

// Returns a block from CoTaskMemAlloc that the caller frees with CoTaskMemFree, or null when
// nothing is selected or memory runs out.
card* CPokeTable::GetSelectedCards(int16_t* count)
{
    // This return comes before count is written, so the caller must not read it after a null
    // unless it set it beforehand.
    if (!m_bPlaying) return nullptr;
    *count = 0;
    if (m_pMyHand->GetSelectedCount() == 0) return nullptr;
    const std::vector<int16_t> indices = m_pMyHand->GetSelectedIndices();
    if (indices.empty()) return nullptr;
    auto* cards = static_cast<card*>(CoTaskMemAlloc(sizeof(card) * indices.size()));
    if (cards == nullptr) return nullptr;
    for (size_t i = 0; i < indices.size(); ++i) {
        uint16_t value = 0;
        uint16_t colour = 0;
        m_pMyHand->GetCard(indices[i], value, colour);
        cards[i].m_nColor = colour;
        cards[i].m_nValue = value;
    }
    *count = static_cast<int16_t>(indices.size());
    return cards;
}

void CPokeTable::SetRecvCards(int16_t loc, int16_t num, const card* cards, int16_t issend)
{
    if (!ValidSeat(loc)) return;
    // Runs before the new cards change m_rcSent, since the erasing spares the area of the cards
    // still on the table.
    if (issend) StopClock(loc);
    CLocation& seat = Seat(loc);
    seat.SentPoke().Clear();
    for (int16_t i = 0; i < num; ++i) {
        const auto value = static_cast<int16_t>(cards[i].m_nValue);
        const auto colour = static_cast<int16_t>(cards[i].m_nColor);
        seat.SentPoke().AddCard(value, colour);
        // Cards leave my hand only for a real play; with issend 0 they are merely shown.
        if (loc == 0 && issend) m_pMyHand->RemoveCard(value, colour);
    }
    if (loc == 0) {
        m_pMyHand->ClearSelection();
        DrawMyHand();
    }
    // Kills the seat's timer whatever issend is. With num 0 the area is cleared, otherwise the new
    // cards are drawn.
    seat.StopClock(num > 0);
}

// Takes over the brush: it is deleted here on the next change or in the destructor.
void CPokeTable::SetBkBrush(HBRUSH brush)
{
    if (m_hBkBrush != nullptr) DeleteObject(m_hBkBrush);
    m_hBkBrush = brush;
}

void CPokeTable::SetPicture(IPicture* picture)
{
    HBITMAP bitmap = nullptr;
    uint32_t attributes = 1;
    int32_t width = 0;
    int32_t height = 0;
    // Attributes of 0 mean a picture neither scalable nor transparent. The chain stops at the
    // first failure, and an unusable picture leaves brush and flags unchanged.
    const bool usable = picture != nullptr && SUCCEEDED(picture->get_Attributes(&attributes)) && attributes == 0 &&
                        SUCCEEDED(picture->get_Handle(&bitmap)) && SUCCEEDED(picture->get_Width(&width)) &&
                        SUCCEEDED(picture->get_Height(&height));
    if (usable && width > 0 && height > 0) {
        // Only the handle is kept, with no reference to the picture, so the picture must outlive
        // its use here.
        m_hBkPicture = bitmap;
        SetBkBrush(CreatePatternBrush(bitmap));
        m_pMyHand->SetBkBitmap(bitmap);
        m_bBkBitmap = 1;
    } else if (usable && m_bBkBitmap) {
        // A usable picture without a size falls back to the bitmap given to SetBkBitmap.
        SetBkBrush(CreatePatternBrush(m_hBkBitmap));
        m_pMyHand->SetBkBitmap(m_hBkBitmap);
    } else if (usable) {
        SetBkBrush(CreateSolidBrush(m_clrBack));
        m_pMyHand->SetBkColor(m_clrBack);
        m_bBkBitmap = 0;
    }
    if (!m_wnd.IsCreated()) return;
    // A new background must reach the buffer even when the buffer's size already fits.
    if (usable) m_bDirty = 1;
    RebuildBackground();
}

void CPokeTable::RebuildBackground()
{
    RECT client;
    m_wnd.GetClientRect(&client);
    CClientDC dc(&m_wnd);
    BuildBackBuffer(dc, client);
    // Of the new background only the hand's area reaches the window here; the rest shows when it
    // is next copied from the buffer.
    DrawMyHand();
}

void CPokeTable::SetBkBitmap(HBITMAP bitmap)
{
    m_bBkBitmap = 1;
    m_hBkBitmap = bitmap;
    SetBkBrush(CreatePatternBrush(bitmap));
    m_pMyHand->SetBkBitmap(bitmap);
    // Only marks the buffer; unlike SetBkColor it leaves the rendering to the next
    // BuildBackBuffer.
    m_bDirty = 1;
}

void CPokeTable::SetBkColor(COLORREF colour)
{
    m_bBkBitmap = 0;
    m_clrBack = colour;
    SetBkBrush(CreateSolidBrush(colour));
    m_pMyHand->SetBkColor(colour);
    m_bDirty = 1;
    RebuildBackground();
}

void CPokeTable::SetCardBitmap(HBITMAP face, HBITMAP back)
{
    BITMAP info;
    // Without a readable face bitmap the face is dropped, while the back and the card size keep
    // their earlier values.
    if (face == nullptr || !GetObject(face, &info)) {
        m_hCardFace = nullptr;
        return;
    }
    m_hCardFace = face;
    m_hCardBack = back;
    // The face bitmap is a grid of 13 by 5 cells: 923 x 480 gives cards of 71 x 96.
    m_nCardWidth = static_cast<int16_t>(info.bmWidth / 13);
    m_nCardHeight = static_cast<int16_t>(info.bmHeight / 5);
    // The back bitmap may be a strip of designs, each a card cell wide: a pile shows one.
    BITMAP backInfo;
    if (back != nullptr && GetObject(back, &backInfo)) {
        // A strip 284 wide with cards of 71 is cut to 71; a back smaller than a card keeps its own
        // size.
        m_sizeBackCard = {std::min<int>(backInfo.bmWidth, m_nCardWidth), std::min<int>(backInfo.bmHeight, m_nCardHeight)};
    }
}

void CPokeTable::ClearAllHands()
{
    m_pMyHand->Clear();
    ClearPlayedCards();
}

void CPokeTable::ClearAllSend()
{
    // Stopping the clocks spares the areas under played cards; clearing the cards afterwards
    // restores those as well.
    StartChoice(-1);
    ClearPlayedCards();
}

void CPokeTable::ClearPlayedCards()
{
    for (auto& seat : m_vecLocation) {
        // The hand is emptied first so that the area computed in Redraw is that of no cards.
        seat->SentPoke().Clear();
        seat->Redraw(false);
    }
}

void CPokeTable::CreateScoreList()
{
    if (m_wnd.IsCreated()) m_scoreList.Create("", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, RECT{}, &m_wnd, IDC_SCORELIST);
    m_scoreList.SetFont(m_hNameFont);
    m_scoreList.AddColumn(platform::gbk(u8"用户"), 120);
    m_scoreList.AddColumn(platform::gbk(u8"本局"), 30);
    m_scoreList.AddColumn(platform::gbk(u8"总分"), 70);
    m_scoreList.AddColumn(platform::gbk(u8"赢"), 30);
    m_scoreList.AddColumn(platform::gbk(u8"输"), 30);
    m_scoreList.AddColumn(platform::gbk(u8"平"), 30);
    // The list is created visible, so it is hidden here until ShowScoreList(true).
    ShowScoreList(false);
}

void CPokeTable::CalcScoreListRect()
{
    RECT client;
    m_wnd.GetClientRect(&client);
    uint16_t w = 0;
    uint16_t h = 0;
    // The size is asked for at each showing, so a list that has changed is centred anew: 310 x 120
    // in an 800 x 600 client lands at (245, 240).
    m_scoreList.CalcSize(&w, &h);
    m_rcScoreList.left = (client.right - w - client.left) / 2;
    m_rcScoreList.top = (client.bottom - h - client.top) / 2;
    m_rcScoreList.right = m_rcScoreList.left + w;
    m_rcScoreList.bottom = m_rcScoreList.top + h;
}

void CPokeTable::DrawClock(int16_t loc)
{
    if (!ValidSeat(loc)) return;
    CLocation& seat = Seat(loc);
    // A negative countdown means no clock: its place is given back to the background.
    if (seat.Countdown() < 0) {
        RestoreBackground(seat.m_rcClock);
        return;
    }
    CClientDC dc(&m_wnd);
    const RECT& r = seat.m_rcClock;
    Gdiplus::Graphics(dc).DrawImage(m_pImgClock.get(), r.left, r.top, r.Width(), r.Height());
    char text[16];
    std::snprintf(text, sizeof(text), "%d", seat.Countdown());
    const HFONT old = dc.SelectObject(m_hClockFont);
    dc.SetTextColor(RGB(255, 255, 255));
    dc.SetBkMode(TRANSPARENT);
    RECT box = r;
    dc.DrawText(text, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // The font must not be selected in a DC when the destructor deletes it.
    dc.SelectObject(old);
}

void CPokeTable::PlayWaveResource(HMODULE module, std::string_view name, int times)
{
    if (!m_bSound) return;
    HRSRC resource = FindResource(module, name, RT_WAVE);
    if (resource == nullptr) return;
    const std::span<const uint8_t> wave = LoadResource(module, resource);
    // SND_SYNC returns only when the sound has ended, so repeats follow one another and the
    // calling thread waits for all of them.
    for (int i = 0; i < times; ++i) PlaySound(wave, SND_SYNC | SND_MEMORY, name);
}

void CPokeTable::SetScoreRow(int16_t count, int16_t index, const SCORE_INFO& row)
{
    std::vector<SCORE_INFO>& rows = m_scoreList.Rows();
    // The first call fixes the number of rows for good.
    if (rows.empty() && count > 0) rows.resize(static_cast<size_t>(count));
    // With a first count of 4 the indices 0 to 3 are accepted, whatever count later calls pass.
    if (index < 0 || index >= static_cast<int>(rows.size())) return;
    SCORE_INFO& target = rows[static_cast<size_t>(index)];
    target = SCORE_INFO{};
    // strnlen copes with a name that fills its field without a terminator. The limit of one byte
    // less than the field leaves the zero from the fresh SCORE_INFO at its end.
    const std::string_view name = platform::GbkCut({row.name, strnlen(row.name, sizeof(row.name))}, sizeof(row.name) - 1);
    std::memcpy(target.name, name.data(), name.size());
    std::copy(std::begin(row.values), std::end(row.values), std::begin(target.values));
}

void CPokeTable::ShowScoreList(bool show)
{
    if (!show) {
        m_scoreList.ShowWindow(SW_HIDE);
        return;
    }
    CalcScoreListRect();
    m_scoreList.SetUpPass(m_nUpPass);
    m_scoreList.ShowWindow(SW_SHOW);
    m_scoreList.MoveWindow(m_rcScoreList);
}

// The buffer bitmap can be selected into only one DC at a time, so the DC returned must be gone
// before the next call and before the bitmap is deleted.
std::unique_ptr<CDC> CPokeTable::BufferDC(CDC& compatible)
{
    auto buffer = std::make_unique<CDC>();
    buffer->CreateCompatibleDC(&compatible);
    buffer->SelectObject(m_hBackBuffer);
    return buffer;
}

// rect is in client coordinates, which are also the buffer's. Before the first buffer exists
// nothing is copied.
void CPokeTable::BlitBackground(CDC& dc, const RECT& rect, POINT to)
{
    if (m_hBackBuffer == nullptr || rect.IsEmpty()) return;
    std::unique_ptr<CDC> buffer = BufferDC(dc);
    dc.BitBlt(to.x, to.y, rect.Width(), rect.Height(), buffer.get(), rect.left, rect.top, SRCCOPY);
}

void CPokeTable::RestoreBackground(const RECT& rect)
{
    CClientDC dc(&m_wnd);
    BlitBackground(dc, rect);
}

void CPokeTable::PlayCentreFlash(const CActionItem* item, const char* tip)
{
    if (item == nullptr) return;
    RECT client;
    m_wnd.GetClientRect(&client);
    const SIZE size = CFlashWnd::ShowSize(*item);
    const int left = (client.Width() - size.cx) / 2;
    const int top = (client.Height() - size.cy) / 2;
    // The seats use the base id plus 0 to m_nSeatCount - 1, so adding m_nSeatCount gives the
    // centre movie an id of its own: with 4 seats, the base plus 4.
    CFlashWnd::PlayOver(m_pCentreFlash, m_wnd, TIMER_SEAT_FLASH_HIDE + static_cast<UINT>(m_nSeatCount),
                        {left, top, left + size.cx, top + size.cy}, *item, tip);
}

// Needs m_strSkinDir to be set. The centre picture is part of the back buffer, so a new one shows
// only after the next build.
void CPokeTable::LoadImages()
{
    m_pImgCenter = ScreenPartOfCenter(Gdiplus::Image::FromFile(SkinImage(m_strSkinDir, "center.png")));
    m_pImgBoardLeft = Gdiplus::Image::FromFile(SkinImage(m_strSkinDir, "board_left.png"));
    m_pImgBoardRight = Gdiplus::Image::FromFile(SkinImage(m_strSkinDir, "board_right.png"));
    m_pImgBoard = Gdiplus::Image::FromFile(SkinImage(m_strSkinDir, "board.png"));
    m_pImgClock = Gdiplus::Image::FromFile(SkinImage(m_strSkinDir, "clock.png"));
    m_pImgHand = Gdiplus::Image::FromFile(SkinImage(m_strSkinDir, "hand.png"));
}
