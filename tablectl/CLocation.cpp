/*
 * Draws the cards one seat has played and runs its clock, taking background, images and font from
 * the table. Redraw is where the played cards are erased and painted, so the other methods change
 * the hand first and then call it. The seat index doubles as the clock's timer id, and is added to
 * base ids for the board and movie timers.
 */
#include "tablectl/CLocation.h"

#include "tablectl/CPokeTable.h"

namespace {
// A played-card area this narrow holds no card worth drawing.
constexpr int kNarrowestSent = 5;
} // namespace

CLocation::CLocation(CWnd& wnd, int16_t seatCount, int16_t seatIndex, CPokeTable& table)
    : m_table(table), m_wnd(wnd), m_nSeatCount(seatCount), m_nSeatIndex(seatIndex),
      m_boards(wnd, TIMER_AVACT_CYCLE + static_cast<UINT>(seatIndex))
{
    m_pSentPoke->SetHwnd(&wnd);
}

CLocation::~CLocation() = default;

void CLocation::Redraw(bool withCards)
{
    // Runs first because it saves the area last drawn, the one both branches below erase.
    CalcSentRect();
    if (withCards && m_rcSent.Width() > kNarrowestSent) {
        CClientDC dc(&m_wnd);
        m_table.BlitBackground(dc, m_rcSentOld);
        m_pSentPoke->Draw(dc, m_rcSent);
        return;
    }
    if (m_rcSentOld.Width() != 0 && m_rcSentOld.Height() != 0) m_table.RestoreBackground(m_rcSentOld);
}

void CLocation::ShowTrick(int16_t index)
{
    // An index out of range leaves the cards on show as they are.
    if (index < 0 || index >= static_cast<int>(m_vecTricks.size())) return;
    m_pSentPoke->Clear();
    Redraw(false);
    for (const card& c : m_vecTricks[static_cast<size_t>(index)]) {
        m_pSentPoke->AddCard(static_cast<int16_t>(c.m_nValue), static_cast<int16_t>(c.m_nColor));
    }
    Redraw(true);
}

void CLocation::SetStartSign(bool on)
{
    m_bStartSign = on ? 1 : 0;
    if (on) RepaintSelf();
}

void CLocation::StartClock()
{
    m_nCountdown = m_nSeatIndex == 0 ? static_cast<int16_t>(m_table.m_nTimerCount) : int16_t{0};
    // The countdown is set first since DrawClock prints it; drawing here shows the figure without
    // waiting an interval for the first tick.
    m_table.DrawClock(m_nSeatIndex);
    m_wnd.SetTimer(static_cast<UINT_PTR>(m_nSeatIndex), m_table.m_nTimerInterval);
    Redraw(false);
}

void CLocation::StopClock(bool keepCards)
{
    m_wnd.KillTimer(static_cast<UINT_PTR>(m_nSeatIndex));
    if (!keepCards) m_pSentPoke->Clear();
    Redraw(keepCards);
}

void CLocation::SetCardBitmaps(HBITMAP a, HBITMAP b)
{
    m_pSentPoke->SetBitmaps(b, a);
}

int16_t CLocation::MeasureText(int16_t width, const std::string& text)
{
    if (!m_pMeasureDC) {
        m_pMeasureDC = std::make_unique<CDC>();
        m_pMeasureDC->CreateCompatibleDC(nullptr);
    }
    const HFONT old = m_pMeasureDC->SelectObject(m_table.NameFont());
    RECT box{0, 0, width, 20};
    // DT_CALCRECT measures without drawing, so the 20 in the box does not limit the height.
    const int height = m_pMeasureDC->DrawText(text, &box, DT_CALCRECT | DT_WORDBREAK | DT_CENTER);
    // The table owns the font and deletes it, so it must not stay selected in this long-lived DC.
    m_pMeasureDC->SelectObject(old);
    return static_cast<int16_t>(height);
}

const Gdiplus::Image* CLocation::BoardLeftImage() const
{
    return m_table.BoardLeftImage();
}

const Gdiplus::Image* CLocation::BoardRightImage() const
{
    return m_table.BoardRightImage();
}

const Gdiplus::Image* CLocation::HandImage() const
{
    return m_table.HandImage();
}

void CLocation::BlitBackground(CDC& dc, const RECT& table)
{
    m_table.BlitBackground(dc, table, {0, 0});
}

void CLocation::PlaySeatFlash(const CActionItem* item, const char* tip)
{
    if (item == nullptr) return;
    const SIZE size = CFlashWnd::ShowSize(*item);
    // My own seat's movie rises from the bottom of the board, the others hang from its top.
    RECT rect{m_rcBoard.left, m_rcBoard.top, m_rcBoard.left + size.cx, m_rcBoard.top + size.cy};
    // With a board bottom of 600 and a movie 150 high, the top is 450.
    if (m_nSeatIndex == 0) rect = {m_rcBoard.left, m_rcBoard.bottom - size.cy, m_rcBoard.left + size.cx, m_rcBoard.bottom};
    CFlashWnd::PlayOver(m_pFlashWnd, m_wnd, TIMER_SEAT_FLASH_HIDE + static_cast<UINT>(m_nSeatIndex), rect, *item, tip);
}
