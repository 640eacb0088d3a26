/*
 * Completes and seals the header of an outgoing message, then has the buffer assemble the packet
 * with the chosen trailer.
 */
#include "protocol/MessagePacket.h"

CPacketBuffer& MakeMessagePacket(CPacketBuffer& buffer, PacketHeader& header, uint16_t nType,
                                 std::span<const uint8_t> first, std::span<const uint8_t> second, TrailerKind kind)
{
    // Type and length go in before Seal, which digests them and leaves them in network order.
    // Parts of 8 and 12 bytes give length 37.
    header.m_nType = nType;
    header.m_nLength = uint32_t(first.size() + second.size()) + kPacketTrailerSize;
    header.Seal();
    if (kind == TrailerKind::PreSession)
        buffer.SetBody2PreSession(header, first, second, true);
    else
        buffer.SetBody2(header, first, second, true);
    return buffer;
}
