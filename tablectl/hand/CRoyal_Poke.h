#pragma once
// The royal hand: two more special cards (colours 6 and 7) in the face bitmap's joker row,
// and no group selection for the jokers.

#include "tablectl/hand/CValue_Seperator_Poke.h"

class CRoyal_Poke : public CValue_Seperator_Poke {
public:
    CRoyal_Poke();

    bool GetFacePos(int16_t index, uint16_t& x, uint16_t& y) const override;
    void SelectSameValue(int16_t index, int limit) override;
    bool CardBefore(const card& a, const card& b) const override;
};
