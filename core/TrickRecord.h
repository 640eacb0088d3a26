#pragma once
// One trick of the running hand: the location that led it and the plays with cards, in
// order. Passes are not kept here; they are in the hand's play steps.

#include "common/card.h"

#include <cstdint>
#include <vector>

struct TrickPlay {
    int16_t m_nSeat = 0;
    std::vector<card> m_vecCards;
};

struct TrickRecord {
    int16_t m_nFirstLoc = 0;
    std::vector<TrickPlay> m_vecPlays;
};
