#include "tablectl/CLocation.h"

#include "tablectl/CPokeTable.h"

CLocation::CLocation(CPokeTable& table, int16_t seatIndex) : m_table(table), m_nSeatIndex(seatIndex) {}

void CLocation::StartClock()
{
    m_nCountdown = 0;
    m_table.SetTimer(static_cast<uint32_t>(m_nSeatIndex), m_table.m_nTimerInterval);
}

void CLocation::StopClock(bool keepCards)
{
    m_table.KillTimer(static_cast<uint32_t>(m_nSeatIndex));
    if (!keepCards) m_pSentPoke->Clear();
}
