/*
 * Places and paints one seat: names, played cards, boards and, for the opponents, the two piles.
 * Paint begins with Layout, which sets the board first and then hangs the clock, pass mark and
 * piles on it; names, piles and played cards follow in that order. CalcSentRect is not called by
 * Layout, yet it reads the board and hand pile rectangles, so it needs a Layout before it. The
 * piles draw through window contexts of their own, not through the one handed to Paint.
 */
#include "tablectl/CVeskTableLocation.h"

#include "protocol/TablePerson.h"
#include "tablectl/CPokeTable.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kLargeScreenHeight = 768;
// A pile or name area this narrow holds nothing worth drawing.
constexpr int kNarrowest = 5;

bool Drawable(const RECT& r)
{
    // Both sides must exceed the limit: 6 by 6 is drawn, 5 by 80 is not.
    return r.Width() > kNarrowest && r.Height() > kNarrowest;
}

std::string Field(const char* text, size_t size)
{
    // A name that fills its whole array has no terminator, so the length is capped at the array
    // size.
    return {text, strnlen(text, size)};
}

} // namespace

CVeskTableLocation::CVeskTableLocation(CWnd& wnd, int16_t seatCount, int16_t seatIndex, CPokeTable& table)
    : CLocation(wnd, seatCount, seatIndex, table)
{
    // Only a screen lower than 768 gets these smaller sizes; from 768 up the base class's values
    // stay.
    if (table.m_nScreenHeight < kLargeScreenHeight) {
        m_nBoardWidth = 100;
        m_nBoardHeight = 110;
        m_nNameWidth = 80;
    }
    // Seat 0 leaves before the piles are made, so both pointers stay null and the pile methods
    // have to test them.
    if (seatIndex == 0) return;
    m_pHandPile = std::make_unique<CPokeHand>();
    m_pLeftPile = std::make_unique<CPokeHand>();
    m_pHandPile->SetHwnd(&wnd);
    m_pLeftPile->SetHwnd(&wnd);
}

RECT CVeskTableLocation::Client() const
{
    RECT client;
    m_wnd.GetClientRect(&client);
    return client;
}

int CVeskTableLocation::NameOffset() const
{
    // Names 140 wide over a board 100 wide give 20, so the text starts 20 to the left of the board
    // and ends 20 to its right.
    return m_nNameWidth > m_nBoardWidth ? (m_nNameWidth - m_nBoardWidth) / 2 : 0;
}

void CVeskTableLocation::Paint(CDC& dc)
{
    if (Person() == nullptr || m_table.BackBuffer() == nullptr) return;
    Layout();
    // Played cards may reach over the names; they stay.
    dc.ExcludeClipRect(m_rcSent);
    RECT names;
    UnionRect(&names, &m_rcUserName, &m_rcNickName);
    // These are still the rectangles of the last FormatNameLines call, so the old text is wiped
    // before new ones are measured.
    m_table.BlitBackground(dc, names);
    std::string line1;
    std::string line2;
    // Must come before the drawing, since it also sets the two rectangles the text goes into.
    FormatNameLines(line1, line2);
    const HFONT old = dc.SelectObject(m_table.NameFont());
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(255, 255, 255));
    dc.DrawText(line1, &m_rcUserName, DT_CENTER | DT_WORDBREAK);
    dc.DrawText(line2, &m_rcNickName, DT_CENTER | DT_WORDBREAK);
    dc.SelectObject(old);
    if (m_nSeatIndex >= 1) {
        // The hand pile goes first: it restores the background before drawing, and at the shared
        // corner that would wipe a left pile already painted.
        if (Drawable(m_rcHandPile)) DrawHandPile(true);
        if (Drawable(m_rcLeftPile)) DrawLeftPile(true);
    }
    // CalcSentRect zeroes this rectangle when no cards are played, which makes the test fail.
    if (m_rcSent.left > 0 && m_rcSent.top > 0) Redraw(true);
    Boards().RepaintAll();
}

void CVeskTableLocation::RepaintSelf()
{
    CClientDC dc(&m_wnd);
    Paint(dc);
}

void CVeskTableLocation::Layout()
{
    if (m_table.m_nScreenHeight >= kLargeScreenHeight) {
        LayoutLarge();
    } else {
        LayoutSmall();
    }
    // Both piles are placed from the board, and the top seat's left pile from the hand pile, so
    // this order matters.
    CalcHandPileRect();
    CalcLeftPileRect();
}

void CVeskTableLocation::LayoutLarge()
{
    LayoutWith({.bottomOfSeat0 = 35, .sideMargin = 5, .sideRaise = 0, .topOfSeat2 = 5});
}

void CVeskTableLocation::LayoutSmall()
{
    LayoutWith({.bottomOfSeat0 = 25, .sideMargin = 0, .sideRaise = 25, .topOfSeat2 = 1});
}

void CVeskTableLocation::LayoutWith(const Margins& margins)
{
    m_rcUserNameOld = m_rcUserName;
    const RECT r = Client();
    const int bw = m_table.m_sizeBackCard.cx;
    const Gdiplus::Image* clock = m_table.ClockImage();
    // Without a clock image the clock rectangle keeps its place but has no size.
    const int cw = clock != nullptr ? clock->GetWidth() : 0;
    const int ch = clock != nullptr ? clock->GetHeight() : 0;
    const int off = NameOffset();
    // The width of a local hand of 13 cards.
    const int hw = 12 * m_table.m_nXInter + bw;
    RECT& b = m_rcBoard;
    switch (m_nSeatIndex) {
    case 0:
        // Centres the board and a 13-card hand as one block: in a client 1024 wide, with a hand of
        // 311 and a board of 120, the board starts at (1024 - 311 - 120) / 2 = 296.
        b.left = (r.right - hw - m_nBoardWidth - r.left) / 2;
        b.right = b.left + m_nBoardWidth;
        b.bottom = r.bottom - margins.bottomOfSeat0;
        b.top = b.bottom - m_nBoardHeight;
        m_rcClock.left = (r.right - cw - r.left) / 2;
        // The button row must have its rectangle before this runs.
        m_rcClock.bottom = m_table.m_rcButtonRow.top - 5;
        m_rcClock.top = m_rcClock.bottom - ch;
        break;
    case 1:
        // The offset leaves room for names wider than the board, which would otherwise cross the
        // window's edge.
        b.left = r.left + off + margins.sideMargin;
        b.right = b.left + m_nBoardWidth;
        b.top = (r.bottom - m_nBoardHeight - r.top) / 2 - margins.sideRaise;
        b.bottom = b.top + m_nBoardHeight;
        // One card back's width stays free between board and clock, where the hand pile stands.
        m_rcClock.left = b.right + bw + 2;
        m_rcClock.top = b.top + (b.bottom - b.top - ch) / 2;
        m_rcClock.bottom = m_rcClock.top + ch;
        break;
    case 2:
        b.left = (r.right - hw - m_nBoardWidth - r.left) / 2;
        b.right = b.left + m_nBoardWidth;
        b.top = margins.topOfSeat2;
        b.bottom = m_nBoardHeight + margins.topOfSeat2;
        m_rcClock.left = b.right + 5;
        // A hand pile ending at 130 puts the clock at 140; without a pile it stands at 100.
        m_rcClock.top = m_rcHandPile.Width() == 0 ? 100 : m_rcHandPile.bottom + 10;
        m_rcClock.bottom = m_rcClock.top + ch;
        break;
    case 3:
        b.right = r.right - off - margins.sideMargin;
        b.left = b.right - m_nBoardWidth;
        b.top = (r.bottom - m_nBoardHeight - r.top) / 2 - margins.sideRaise;
        b.bottom = b.top + m_nBoardHeight;
        m_rcClock.right = b.left - bw - 4;
        m_rcClock.left = m_rcClock.right - cw;
        m_rcClock.top = b.top + (b.bottom - b.top - ch) / 2;
        m_rcClock.bottom = m_rcClock.top + ch;
        break;
    default:
        m_rcClock = {};
        m_rcPassMark = {};
        return;
    }
    // Seat 3 is laid out from the right edge inwards and already has its right side.
    if (m_nSeatIndex != 3) m_rcClock.right = m_rcClock.left + cw;
    // On a board of 100 by 110 both forms give a mark of 23 by 18, at the left for seat 3 and at
    // the right for the others.
    m_rcPassMark = m_nSeatIndex == 3 ? RECT{b.left + 2, b.top + 90, b.left + 25, b.bottom - 2}
                                     : RECT{b.left + 75, b.top + 90, b.right - 2, b.bottom - 2};
}

void CVeskTableLocation::CalcSentRect()
{
    if (!m_table.m_bPokeInit) return;
    m_rcSentOld = m_rcSent;
    if (SentPoke().GetCount() == 0) {
        m_rcSent = {};
        return;
    }
    const RECT r = Client();
    const PokeSize size = SentPoke().GetSize();
    const int w = size.cx;
    const int h = size.cy;
    const bool large = m_table.m_nScreenHeight >= kLargeScreenHeight;
    const int gx = large ? 50 : 10;
    const int gy = large ? 20 : 5;
    const int bw = m_table.m_sizeBackCard.cx;
    const RECT& b = m_rcBoard;
    RECT& s = m_rcSent;
    switch (m_nSeatIndex) {
    case 0:
        s.left = (r.right - w - r.left) / 2;
        // Seat 0's cards stand on the button row and grow upwards, so its bottom is fixed first
        // and the last line here leaves it alone.
        s.bottom = m_table.m_rcButtonRow.top;
        s.top = s.bottom - h;
        break;
    case 1:
        s.left = b.right + bw + gx;
        s.top = b.top + gy;
        break;
    case 2:
        // A wide play must not cover the board: 800 in a client of 1024 would start at 112, but a
        // board ending at 416 moves it to 416.
        s.left = std::max<int>((r.right - w - r.left) / 2, b.right);
        s.top = m_rcHandPile.Width() == 0 ? 90 : m_rcHandPile.bottom + 10;
        break;
    case 3:
        // Subtracting the width keeps the right edge in place however many cards are played.
        s.left = b.left - bw - gx - w;
        s.top = b.top + gy;
        break;
    default:
        s = {};
        return;
    }
    s.right = s.left + w;
    if (m_nSeatIndex != 0) s.bottom = s.top + h;
}

void CVeskTableLocation::FormatNameLines(std::string& line1, std::string& line2)
{
    const TablePerson* person = Person();
    // For an empty seat the lines and both name rectangles stay as they were.
    if (person == nullptr) return;
    line1 = "[" + Field(person->username, sizeof(person->username)) + "]";
    line2 = Field(person->nickname, sizeof(person->nickname));
    const int left = m_rcBoard.left - NameOffset();
    const int h1 = MeasureText(m_nNameWidth, line1);
    const int h2 = MeasureText(m_nNameWidth, line2);
    // The nickname starts where the wrapped user name ends, so a name of two lines pushes it down.
    m_rcUserName = {left, m_rcBoard.bottom, left + m_nNameWidth, m_rcBoard.bottom + h1};
    m_rcNickName = {left, m_rcUserName.bottom, left + m_nNameWidth, m_rcUserName.bottom + h2};
}

RECT CVeskTableLocation::PileRect(PokeSize size, POINT topCorner) const
{
    const RECT& b = m_rcBoard;
    switch (m_nSeatIndex) {
    case 1:
        return {b.right, b.top - 40, b.right + size.cx, b.top - 40 + size.cy};
    case 2:
        return {topCorner.x, topCorner.y, topCorner.x + size.cx, topCorner.y + size.cy};
    case 3:
        return {b.left - size.cx, b.top - 40, b.left, b.top - 40 + size.cy};
    default:
        return {};
    }
}

void CVeskTableLocation::CalcHandPileRect()
{
    if (!m_table.m_bPokeInit) return;
    // DrawHandPile restores the background under this earlier rectangle.
    m_rcHandPileOld = m_rcHandPile;
    m_rcHandPile = m_pHandPile ? PileRect(m_pHandPile->GetSize(), {m_rcBoard.right + 5, 10}) : RECT{};
}

void CVeskTableLocation::CalcLeftPileRect()
{
    if (!m_table.m_bPokeInit) return;
    const bool empty = !m_pLeftPile || m_pLeftPile->GetCount() == 0;
    // An empty left pile gets an empty rectangle, unlike the hand pile, whose own size decides.
    m_rcLeftPile = empty ? RECT{} : PileRect(m_pLeftPile->GetSize(), {m_rcHandPile.left, m_rcHandPile.top});
}

void CVeskTableLocation::DrawHandPile(bool draw)
{
    CalcHandPileRect();
    if (draw && m_pHandPile && m_rcHandPile.Width() > kNarrowest) {
        CClientDC dc(&m_wnd);
        m_table.BlitBackground(dc, m_rcHandPileOld);
        m_pHandPile->Draw(dc, m_rcHandPile);
        return;
    }
    if (m_rcHandPileOld.Width() != 0 && m_rcHandPileOld.Height() != 0) m_table.RestoreBackground(m_rcHandPileOld);
}

void CVeskTableLocation::DrawLeftPile(bool draw)
{
    CalcLeftPileRect();
    if (draw) {
        if (m_pLeftPile && m_rcLeftPile.Width() > kNarrowest) {
            CClientDC dc(&m_wnd);
            m_pLeftPile->Draw(dc, m_rcLeftPile);
        }
        return;
    }
    // The rectangle was just calculated from the cards, so ask for the removal while the pile
    // still holds them; an emptied pile has no area left to restore.
    if (m_rcLeftPile.Width() != 0 && m_rcLeftPile.Height() != 0) m_table.RestoreBackground(m_rcLeftPile);
}
