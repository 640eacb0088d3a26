/*
 * Reuses the base class's table build with storage and a tail of its own: the 5s come last, so a 5
 * ranks 16, or 17 in the trump colour, above the jokers at 14 and 15.
 */
#include "tablectl/hand/CThree_Five_Poke1.h"

#include "tablectl/hand/CardOrder.h"

namespace {
CThree_Five_Poke::RankTable g_aThreeFive1TrumpRank;
} // namespace

CThree_Five_Poke1::CThree_Five_Poke1()
{
    SetPokeType(11);
    g_nLevelValue = 3;
}

bool CThree_Five_Poke1::CardBefore(const card& a, const card& b) const
{
    if (g_nTrumpColour == -1) return ThreeFive1PlainOrder(a, b);
    return ThreeFive1TrumpOrder(a, b, TrumpRanks());
}

CThree_Five_Poke1::RankTable& CThree_Five_Poke1::Table() const
{
    return g_aThreeFive1TrumpRank;
}

std::array<card, 8> CThree_Five_Poke1::RankTail(int t, int n) const
{
    return {card{n, 2}, card{t, 2}, card{n, 3}, card{t, 3}, card{t, 17}, card{t, 18}, card{n, 5}, card{t, 5}};
}
