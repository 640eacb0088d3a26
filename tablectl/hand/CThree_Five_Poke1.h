#pragma once
// The second three-five hand: the 5s rank above the jokers.

#include "tablectl/hand/CThree_Five_Poke.h"

class CThree_Five_Poke1 : public CThree_Five_Poke {
public:
    CThree_Five_Poke1();

    bool CardBefore(const card& a, const card& b) const override;

protected:
    RankTable& Table() const override;
    std::array<card, 8> RankTail(int t, int n) const override;
};
