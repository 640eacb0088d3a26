#pragma once
// One play of a hand as the review file keeps it: which hand, which trick, which seat, and
// the cards played (none for a pass).

#include "common/card.h"

#include <cstdint>
#include <vector>

class CArchive;

struct PlayStep {
    int16_t m_nHandNo = 0;
    int16_t m_nTrickNo = 0;
    int16_t m_nSeat = 0; // the server seat that played
    std::vector<card> m_vecCards;

    // A loaded entry replaces the cards; a card that is no card of the pack fails the archive.
    void Serialize(CArchive& ar);

    friend bool operator==(const PlayStep&, const PlayStep&) = default;
};

// The fewest bytes one entry takes in the file: three words and the card count.
constexpr size_t kPlayStepMinBytes = 10;
