#include "protocol/CLeaveRefusedMessage_FromServer.h"

#include "core/TablePerson.h"
#include "platform/sys/Text.h"
#include "protocol/ByteOrder.h"
#include "protocol/IQorbPokePlayTable.h"

void CLeaveRefusedMessage_FromServer::NetToHost() { NetToHostFields(m_nUnused1, m_nId, m_nUnused2); }

void CLeaveRefusedMessage_FromServer::DealWithMessage(IQorbPokePlayTable& playTable) const
{
    const TablePerson* pMe = playTable.GetMe();
    if (pMe && pMe->id == m_nId)
        playTable.Dialogs().ShowTimedNotice(platform::gbk(u8"请你打完这一局再退吧！"), 4000);
}
