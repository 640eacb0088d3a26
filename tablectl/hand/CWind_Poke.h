#pragma once
// The wind hand: the 2s, 3s and 5s, the level cards and the jokers are trumps with the trump
// colour, and form the trump group.

#include "tablectl/hand/CColor_Seperator_Poke.h"

class CWind_Poke : public CColor_Seperator_Poke {
public:
    CWind_Poke();

    bool IsTrump(int colour, int value) const override;
    bool CardBefore(const card& a, const card& b) const override;
};
