/*
 * Swaps the fields and, when the failed action is mine, turns the reason into a text for a timed
 * notice. Failures of other people's actions show nothing.
 */
#include "protocol/CMagicActionFailedMessage_FromServer.h"

#include "platform/sys/Text.h"
#include "protocol/ByteOrder.h"
#include "protocol/IQorbPokePlayTable.h"
#include "protocol/MessageSteps.h"

void CMagicActionFailedMessage_FromServer::NetToHost()
{
    NetToHostFields(m_nUnused1, m_nId, m_nUnused2, m_nUnused3, m_nReason);
}

void CMagicActionFailedMessage_FromServer::DealWithMessage(IQorbPokePlayTable& playTable) const
{
    if (!IsMe(playTable, m_nId))
        return;
    // Stays in use for a reason outside 1 to 4, so an unknown one still gives a notice.
    const char8_t* text = u8"动作失败";
    switch (m_nReason) {
    case 1: text = u8"动作失败-没有资格"; break;
    case 2: text = u8"动作失败-财富不足"; break;
    case 3: text = u8"动作失败-频率太高"; break;
    case 4: text = u8"动作失败-超出上限"; break;
    }
    playTable.Dialogs().ShowTimedNotice(platform::gbk(text), 4000);
}
