/*
 * Runs the table in terms of seats: seat 0 is the player, whose hand the base class holds, and
 * seats from 1 up have a hand pile and a left pile of their own. Plays arrive through
 * SetRecvCards, which fills the seat's sent pile and takes the cards out of the hand they came
 * from. CreateLocations has to run before InitPoke and SetTrump, which loop over the seats that
 * exist, and CalcButtonLayout before the buttons are placed, since placing only reads the stored
 * rectangles.
 */
#include "tablectl/CVeskPokeTable.h"

#include "platform/sys/Text.h"

namespace {

// Adds to what the pile already holds, so callers clear it first. With num at 0 the loop never
// reads cards.
void FillSorted(CPokeHand& hand, int16_t num, const card* cards)
{
    for (int16_t i = 0; i < num; ++i) {
        hand.AddCard(static_cast<int16_t>(cards[i].m_nValue), static_cast<int16_t>(cards[i].m_nColor));
    }
}

} // namespace

void CVeskPokeTable::CreateLocations(int16_t num, int16_t /*poketype*/)
{
    m_nSeatCount = num;
    // Destroys the earlier seats with their piles, so no pointer or reference to a seat may be
    // kept across this call. The new piles need InitPoke again.
    m_vecLocation.clear();
    for (int16_t loc = 0; loc < num; ++loc) {
        m_vecLocation.push_back(std::make_unique<CVeskTableLocation>(m_wnd, num, loc, *this));
        m_vecLocation.back()->Redraw(false);
    }
}

void CVeskPokeTable::SetupButtons()
{
    CPokeTable::SetupButtons(2, {platform::gbk(u8"出牌信息"), platform::gbk(u8"动作/魔法")});
}

void CVeskPokeTable::ShowPlayButtons()
{
    if (!m_bPlaying) {
        HidePlayButtons();
        return;
    }
    // The pair is placed and disabled before it is shown, so it never appears at an old position
    // or ready to be clicked.
    PlaceSendAndPass();
    SendButton().EnableWindow(FALSE);
    GuoButton().EnableWindow(FALSE);
    SendButton().ShowWindow(SW_SHOW);
    GuoButton().ShowWindow(SW_SHOW);
}

void CVeskPokeTable::CalcButtonLayout()
{
    RECT r;
    m_wnd.GetClientRect(&r);
    const SIZE send = SendButton().GetImageSize();
    const SIZE strip = ControlButtons().GetImageSize();
    const SIZE start = StartButton().GetImageSize();
    const RECT board = ValidSeat(0) ? Seat(0).m_rcBoard : RECT{};
    RECT& row = m_rcButtonRow;
    // The row ends 5 pixels above the top of seat 0's board and is as wide as two send buttons,
    // centred. With a client width of 800 and a send picture 60 wide, left is (800 - 120) / 2 =
    // 340; a board reaching to 350 pushes it to 355.
    row.bottom = board.top - 5;
    row.top = row.bottom - send.cy;
    row.left = (r.right - 2 * send.cx - r.left) / 2;
    // The row never reaches over my board.
    if (row.left < board.right) row.left = board.right + 5;
    row.right = row.left + 2 * send.cx;
    m_rcCtrlButtons = {r.Width() - strip.cx, r.Height() - strip.cy, r.Width(), r.Height()};
    m_rcStart = {row.right + 25, row.bottom - start.cy, row.right + 25 + start.cx, row.bottom};
}

void CVeskPokeTable::PlaceSendAndPass()
{
    // The pass button takes the send button's size as well, which keeps the pair within the row's
    // width of two send pictures.
    const SIZE size = SendButton().GetImageSize();
    const RECT& row = m_rcButtonRow;
    SendButton().MoveWindow(row.left, row.top, size.cx, size.cy);
    GuoButton().MoveWindow(row.left + size.cx, row.top, size.cx, size.cy);
}

// Applies rectangles worked out earlier and computes none, so after a resize they must be brought
// up to date first.
void CVeskPokeTable::MoveControls()
{
    PlaceSendAndPass();
    ScoreList().MoveWindow(m_rcScoreList);
    StartButton().MoveWindow(m_rcStart);
    for (auto& seat : m_vecLocation) seat->Boards().MoveTo(seat->m_rcBoard);
    ControlButtons().MoveWindow(m_rcCtrlButtons);
    DrawMyHand();
}

void CVeskPokeTable::InitPoke(int16_t xinter, int16_t yinter, int16_t high, int16_t size, COLORREF colour)
{
    // The mode is read here to choose the spacing and the pile style, so m_bReview must be set
    // before this call. On a screen under 768 high an xinter of 15 becomes 14 for the face-down
    // piles.
    CPokeTable::InitPoke(xinter, yinter, high, size, colour);
    // The face-down piles are one pixel tighter per card on the small screen.
    const auto fillerInter = static_cast<int16_t>(m_nScreenHeight >= 768 ? xinter : xinter - 1);
    const auto leftInter = static_cast<int16_t>(yinter + 5);
    for (int16_t loc = 1; loc < static_cast<int16_t>(m_vecLocation.size()); ++loc) {
        CVeskTableLocation& seat = VeskSeat(loc);
        // Review shows the opponents' cards face up; play shows face-down fillers.
        if (m_bReview) {
            seat.HandPile()->CreatePoke(2, xinter, yinter, 0, 0, 0, colour, m_hCardBack, m_hCardFace);
        } else {
            seat.HandPile()->CreatePoke(2, fillerInter, yinter, 0, 10, 0, colour, m_hCardBack, m_hCardFace);
        }
        seat.LeftPile()->CreatePoke(2, xinter, leftInter, 0, 0, 0, colour, m_hCardBack, m_hCardFace);
        // Seats 1 and 3 lay both of their piles out vertically; the other seats keep the default
        // direction.
        if (loc == 1 || loc == 3) {
            seat.HandPile()->SetVertical(1);
            seat.LeftPile()->SetVertical(1);
        }
    }
}

void CVeskPokeTable::StartOneTrick(int16_t loc)
{
    m_bMyTurn = loc == 0 ? 1 : 0;
    ++m_nTrickNo;
    m_nLeader = loc;
    for (int16_t i = 0; i < static_cast<int16_t>(m_vecLocation.size()); ++i) {
        VeskSeat(i).SentPoke().Clear();
        VeskSeat(i).Redraw(false);
        VeskSeat(i).SetStatus(0);
        VeskSeat(i).Boards().RepaintAll();
    }
    // Clocks left from the previous trick are stopped before the leader is given the choice; the
    // other way round, this would also stop a clock started for the leader.
    StopAllClocks();
    StartChoice(loc);
}

void CVeskPokeTable::SetTrump(int16_t trump, int16_t sortwithcolor)
{
    // The base call does not stand in for the loop: the opponents' piles are separate objects, and
    // each has to be told the trump itself.
    CPokeTable::SetTrump(trump, sortwithcolor);
    for (int16_t loc = 1; loc < static_cast<int16_t>(m_vecLocation.size()); ++loc) {
        VeskSeat(loc).HandPile()->SetTrump(static_cast<uint16_t>(trump), static_cast<uint16_t>(sortwithcolor));
        VeskSeat(loc).LeftPile()->SetTrump(static_cast<uint16_t>(trump), static_cast<uint16_t>(sortwithcolor));
    }
}

CVeskTableLocation* CVeskPokeTable::Opponent(int16_t loc)
{
    // Seat 0 gives null as well as a seat that does not exist, so callers drop such requests
    // silently.
    return loc >= 1 && ValidSeat(loc) ? &VeskSeat(loc) : nullptr;
}

void CVeskPokeTable::SetLeftCards(int16_t loc, int16_t count, const card* cards)
{
    CVeskTableLocation* seat = Opponent(loc);
    if (seat == nullptr) return;
    // The cards given replace the pile rather than add to it; a count of 0 empties it.
    seat->LeftPile()->Clear();
    FillSorted(*seat->LeftPile(), count, cards);
    seat->DrawLeftPile(true);
}

void CVeskPokeTable::SetRecvCards(int16_t loc, int16_t num, const card* cards, int16_t issend)
{
    if (!ValidSeat(loc)) return;
    CVeskTableLocation& seat = VeskSeat(loc);
    // Without issend this is a display only: the clock is not stopped here and seat 0 keeps its
    // cards. Two cards from seat 0 with issend set go into the sent pile and out of the hand;
    // without it they only go into the sent pile.
    if (issend) StopClock(loc);
    seat.SentPoke().Clear();
    // A play leaves the face-down fillers as they are: only the deal sets their number.
    if (!m_bReview && num >= 1 && loc >= 1) seat.DrawHandPile(true);
    for (int16_t i = 0; i < num; ++i) {
        const auto value = static_cast<int16_t>(cards[i].m_nValue);
        const auto colour = static_cast<int16_t>(cards[i].m_nColor);
        seat.SentPoke().AddCard(value, colour);
        if (loc == 0 && issend) {
            // In review an opponent's cards leave the face-up pile whatever issend says, as those
            // piles hold real cards there and only fillers in play.
            MyHand().RemoveCard(value, colour);
        } else if (m_bReview && loc >= 1) {
            seat.HandPile()->RemoveCard(value, colour);
        }
    }
    if (loc == 0) {
        // The selection is dropped even when no card was removed, so cards picked before this call
        // have to be picked again.
        MyHand().ClearSelection();
        DrawMyHand();
    } else if (m_bReview) {
        seat.CalcHandPileRect();
    }
    if (num >= 1) {
        seat.StopClock(true);
        return;
    }
    // Reached only with no cards: the sent pile stays empty and the seat gets status 1, which
    // StartOneTrick sets back to 0.
    seat.SetStatus(1);
    seat.StopClock(false);
    RepairNeighbours(loc);
    seat.Boards().RepaintAll();
}

bool CVeskPokeTable::OnClockTimer(uint32_t id)
{
    const auto first = static_cast<uint32_t>(TIMER_AVACT_CYCLE);
    // A seat's timer id is TIMER_AVACT_CYCLE plus its number, so with 4 seats the third id above
    // the base belongs to seat 3 and the fourth goes to the base class.
    if (id < first || id >= first + static_cast<uint32_t>(m_vecLocation.size())) return CPokeTable::OnClockTimer(id);
    // Killed before the board changes, so that a timer set again under this id during NextBoard
    // would survive.
    m_wnd.KillTimer(id);
    CLocation& seat = Seat(static_cast<int16_t>(id - first));
    seat.Boards().NextBoard(seat.m_rcBoard);
    return false;
}

void CVeskPokeTable::ClearAllHands()
{
    // Empties the sent piles only; hand piles, left piles and the player's own hand keep their
    // cards.
    for (auto& seat : m_vecLocation) seat->SentPoke().Clear();
}

void CVeskPokeTable::SetRecvCardsInRecover(int16_t loc, int16_t num, const card* cards)
{
    if (!ValidSeat(loc)) return;
    StopClock(loc);
    CVeskTableLocation& seat = VeskSeat(loc);
    // Restores what lies on the table without taking cards out of a hand, unlike SetRecvCards.
    // With num at 0 the pile is just emptied and the status is left alone.
    seat.SentPoke().Clear();
    FillSorted(seat.SentPoke(), num, cards);
    if (loc >= 1) seat.DrawHandPile(true);
    if (num >= 1) seat.StopClock(true);
}

void CVeskPokeTable::AddCardsToHandInReview(int16_t loc, int16_t num, const card* cards)
{
    CVeskTableLocation* seat = Opponent(loc);
    if (seat == nullptr) return;
    // Replaces the whole hand, so a repeated call does not double the cards.
    seat->HandPile()->Clear();
    FillSorted(*seat->HandPile(), num, cards);
    seat->DrawLeftPile(false);
    seat->DrawHandPile(true);
}
