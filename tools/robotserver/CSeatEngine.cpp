/*
 * Passes the table's events to a rules engine and asks it for verdicts, turning each table seat
 * into a position counted from this seat, which is itself 0. Create must succeed first, because
 * every other method uses the engine pointer unchecked. ChooseRobotPlay builds candidates from the
 * hand by rank, and IsLegal lets the engine decide.
 */
#include "tools/robotserver/CSeatEngine.h"

#include "common/ZARNELLib.h"
#include "platform/com/ComActivation.h"
#include "platform/com/CoTaskMem.h"
#include "platform/sys/Diagnostics.h"

#include <algorithm>
#include <map>

int RankOf(const card& c)
{
    switch (c.m_nValue) {
    case 2:
        return 15;
    case 17:
        return 16;
    case 18:
        return 17;
    default:
        return c.m_nValue;
    }
}

bool CSeatEngine::Create(int16_t nSeat)
{
    m_nSeat = nSeat;
    if (FAILED(CoCreateInstance(CLSID_Arithmetic, CLSCTX_INPROC_SERVER, m_pEngine))) {
        platform::Diag("robot table: Zarnel.Arithmetic cannot be created for seat %d", nSeat);
        return false;
    }
    return true;
}

void CSeatEngine::StartHand(int16_t nHandNo, const std::vector<card>& hand, int16_t nFirstSeat)
{
    // The engine takes a non-const pointer, so it gets a copy and the caller's hand stays
    // untouched.
    std::vector<card> cards = hand;
    m_pEngine->SetHandNo(nHandNo);
    m_pEngine->StartOneHand(-1, Loc(nFirstSeat));
    m_pEngine->AddCardsToMyHand(int16_t(cards.size()), cards.data());
    m_pEngine->SetDealNum(-1, int16_t(cards.size()));
}

void CSeatEngine::StartTrick(int16_t nLeader)
{
    m_pEngine->StartOneTrick(Loc(nLeader));
}

void CSeatEngine::Played(int16_t nSeat, int16_t nNextSeat, const std::vector<card>& cards)
{
    std::vector<card> played = cards;
    m_pEngine->SetRecvCards(Loc(nSeat), Loc(nSeat), Loc(nNextSeat), int16_t(played.size()), played.data());
}

bool CSeatEngine::IsLegal(const std::vector<card>& cards)
{
    std::vector<card> play = cards;
    int16_t nLegal = 0;
    int16_t nHighest = 0;
    m_pEngine->IsChuPai(int16_t(play.size()), play.data(), &nLegal, &nHighest);
    return nLegal != 0;
}

std::vector<card> CSeatEngine::ChooseRobotPlay(const std::vector<card>& hand, bool bLeading, size_t nToBeat)
{
    // The map iterates in ascending rank, so candidates are tried lowest first.
    std::map<int, std::vector<card>> byRank;
    for (const card& c : hand) byRank[RankOf(c)].push_back(c);
    std::vector<std::vector<card>> candidates;
    for (const auto& [rank, cards] : byRank) {
        if (bLeading) {
            candidates.push_back(cards);
            // The whole group goes before its single card: 3 3 5 is tried as 3 3, then 3, then 5.
            candidates.push_back({cards.front()});
        } else if (cards.size() >= nToBeat && nToBeat < 4) {
            candidates.emplace_back(cards.begin(), cards.begin() + std::ptrdiff_t(nToBeat));
        }
    }
    // Fours come after every same-size answer. Against a single, a four of 7s is first split for
    // one 7, and is offered whole only if no single is legal.
    for (const auto& [rank, cards] : byRank)
        if (!bLeading && cards.size() == 4)
            candidates.push_back(cards);
    for (const std::vector<card>& play : candidates)
        if (IsLegal(play))
            return play;
    if (!bLeading)
        return {};
    // The engine's own automatic lead, should no group of equal cards be allowed.
    int16_t nCount = 0;
    card* pChosen = nullptr;
    m_pEngine->AutoSendCards(&nCount, &pChosen);
    // Copied before the engine's buffer is freed; a null buffer gives an empty play.
    std::vector<card> chosen(pChosen, pChosen + (pChosen ? nCount : 0));
    CoTaskMemFree(pChosen);
    return chosen;
}

std::array<int32_t, CSeatEngine::kSeats> CSeatEngine::ScoreHand(const std::array<std::vector<card>, kSeats>& left)
{
    for (int16_t nSeat = 0; nSeat < kSeats; ++nSeat) {
        std::vector<card> cards = left[size_t(nSeat)];
        m_pEngine->SetLeftCards(Loc(nSeat), int16_t(cards.size()), cards.data());
    }
    // All four seats' left cards must be set before this call. Scores are read by relative
    // position but stored by table seat: for seat 3's engine, seat 2 is position 3.
    m_pEngine->Calculate(1);
    std::array<int32_t, kSeats> scores{};
    for (int16_t nSeat = 0; nSeat < kSeats; ++nSeat) m_pEngine->GetScore(Loc(nSeat), &scores[size_t(nSeat)]);
    return scores;
}
