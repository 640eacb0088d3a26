/*
 * Builds the packet for entering a desk, closed with the pre-session kind of trailer.
 */
#include "protocol/CEnterDeskMessage_ToServer.h"

#include "protocol/ByteOrder.h"
#include "protocol/MessagePacket.h"
#include "protocol/MessageTypes.h"

CPacketBuffer& CEnterDeskMessage_ToServer::MakePreSessionPacket(CPacketBuffer& buffer, PacketHeader& header) const
{
    // The swap works on a copy, so this message stays in host order and can be packed again.
    CEnterDeskMessage_ToServer wire = *this;
    HostToNetFields(wire.m_nId, wire.m_nWireDesk, wire.m_nWireSeat, wire.m_nWatchNo, wire.m_nServiceType,
                    wire.m_nGameType, wire.m_nSubType);
    return MakeMessagePacket(buffer, header, MSG_ENTER_DESK, RecordBytes(wire), {}, TrailerKind::PreSession);
}
