/*
 * Sorts a hand in which trumps stand by their place in a table of 18 entries. Sort fills that
 * table before it calls the base sort, because CardBefore reads it at each comparison while a
 * trump colour is set.
 */
#include "tablectl/hand/CThree_Five_Poke.h"

#include "tablectl/hand/CardOrder.h"

#include <algorithm>

namespace {
CThree_Five_Poke::RankTable g_aThreeFiveTrumpRank;
} // namespace

CThree_Five_Poke::CThree_Five_Poke()
{
    SetPokeType(3);
    g_nLevelValue = 3;
}

bool CThree_Five_Poke::IsTrump(int colour, int value) const
{
    return colour == g_nTrumpColour || value == 2 || value == 3 || value == 5 || value == 17 || value == 18;
}

void CThree_Five_Poke::Sort()
{
    BuildTrumpRanks();
    CColor_Seperator_Poke::Sort();
}

bool CThree_Five_Poke::CardBefore(const card& a, const card& b) const
{
    if (g_nTrumpColour == -1) return ThreeFivePlainOrder(a, b);
    return ThreeFiveTrumpOrder(a, b, TrumpRanks());
}

void CThree_Five_Poke::BuildTrumpRanks()
{
    RankTable& table = Table();
    if (table.built) return;
    table.built = true;
    // With t = 1, n is 2; with t = 3 it wraps round to 0.
    const int t = g_nTrumpColour;
    // No trump colour counts as -1, so the other colour is then 0.
    const int n = (t + 1) % 4;
    int i = 0;
    for (int value : {4, 6, 7, 8, 9, 10, 11, 12, 13, 14}) table.ranks[static_cast<size_t>(i++)] = card{t, value};
    // The ten values above leave i at 10, so these eight entries fill places 10 to 17 and end
    // exactly at the end of the array.
    const std::array<card, 8> tail = RankTail(t, n);
    std::copy(tail.begin(), tail.end(), table.ranks.begin() + i);
}

CThree_Five_Poke::RankTable& CThree_Five_Poke::Table() const
{
    return g_aThreeFiveTrumpRank;
}

std::array<card, 8> CThree_Five_Poke::RankTail(int t, int n) const
{
    return {card{n, 2}, card{t, 2}, card{n, 3}, card{t, 3}, card{n, 5}, card{t, 5}, card{t, 17}, card{t, 18}};
}
