/*
 * Swaps the hand number and the figures of four seats, then gives the table the whole record to
 * apply.
 */
#include "protocol/CGameStateMessage_FromServer.h"

#include "protocol/ByteOrder.h"
#include "protocol/IZarnelPlayTable.h"

void CGameStateMessage_FromServer::NetToHost()
{
    // m_unused only fills bytes 10 and 11, so it needs no swap.
    NetToHostField(m_nHandNo);
    for (int i = 0; i < 4; ++i)
        NetToHostFields(m_nSeatState[i], m_nTotalScore[i], m_nWinNum[i], m_nLoseNum[i], m_nEqualNum[i]);
}

void CGameStateMessage_FromServer::DealWithMessage(IZarnelPlayTable& playTable) const
{
    playTable.ApplyGameStart(*this);
}
