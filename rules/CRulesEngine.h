#pragma once
// The rules of the shedding game: grouping plays, judging and comparing them, choosing the
// automatic play and scoring a hand, with the hand and trick state these decisions read.

#include "rules/CArithmeticEventSource.h"
#include "rules/CRulesEngineBase.h"

#include <array>
#include <optional>
#include <span>

// The card that doubles the penalties when it ends a hand and costs extra when left alone.
inline constexpr card KEY_CARD{2, 3};
inline constexpr int32_t KEY_CARD_EXTRA = 14;
inline constexpr int32_t BIG_JOKER_EXTRA = 14;
inline constexpr int32_t SMALL_JOKER_EXTRA = 9;
inline constexpr int32_t FULL_HAND_FACTOR = 4;

class CRulesEngine final : public CRulesEngineBase {
public:
    using Groups = std::vector<CardGroup>;
    using Cards = std::vector<card>;

    void AddGroup(CardGroup& g, Groups& list) override;
    void Analyse(const Cards& cards, Groups& out) override;
    void ChainGroup(CardGroup& g, Groups& list) override;
    void ReservedHook() override;
    bool ReservedTest() override;
    bool IsLegalPlay(const Groups& groups) override;
    bool CanBeatSingle() override;
    bool IsHigherValue(const CardGroup& a, const CardGroup& b) override;
    bool CanJoin(const CardGroup& g, const CardGroup& h) override;
    void MergeGroup(CardGroup& g, const CardGroup& h) override;

    // A value outside the rank order has no rank: it ranks below every card and beats none.
    static bool CardBeats(int color1, int value1, int color2, int value2);
    static bool IsPlayHigher(const Groups& a, const Groups& b);
    static int16_t FirstGroupValue(const Groups& groups);
    static bool AreAdjacent(const CardGroup& g, const CardGroup& h);
    static bool StartsAtTwo(const CardGroup& g);
    static bool IsChain(int16_t& count, const Groups& groups);
    static bool IsBomb(const Groups& groups);
    static bool IsTriplesWithPairs(const Groups& groups);
    static bool IsFourWithTwo(const Groups& groups, const Cards& cards);
    bool IsRecvChain(int16_t& count) const;
    bool IsRecvBomb() const;
    bool IsRecvTriplesWithPairs() const;
    bool IsRecvFourWithTwo() const;
    int CountHandJokers() const;
    static int CountJokers(const Cards& cards);
    void SortHand();
    void RemovePlayFromHand();
    bool IsMyHighestValue(const card& c);
    int16_t NextActiveSeat() const;
    bool HasPassed() const;
    bool AllOthersPassed() const;
    int32_t Penalty(int16_t seat) const;

    static bool CompareCardsDesc(const card& a, const card& b);
    static bool CompareCardsAsc(const card& a, const card& b);
    static bool CompareGroupValues(const CardGroup& a, const CardGroup& b);
    static bool CompareGroups(const CardGroup& a, const CardGroup& b);

    // The hand and the trick as the rules-engine object drives them. Seats are locations
    // 0 to 3; a seat-indexed call with another location changes nothing and raises nothing.
    bool IsChuPai(std::span<const card> cards, bool& isShuaiPai);
    void StartOneHand(int16_t head, CArithmeticEventSource& events);
    void AddCardsToMyHand(std::span<const card> cards);
    void AddCardsToMyHandWithoutShow(std::span<const card> cards);
    void DeleteCardsFromMyHand(std::span<const card> cards);
    void DeleteAllFromMyHand();
    void StartOneTrick(int16_t loc, CArithmeticEventSource& events);
    void StartOneTrickInRecover();
    // An empty span is a pass.
    void SetRecvCards(int16_t loc, int16_t nextloc, std::span<const card> cards, CArithmeticEventSource& events);
    void SetRecvCardsInRecover(int16_t loc, std::span<const card> cards);
    void SetRecvCardsInRecover_AboutMe(int16_t loc, int16_t nextloc, std::span<const card> cards,
                                       CArithmeticEventSource& events);
    void ExitOneTrick(CArithmeticEventSource& events);
    void ExitOneHand();
    void StartDeal();
    // The card to play at a time-out; when there is none the engine raises the pass.
    std::optional<card> AutoSendCards(CArithmeticEventSource& events);
    bool IsHasBigger();
    void Calculate(bool isHasBiggerPre);

    void SetPlayerScores(int32_t gamescore, int32_t wins, int32_t losts, int32_t equals);
    std::array<int32_t, 4> GetPlayerScores() const;
    void SetSubType(int16_t subtype) { m_nSubType = subtype; }
    void SetHandNo(int16_t handno) { m_nHandNo = handno; }
    int16_t GetHandNo() const { return m_nHandNo; }
    void SetTrickNo(int16_t trickno) { m_nTrickNo = trickno; }
    int16_t GetTrickNo() const { return m_nTrickNo; }
    void SetLastLocInOneTrick(int16_t loc) { m_nLastLoc = loc; }
    int16_t GetLastLocInOneTrick() const { return m_nLastLoc; }
    int32_t GetDealStatus() const { return m_nDealStatus; }
    void SetDealNum(int16_t loc, int16_t num);
    int16_t GetLeftNum(int16_t loc) const;
    void SetLeftCards(int16_t loc, std::span<const card> cards);
    int32_t GetScore(int16_t loc) const;
    int16_t GetHandNum() const { return static_cast<int16_t>(m_vecMyHand.size()); }
    const Cards& MyHand() const { return m_vecMyHand; }

private:
    static bool IsSeat(int16_t loc) { return loc >= 0 && loc <= 3; }
    bool IsLegalLead(const Groups& groups) const;
    bool IsLegalFollow(const Groups& groups) const;
    void StorePlay(std::span<const card> cards);
    void HandOver(int16_t nextloc, bool autoPass, CArithmeticEventSource& events);

    int16_t m_nSubType = 1;
    int16_t m_nPlaysInTrick = 0;
    int16_t m_nLastLoc = -1;
    int16_t m_nGameScore = 0;
    int16_t m_nWins = 0;
    int16_t m_nLosts = 0;
    int16_t m_nEquals = 0;
    int16_t m_nHandNo = 0;
    int16_t m_nTrickNo = 0;
    std::array<int16_t, 4> m_nPassLoc{-1, -1, -1, -1};
    int16_t m_nDealNum = 0;
    int32_t m_nDealStatus = 0;
    Cards m_vecPlayCards;
    Cards m_vecRecvCards;
    std::array<Cards, 4> m_vecLeftCards;
    Groups m_vecRecvGroups;
    Cards m_vecMyHand;
    std::array<int16_t, 4> m_nLeftNum{};
    std::array<int32_t, 4> m_nScore{};
};
