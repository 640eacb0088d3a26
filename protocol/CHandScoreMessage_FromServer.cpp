/*
 * Swaps all twenty scores in place and has the table show the whole record.
 */
#include "protocol/CHandScoreMessage_FromServer.h"

#include "protocol/ByteOrder.h"
#include "protocol/IZarnelPlayTable.h"

void CHandScoreMessage_FromServer::NetToHost()
{
    for (auto& row : m_nScores)
        for (int32_t& value : row)
            NetToHostField(value);
}

void CHandScoreMessage_FromServer::DealWithMessage(IZarnelPlayTable& playTable) const { playTable.ShowScores(*this); }
