#pragma once
// One seat's rules engine at the robot table: Zarnel.Arithmetic, created by class id as the
// client creates its own and told every deal, trick and play from that seat's side, so that
// it judges the seat's plays, chooses a robot's and scores a hand the seat won.

#include "common/IArithmetic.h"
#include "platform/com/CComPtr.h"

#include <array>
#include <cstdint>
#include <vector>

class CSeatEngine {
public:
    static constexpr int16_t kSeats = 4;

    // False, with a diagnostic line, when the engine cannot be created.
    [[nodiscard]] bool Create(int16_t nSeat);

    void StartHand(int16_t nHandNo, const std::vector<card>& hand, int16_t nFirstSeat);
    void StartTrick(int16_t nLeader);
    // A play (no cards: a pass) of any seat, with the seat that acts next (-1: none).
    void Played(int16_t nSeat, int16_t nNextSeat, const std::vector<card>& cards);

    // Whether this seat may play the cards now; the caller has checked that it holds them.
    bool IsLegal(const std::vector<card>& cards);
    // What a robot in this seat plays now: the lowest legal group of equal cards, a four when
    // nothing else follows, or nothing (a pass). A leader always plays.
    std::vector<card> ChooseRobotPlay(const std::vector<card>& hand, bool bLeading, size_t nToBeat);
    // The hand's scores by seat, counted by the engine of the seat that went out.
    std::array<int32_t, kSeats> ScoreHand(const std::array<std::vector<card>, kSeats>& left);

private:
    int16_t Loc(int16_t nSeat) const { return nSeat < 0 ? int16_t(-1) : int16_t((nSeat - m_nSeat + kSeats) % kSeats); }

    CComPtr<IArithmetic> m_pEngine;
    int16_t m_nSeat = 0;
};

// Rank order of the game, lowest first: 3 to K, A, 2, small joker, big joker.
int RankOf(const card& c);
