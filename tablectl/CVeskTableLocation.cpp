#include "tablectl/CVeskTableLocation.h"

CVeskTableLocation::CVeskTableLocation(CWnd& wnd, int16_t seatCount, int16_t seatIndex, CPokeTable& table)
    : CLocation(wnd, seatCount, seatIndex, table)
{
    if (seatIndex == 0) return;
    m_pHandPile = std::make_unique<CPokeHand>();
    m_pLeftPile = std::make_unique<CPokeHand>();
    m_pHandPile->SetHwnd(&wnd);
    m_pLeftPile->SetHwnd(&wnd);
}
