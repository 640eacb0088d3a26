#include "tablectl/hand/CRealJoke_Poke.h"

#include "tablectl/hand/CardOrder.h"

CRealJoke_Poke::CRealJoke_Poke()
{
    SetPokeType(10);
    g_bSortWithColour = 0;
}

bool CRealJoke_Poke::RepresentsACard() const
{
    const card& r = m_cardRepresented;
    return r.m_nColor >= 0 && r.m_nColor <= 3 && r.m_nValue >= 2 && r.m_nValue <= 14;
}

bool CRealJoke_Poke::GetFacePos(int16_t index, uint16_t& x, uint16_t& y) const
{
    const card* c = CardAt(index);
    if (c == nullptr || c->m_nColor != kWildColour) return CValue_Seperator_Poke::GetFacePos(index, x, y);
    if (!RepresentsACard()) return false;
    x = static_cast<uint16_t>((m_cardRepresented.m_nValue - 2) * CardWidth());
    y = static_cast<uint16_t>(m_cardRepresented.m_nColor * CardHeight());
    return true;
}

bool CRealJoke_Poke::DrawRow(CDC& dc, int16_t x, int16_t y)
{
    // The back is needed only for a wild card that represents nothing, so its context lives
    // for one call, as in face-down drawing.
    CDC backs;
    if (!backs.CreateCompatibleDC(&dc)) return false;
    return DrawBufferedRow(dc, x, y, backs, RowRaise::Selection, [this](int16_t i) {
        const card* c = CardAt(i);
        return c != nullptr && c->m_nColor == kWildColour && !RepresentsACard();
    });
}
