#include "tablectl/hand/CMix_Poke.h"

bool CMix_Poke::IsHidden(int16_t index) const
{
    const card* c = CardAt(index);
    return c != nullptr && (c->m_nColor == -1 || c->m_nValue == -1);
}
