#pragma once
// The game at the robot table, without the network: the deal, whose turn it is, the plays
// and passes judged by the seat's rules engine, the trick ends, the hand's end with its left
// cards and scores, and the totals of the game. Every play is kept as a step of the review
// file.

#include "core/PlayStep.h"
#include "tools/robotserver/CSeatEngine.h"

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

class CRobotTable {
public:
    static constexpr int16_t kSeats = CSeatEngine::kSeats;
    static constexpr size_t kHandSize = 13;

    // What the server tells of one play (612).
    struct Play {
        int16_t nSeat = 0;
        std::vector<card> cards; // none: a pass
        int16_t nNextSeat = 0;   // -1 when the hand is over
        bool bTrickEnd = false;
        int16_t nLeft = 0;
    };
    struct Totals {
        int32_t nScore = 0, nWins = 0, nLosses = 0, nDraws = 0;
    };

    [[nodiscard]] bool Create();

    // Shuffles and deals the next hand; the holder of the three of diamonds leads.
    void DealHand(std::mt19937& random);
    // The seat's play now, or nothing (with a diagnostic line) when it is not its turn, it
    // lacks the cards or the engine refuses the play; a leader may not pass.
    std::optional<Play> TryPlay(int16_t nSeat, const std::vector<card>& cards);
    std::vector<card> RobotChoice(int16_t nSeat);

    // Hand over: every seat's left cards and the five score rows by seat (the hand's score,
    // totals, wins, losses, draws), the totals moved on.
    void FinishHand(std::array<std::vector<card>, kSeats>& left, int32_t rows[5][kSeats]);

    int16_t HandNo() const { return m_nHandNo; }
    bool IsHandRunning() const { return m_bHandRunning; }
    int16_t FirstSeat() const { return m_nFirstSeat; }
    int16_t SeatToAct() const { return m_nToAct; }
    bool IsLeading() const { return m_trick.empty(); }
    int16_t TrickNo() const { return m_nTrickNo; }
    const std::vector<card>& Hand(int16_t nSeat) const { return m_hands[size_t(nSeat)]; }
    bool HasPassed(int16_t nSeat) const { return m_bPassed[size_t(nSeat)]; }
    // The plays and passes of the running trick.
    const std::vector<PlayStep>& Trick() const { return m_trick; }
    const Totals& TotalsOf(int16_t nSeat) const { return m_totals[size_t(nSeat)]; }
    // Every play and pass of the game, hand by hand.
    const std::vector<PlayStep>& Steps() const { return m_steps; }

private:
    void StartTrick(int16_t nLeader);
    int16_t NextToAct(int16_t nAfter) const;

    std::array<CSeatEngine, kSeats> m_engines;
    std::array<std::vector<card>, kSeats> m_hands;
    std::array<bool, kSeats> m_bPassed{};
    std::array<Totals, kSeats> m_totals{};
    std::vector<PlayStep> m_trick;
    std::vector<PlayStep> m_steps;
    std::vector<card> m_toBeat;
    int16_t m_nHandNo = 0;
    int16_t m_nTrickNo = 0; // from 0 as the hand state tells it; the steps count from 1
    int16_t m_nFirstSeat = 0;
    int16_t m_nToAct = 0;
    int16_t m_nLastPlayer = -1;
    int16_t m_nWinner = -1;
    bool m_bHandRunning = false;
};
