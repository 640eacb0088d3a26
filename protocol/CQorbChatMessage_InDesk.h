#pragma once
// 3021: a chat line at the table, both ways; the head and the text with its zero.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "protocol/ChatMessageHead.h"

class CPacketBuffer;
struct PacketHeader;

class CQorbChatMessage_InDesk {
public:
    virtual ~CQorbChatMessage_InDesk() = default;

    ChatMessageHead m_head;

    // The text cut to 399 bytes on a character boundary; the head's length follows it.
    void SetText(std::string_view text);
    const std::string& GetText() const { return m_text; }
    // The head and the text bytes sent (the text and its zero).
    virtual uint32_t GetSize() const { return uint32_t(sizeof(ChatMessageHead) + m_text.size() + 1); }
    CPacketBuffer& MakePacket(CPacketBuffer& buffer, PacketHeader& header) const;

    // A received record: the head in host order with its face terminated, the text up to
    // its zero, never into the last received byte and ending on a whole character. False
    // for a body without the head and at least one byte.
    bool Parse(std::span<const uint8_t> body);

protected:
    CPacketBuffer& Build(CPacketBuffer& buffer, PacketHeader& header, uint16_t nType, bool bPreSession) const;

private:
    std::string m_text;
};
