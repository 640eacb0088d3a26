#include "tablectl/CVeskPokeTable.h"

namespace {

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
    m_vecLocation.clear();
    for (int16_t loc = 0; loc < num; ++loc) {
        m_vecLocation.push_back(std::make_unique<CVeskTableLocation>(m_wnd, num, loc, *this));
        m_vecLocation.back()->Redraw(false);
    }
}

void CVeskPokeTable::InitPoke(int16_t xinter, int16_t yinter, int16_t high, int16_t size, COLORREF colour)
{
    CPokeTable::InitPoke(xinter, yinter, high, size, colour);
    for (int16_t loc = 1; loc < static_cast<int16_t>(m_vecLocation.size()); ++loc) {
        CVeskTableLocation& seat = VeskSeat(loc);
        // Review shows the opponents' cards face up; play shows face-down fillers.
        const int16_t mode = m_bReview ? 0 : 10;
        seat.HandPile()->CreatePoke(2, xinter, yinter, 0, mode, 0, colour, m_hCardBack, m_hCardFace);
        seat.LeftPile()->CreatePoke(2, xinter, static_cast<int16_t>(yinter + 5), 0, 0, 0, colour, m_hCardBack, m_hCardFace);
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
        VeskSeat(i).SetStatus(0);
        VeskSeat(i).Redraw(false);
    }
    StopAllClocks();
    StartChoice(loc);
}

void CVeskPokeTable::SetTrump(int16_t trump, int16_t sortwithcolor)
{
    CPokeTable::SetTrump(trump, sortwithcolor);
    for (int16_t loc = 1; loc < static_cast<int16_t>(m_vecLocation.size()); ++loc) {
        VeskSeat(loc).HandPile()->SetTrump(static_cast<uint16_t>(trump), static_cast<uint16_t>(sortwithcolor));
        VeskSeat(loc).LeftPile()->SetTrump(static_cast<uint16_t>(trump), static_cast<uint16_t>(sortwithcolor));
    }
}

void CVeskPokeTable::SetLeftCards(int16_t loc, int16_t count, const card* cards)
{
    if (loc < 1 || !ValidSeat(loc)) return;
    CPokeHand& pile = *VeskSeat(loc).LeftPile();
    pile.Clear();
    FillSorted(pile, count, cards);
}

void CVeskPokeTable::SetRecvCards(int16_t loc, int16_t num, const card* cards, int16_t issend)
{
    if (!ValidSeat(loc)) return;
    CVeskTableLocation& seat = VeskSeat(loc);
    if (issend) StopClock(loc);
    seat.SentPoke().Clear();
    for (int16_t i = 0; i < num; ++i) {
        const auto value = static_cast<int16_t>(cards[i].m_nValue);
        const auto colour = static_cast<int16_t>(cards[i].m_nColor);
        seat.SentPoke().AddCard(value, colour);
        if (loc == 0 && issend) {
            MyHand().RemoveCard(value, colour);
        } else if (m_bReview && loc >= 1) {
            seat.HandPile()->RemoveCard(value, colour);
        }
    }
    if (loc == 0) {
        MyHand().ClearSelection();
        DrawMyHand();
    }
    if (num >= 1) {
        seat.StopClock(true);
        return;
    }
    seat.SetStatus(1);
    seat.StopClock(false);
}

void CVeskPokeTable::ClearAllHands()
{
    for (auto& seat : m_vecLocation) seat->SentPoke().Clear();
}

void CVeskPokeTable::SetRecvCardsInRecover(int16_t loc, int16_t num, const card* cards)
{
    if (!ValidSeat(loc)) return;
    StopClock(loc);
    CLocation& seat = Seat(loc);
    seat.SentPoke().Clear();
    FillSorted(seat.SentPoke(), num, cards);
    if (num >= 1) seat.StopClock(true);
}

void CVeskPokeTable::AddCardsToHandInReview(int16_t loc, int16_t num, const card* cards)
{
    if (loc < 1 || !ValidSeat(loc)) return;
    CPokeHand& pile = *VeskSeat(loc).HandPile();
    pile.Clear();
    FillSorted(pile, num, cards);
}
