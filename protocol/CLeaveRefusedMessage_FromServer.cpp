/*
 * Swaps the fields and, when the refused player is me, shows a timed notice asking me to finish
 * this hand before leaving. Other players' refusals show nothing.
 */
#include "protocol/CLeaveRefusedMessage_FromServer.h"

#include "platform/sys/Text.h"
#include "protocol/ByteOrder.h"
#include "protocol/IQorbPokePlayTable.h"
#include "protocol/MessageSteps.h"

void CLeaveRefusedMessage_FromServer::NetToHost() { NetToHostFields(m_nUnused1, m_nId, m_nUnused2); }

void CLeaveRefusedMessage_FromServer::DealWithMessage(IQorbPokePlayTable& playTable) const
{
    if (IsMe(playTable, m_nId))
        playTable.Dialogs().ShowTimedNotice(platform::gbk(u8"请你打完这一局再退吧！"), 4000);
}
