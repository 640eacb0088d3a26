/*
 * A value-grouped hand that sorts by RoyalOrder, takes the faces of colours 6 and 7 from fixed
 * cells of the face bitmap, and ignores group selection on values of 17 and above.
 */
#include "tablectl/hand/CRoyal_Poke.h"

#include "tablectl/hand/CardOrder.h"
#include "tablectl/hand/VariantOrders.h"

CRoyal_Poke::CRoyal_Poke()
{
    SetPokeType(12);
    // The switch is shared by every hand in the process, so from here on CardOrder ranks by value
    // first.
    g_bSortWithColour = 0;
}

bool CRoyal_Poke::GetFacePos(int16_t index, uint16_t& x, uint16_t& y) const
{
    const card* c = CardAt(index);
    if (c == nullptr || (c->m_nColor != 6 && c->m_nColor != 7)) return CValue_Seperator_Poke::GetFacePos(index, x, y);
    // Colour 6 in column 3, colour 7 in column 2 of the joker row.
    x = static_cast<uint16_t>((c->m_nColor == 6 ? 3 : 2) * CardWidth());
    y = static_cast<uint16_t>(4 * CardHeight());
    return true;
}

void CRoyal_Poke::SelectSameValue(int16_t index, int limit)
{
    const card* c = CardAt(index);
    if (c == nullptr || c->m_nValue >= 17) return;
    CValue_Seperator_Poke::SelectSameValue(index, limit);
}

bool CRoyal_Poke::CardBefore(const card& a, const card& b) const
{
    return RoyalOrder(a, b);
}
