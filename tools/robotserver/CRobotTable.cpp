/*
 * Plays hands of a card game in memory, with no timing and no network. Create must succeed first;
 * then DealHand deals and opens a trick, TryPlay takes one play or pass at a time, and FinishHand
 * scores the hand once a seat has run out of cards. The table decides turns and who holds which
 * card, and asks the seat's engine whether a play is legal. The engines are told of each hand,
 * trick and accepted play, so that they stay in step with the table.
 */
#include "tools/robotserver/CRobotTable.h"

#include "platform/sys/Diagnostics.h"

#include <algorithm>

namespace {

// 13 values in 4 colours make 52 cards, and the two single ones bring the pack to 54.
std::vector<card> FullPack()
{
    std::vector<card> pack;
    for (int16_t nValue = 2; nValue <= 14; ++nValue)
        for (int16_t nColor = 0; nColor < 4; ++nColor) pack.push_back(card{nColor, nValue});
    pack.push_back(card{4, 17});
    pack.push_back(card{5, 18});
    return pack;
}

bool SameCard(const card& a, const card& b) { return a.m_nColor == b.m_nColor && a.m_nValue == b.m_nValue; }

// Takes the cards out of the hand; false, leaving it as it was, when one is not in it.
bool TakeFromHand(std::vector<card>& hand, const std::vector<card>& cards)
{
    // Each card found is erased from the copy, so a card named twice must be in the hand twice.
    std::vector<card> rest = hand;
    for (const card& c : cards) {
        const auto it = std::find_if(rest.begin(), rest.end(), [&](const card& h) { return SameCard(h, c); });
        if (it == rest.end())
            return false;
        rest.erase(it);
    }
    hand = std::move(rest);
    return true;
}

} // namespace

bool CRobotTable::Create()
{
    for (int16_t nSeat = 0; nSeat < kSeats; ++nSeat)
        if (!m_engines[size_t(nSeat)].Create(nSeat))
            return false;
    return true;
}

void CRobotTable::DealHand(std::mt19937& random)
{
    std::vector<card> pack = FullPack();
    std::shuffle(pack.begin(), pack.end(), random);
    ++m_nHandNo;
    // Stands when the three of diamonds is among the cards left undealt.
    m_nFirstSeat = 0;
    for (int16_t nSeat = 0; nSeat < kSeats; ++nSeat) {
        auto& hand = m_hands[size_t(nSeat)];
        // Seat n gets the 13 cards from 13 * n on, so seat 2 gets cards 26 to 38. What lies behind
        // the last share is not dealt.
        const auto from = pack.begin() + std::ptrdiff_t(kHandSize * size_t(nSeat));
        hand.assign(from, from + std::ptrdiff_t(kHandSize));
        std::sort(hand.begin(), hand.end(), [](const card& a, const card& b) {
            return RankOf(a) != RankOf(b) ? RankOf(a) < RankOf(b) : a.m_nColor < b.m_nColor;
        });
        if (std::any_of(hand.begin(), hand.end(), [](const card& c) { return SameCard(c, card{2, 3}); }))
            m_nFirstSeat = nSeat;
    }
    // StartTrick counts up first, so the first trick of the hand gets number 0.
    m_nTrickNo = -1;
    m_nWinner = -1;
    m_bHandRunning = true;
    for (int16_t nSeat = 0; nSeat < kSeats; ++nSeat)
        m_engines[size_t(nSeat)].StartHand(m_nHandNo, m_hands[size_t(nSeat)], m_nFirstSeat);
    StartTrick(m_nFirstSeat);
}

void CRobotTable::StartTrick(int16_t nLeader)
{
    ++m_nTrickNo;
    m_trick.clear();
    m_toBeat.clear();
    m_bPassed.fill(false);
    m_nToAct = nLeader;
    m_nLastPlayer = -1;
    for (CSeatEngine& engine : m_engines) engine.StartTrick(nLeader);
}

// Finds the next seat that may still act in this trick. A pass lasts until the trick ends, and the
// seat that played last need not beat itself. If seat 1 played last and seats 2, 3 and 0 have
// passed, the result is -1 and the trick is over.
int16_t CRobotTable::NextToAct(int16_t nAfter) const
{
    for (int16_t nStep = 1; nStep < kSeats; ++nStep) {
        const int16_t nSeat = int16_t((nAfter + nStep) % kSeats);
        if (!m_bPassed[size_t(nSeat)] && nSeat != m_nLastPlayer)
            return nSeat;
    }
    return -1;
}

// The checks come before the first change, so a refused play leaves hands, trick and turn as they
// were.
std::optional<CRobotTable::Play> CRobotTable::TryPlay(int16_t nSeat, const std::vector<card>& cards)
{
    if (!m_bHandRunning || nSeat != m_nToAct) {
        platform::Diag("robot table: seat %d played out of turn", nSeat);
        return std::nullopt;
    }
    auto& hand = m_hands[size_t(nSeat)];
    if (cards.empty() && IsLeading()) {
        platform::Diag("robot table: seat %d may not pass a lead", nSeat);
        return std::nullopt;
    }
    if (!cards.empty()) {
        std::vector<card> rest = hand;
        // Ownership is tried on a copy first; the hand changes only after the engine has agreed
        // too.
        if (!TakeFromHand(rest, cards) || !m_engines[size_t(nSeat)].IsLegal(cards)) {
            platform::Diag("robot table: seat %d played %zu cards it may not play", nSeat, cards.size());
            return std::nullopt;
        }
        hand = std::move(rest);
    }

    Play play{nSeat, cards, -1, false, int16_t(hand.size())};
    m_trick.push_back(PlayStep{m_nHandNo, int16_t(m_nTrickNo + 1), nSeat, cards});
    m_steps.push_back(m_trick.back());
    if (!cards.empty()) {
        m_toBeat = cards;
        m_nLastPlayer = nSeat;
    } else {
        m_bPassed[size_t(nSeat)] = true;
    }
    if (hand.empty()) {
        // The first seat out ends the hand.
        play.bTrickEnd = true;
        m_nWinner = nSeat;
        m_bHandRunning = false;
    } else if (const int16_t nNext = NextToAct(nSeat); nNext >= 0) {
        play.nNextSeat = nNext;
    } else {
        // Everybody else has passed, so the seat that played last leads the next trick.
        play.nNextSeat = m_nLastPlayer;
        play.bTrickEnd = true;
    }
    // The engines must hear of this play before StartTrick opens the next trick for them.
    for (CSeatEngine& engine : m_engines) engine.Played(nSeat, play.nNextSeat, cards);
    // After the last play of a hand nNextSeat is still -1, so no seat is to act.
    if (play.bTrickEnd && m_bHandRunning)
        StartTrick(play.nNextSeat);
    else
        m_nToAct = play.nNextSeat;
    return play;
}

std::vector<card> CRobotTable::RobotChoice(int16_t nSeat)
{
    return m_engines[size_t(nSeat)].ChooseRobotPlay(Hand(nSeat), IsLeading(), m_toBeat.size());
}

// Call it once per hand, because each call adds to the totals. Seats other than the winner's count
// a loss.
void CRobotTable::FinishHand(std::array<std::vector<card>, kSeats>& left, int32_t rows[5][kSeats])
{
    left = m_hands;
    const auto scores = m_engines[size_t(std::max<int16_t>(m_nWinner, 0))].ScoreHand(left);
    for (int16_t nSeat = 0; nSeat < kSeats; ++nSeat) {
        Totals& totals = m_totals[size_t(nSeat)];
        const int32_t nScore = scores[size_t(nSeat)];
        totals.nScore += nScore;
        (nSeat == m_nWinner ? totals.nWins : totals.nLosses) += 1;
        const int32_t values[5] = {nScore, totals.nScore, totals.nWins, totals.nLosses, totals.nDraws};
        for (int r = 0; r < 5; ++r) rows[r][nSeat] = values[r];
    }
}
