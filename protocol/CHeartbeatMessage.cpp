/*
 * Builds a packet without a body: its length covers the trailer alone, and the header encodes it
 * directly.
 */
#include "protocol/CHeartbeatMessage.h"

#include "protocol/CPacketBuffer.h"
#include "protocol/MessageTypes.h"
#include "protocol/PacketHeader.h"

CPacketBuffer& CHeartbeatMessage::MakePacket(CPacketBuffer& buffer, PacketHeader& header)
{
    header.m_nType = MSG_HEARTBEAT;
    header.m_nLength = kPacketTrailerSize;
    header.EncodeEmpty(buffer);
    return buffer;
}
