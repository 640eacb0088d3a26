/*
 * Sorts a hand by one of two wind orders, chosen anew at each comparison, so g_nTrumpColour must
 * not change during a sort.
 */
#include "tablectl/hand/CWind_Poke.h"

#include "tablectl/hand/CardOrder.h"
#include "tablectl/hand/VariantOrders.h"

CWind_Poke::CWind_Poke()
{
    SetPokeType(8);
    g_nLevelValue = 2;
}

bool CWind_Poke::IsTrump(int colour, int value) const
{
    return IsWindTrump(colour, value);
}

bool CWind_Poke::CardBefore(const card& a, const card& b) const
{
    return g_nTrumpColour == -1 ? WindPlainOrder(a, b) : WindTrumpOrder(a, b);
}
