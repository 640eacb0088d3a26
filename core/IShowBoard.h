#pragma once
// The show board's operations that the play table calls during a hand: the title of the
// hand and trick, the rows of the plays of the shown trick, the seat columns and the match
// status of a pair of desks.

#include "common/card.h"

#include <cstdint>
#include <span>
#include <string_view>

class IShowBoard {
public:
    virtual void SetHandTrickTitle(int16_t nHand, int16_t nTrick) = 0;
    virtual void ClearRows() = 0;
    // The player's name, the cards, then the row's layout values as the play table gives them.
    virtual void AddPlayRow(std::string_view name, std::span<const card> cards, int16_t nCardWidth, int16_t nRowHeight,
                            int16_t nGap, int16_t nFlag1, int16_t nFlag2) = 0;
    virtual void ClearSeatColumns() = 0;
    virtual void SetGameStatus(bool bRunning) = 0;

protected:
    ~IShowBoard() = default;
};
