#pragma once
// 3009: a chat line before the game starts; the layout of 3021, sent before the session.

#include "protocol/CQorbChatMessage_InDesk.h"

class CQorbChatMessage_InDesk_OnStart : public CQorbChatMessage_InDesk {
public:
    CPacketBuffer& MakePreSessionPacket(CPacketBuffer& buffer, PacketHeader& header) const;
};
