/*
 * Turns a play-time notice into a system message naming the player at the given seat of one's own
 * desk. NetToHost must run before the kind and seat are read.
 */
#include "protocol/CPlayTimeMessage_FromServer.h"

#include "common/SystemLineRecord.h"
#include "protocol/TablePerson.h"
#include "platform/sys/Text.h"
#include "protocol/ByteOrder.h"
#include "protocol/IQorbPokePlayTable.h"
#include "protocol/MessageSteps.h"
#include "protocol/MessageText.h"

void CPlayTimeMessage_FromServer::NetToHost() { NetToHostFields(m_nSeat, m_nKind, m_nUnused); }

void CPlayTimeMessage_FromServer::DealWithMessage(IQorbPokePlayTable& playTable) const
{
    // Other kinds, and seats where nobody is found, show nothing.
    if (m_nKind != 1 && m_nKind != 2)
        return;
    const TablePerson* p = playTable.FindPerson(GetMyDesk(playTable), m_nSeat, 4);
    if (!p)
        return;
    const std::string text = FormatMessageText(
        platform::gbk(m_nKind == 1 ? u8"%s(%s)游戏时间累计超过3小时,本局赢分将减半" : u8"%s(%s)游戏时间累计超过5小时,本局赢分为0")
            .c_str(),
        p->nickname, p->username);
    SystemLineRecord record;
    record.m_byKind = 1;
    // Cutting by GBK characters keeps a long name from leaving half a character at the end.
    platform::WriteTextField(record.m_szText, platform::GbkCut(text, kSystemLineTextMax));
    playTable.ShowSystemMessage(record);
}
