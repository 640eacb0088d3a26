#pragma once
// What a play table outside a game manager has instead of the chat and the person list:
// chat lines are still taken (so the next message is read at once) and written as
// diagnostics; typed lines and changes of the persons go nowhere.

#include "common/ChatLineFormat.h"
#include "common/SystemLineRecord.h"
#include "platform/sys/Diagnostics.h"
#include "protocol/CQorbChatMessage_InDesk.h"
#include "protocol/IQorbChat.h"
#include "protocol/IQorbPersonList.h"
#include "protocol/MessageTypes.h"

class CDetachedChat final : public IQorbChat {
public:
    BOOL OnGameMessage(uint16_t nType, uint32_t /*nLength*/, std::span<const uint8_t> data) override
    {
        if (!IsChatLineType(nType))
            return FALSE;
        CQorbChatMessage_InDesk message;
        if (message.Parse(data))
            platform::Diag("chat line %u from %d: %s", unsigned(nType), int(message.m_head.m_nSenderId),
                           message.GetText().c_str());
        return TRUE;
    }
    void ShowChatLine(const ChatLineFormat& /*format*/, const std::string& text) override
    {
        platform::Diag("chat line: %s", text.c_str());
    }
    void ShowSystemMessage(const SystemLineRecord& record) override
    {
        platform::Diag("system line: %s", platform::ReadTextField(record.m_szText).c_str());
    }
    void SendChat(const ChatLineFormat& /*format*/, int32_t /*nSecond*/, std::string_view text) override
    {
        platform::Diag("chat: no chat component, not sent: %.*s", int(text.size()), text.data());
    }
};

class CDetachedPersonList final : public IQorbPersonList {
public:
    void AddPerson(TablePerson* /*pPerson*/) override {}
    void RemovePerson(TablePerson* /*pPerson*/) override {}
    void Refresh() override {}
};
