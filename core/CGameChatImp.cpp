/*
 * Takes the three chat message types of the receive path and writes each line that parses to the
 * diagnostics; for another type it returns FALSE and touches nothing.
 */
#include "core/CGameChatImp.h"

#include "platform/sys/Diagnostics.h"
#include "protocol/CQorbChatMessage_InDesk.h"
#include "protocol/MessageTypes.h"

BOOL CGameChatImp::OnGameMessage(uint16_t nType, uint32_t /*nLength*/, std::span<const uint8_t> data)
{
    if (nType != MSG_CHAT_ONSTART && nType != MSG_CHAT_INDESK && nType != MSG_REFEREE_CHAT)
        return FALSE;
    CQorbChatMessage_InDesk message;
    if (message.Parse(data))
        platform::Diag("chat line %u from %d: %s", unsigned(nType), int(message.m_head.m_nSenderId),
                       message.GetText().c_str());
    return TRUE;
}
