/*
 * Swaps the fields, reports the start to the table and takes it out of play.
 */
#include "protocol/CGameStartMessage_FromServer.h"

#include "protocol/ByteOrder.h"
#include "protocol/IZarnelPlayTable.h"

void CGameStartMessage_FromServer::NetToHost() { NetToHostFields(m_nUnused, m_nHandNo, m_nOk); }

void CGameStartMessage_FromServer::DealWithMessage(IZarnelPlayTable& playTable) const
{
    playTable.OnGameStart(m_nHandNo, m_nOk);
    // Play is switched on by the deal, in CDealMessage_FromServer.
    playTable.SetInPlay(false);
}
