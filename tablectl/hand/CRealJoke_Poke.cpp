#include "tablectl/hand/CRealJoke_Poke.h"

#include "tablectl/hand/CardOrder.h"

CRealJoke_Poke::CRealJoke_Poke()
{
    SetPokeType(10);
    g_bSortWithColour = 0;
}

bool CRealJoke_Poke::GetFacePos(int16_t index, uint16_t& x, uint16_t& y) const
{
    const card* c = CardAt(index);
    if (c == nullptr || c->m_nColor != kWildColour) return CValue_Seperator_Poke::GetFacePos(index, x, y);
    const card& r = m_cardRepresented;
    if (r.m_nColor < 0 || r.m_nColor > 3 || r.m_nValue < 2 || r.m_nValue > 14) return false;
    x = static_cast<uint16_t>((r.m_nValue - 2) * CardWidth());
    y = static_cast<uint16_t>(r.m_nColor * CardHeight());
    return true;
}
