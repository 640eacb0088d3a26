/*
 * Packs a play from a converted copy, so the caller's record stays in host order; the one-byte
 * cards need no conversion.
 */
#include "protocol/CSendPokeMessage_ToServer.h"

#include "protocol/ByteOrder.h"
#include "protocol/MessagePacket.h"
#include "protocol/MessageTypes.h"

CPacketBuffer& CSendPokeMessage_ToServer::MakePacket(CPacketBuffer& buffer, PacketHeader& header) const
{
    CSendPokeMessage_ToServer wire = *this;
    HostToNetFields(wire.m_nSeat, wire.m_nCount);
    return MakeMessagePacket(buffer, header, MSG_SEND_POKE, RecordBytes(wire), {}, TrailerKind::Session);
}
