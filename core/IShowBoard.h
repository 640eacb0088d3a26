#pragma once
// The show board's operations that the play table calls during a hand: the title of the
// hand and trick, the rows of the plays of the shown trick, the seat columns and the match
// status of a pair of desks.

#include "common/card.h"

#include <cstdint>
#include <span>

class IShowBoard {
public:
    virtual void SetHandTrickTitle(int16_t nHand, int16_t nTrick) = 0;
    virtual void ClearRows() = 0;
    // The player's name (null: no row for a play without cards), the cards, then the row's
    // layout values as the play table gives them.
    virtual void AddPlayRow(const char* pText, std::span<const card> cards, int16_t a, int16_t b, int16_t c,
                            int16_t d, int16_t e) = 0;
    virtual void ResetSeatColumns() = 0;
    virtual void SetGameStatus(bool bRunning) = 0;

protected:
    ~IShowBoard() = default;
};
