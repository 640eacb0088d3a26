#pragma once
// The three-five hand: the 5s, 3s and 2s are trumps with the jokers and the trump colour,
// ordered by a rank table of its own.

#include "tablectl/hand/CColor_Seperator_Poke.h"
#include "tablectl/hand/VariantOrders.h"

class CThree_Five_Poke : public CColor_Seperator_Poke {
public:
    CThree_Five_Poke();

    bool IsTrump(int colour, int value) const override;
    // Builds the rank table on the class's first sort, then sorts.
    void Sort() override;
    bool CardBefore(const card& a, const card& b) const override;
    virtual void BuildTrumpRanks();

    struct RankTable {
        ThreeFiveRanks ranks{};
        bool built = false;
    };

protected:
    // The table of this class: each class builds its own once, with the trump colour of its
    // first sort.
    virtual RankTable& Table() const;
    // Entries 10 to 17, after the cards of the trump colour from 4 to the ace; n is the colour
    // that the 2s, 3s and 5s of another colour carry, t the trump colour.
    virtual std::array<card, 8> RankTail(int t, int n) const;
    const ThreeFiveRanks& TrumpRanks() const { return Table().ranks; }
};
