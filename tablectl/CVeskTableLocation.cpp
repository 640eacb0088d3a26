#include "tablectl/CVeskTableLocation.h"

CVeskTableLocation::CVeskTableLocation(CPokeTable& table, int16_t seatIndex) : CLocation(table, seatIndex)
{
    if (seatIndex == 0) return;
    m_pHandPile = std::make_unique<CPokeHand>();
    m_pLeftPile = std::make_unique<CPokeHand>();
}
