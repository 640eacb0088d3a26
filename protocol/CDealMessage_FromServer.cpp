/*
 * Puts a deal into host order, then gives the table the cards before it starts the hand and the
 * first trick.
 */
#include "protocol/CDealMessage_FromServer.h"

#include "protocol/ByteOrder.h"
#include "protocol/IArithmeticOperations.h"
#include "protocol/IZarnelPlayTable.h"

void CDealMessage_FromServer::NetToHost()
{
    NetToHostFields(m_nUnused, m_nCount, m_nFirstSeat);
    // Only after the swap: in network order the bound would test a different number.
    m_nCount = ClampCardCount(m_nCount);
}

void CDealMessage_FromServer::DealWithMessage(IZarnelPlayTable& playTable) const
{
    playTable.DealCards(m_nCount, m_cards);
    playTable.StartHand(m_nFirstSeat);
    playTable.GetArithmeticOperations().StartOneTrick(playTable.GetLocFromSeatNo(m_nFirstSeat));
    playTable.SetInPlay(true);
}
