/*
 * Passes the refusal on as the table's end of game after a failed connect.
 */
#include "protocol/CConnectRefusedMessage_FromServer.h"

#include "protocol/IQorbPokePlayTable.h"

void CConnectRefusedMessage_FromServer::DealWithMessage(IQorbPokePlayTable& playTable) const
{
    playTable.EndGameOnConnectFailure();
}
