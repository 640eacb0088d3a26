/*
 * Converts packet headers between host and network order and seals outgoing ones with a sequence
 * number and digest.
 */
#include "protocol/PacketHeader.h"

#include <cstring>

#include "protocol/ByteOrder.h"
#include "protocol/CMD5Checksum.h"
#include "protocol/CPacketBuffer.h"
#include "protocol/PacketCounters.h"
#include "protocol/ProtocolSettings.h"

void PacketHeader::NetToHost()
{
    NetToHostField(m_nType);
    NetToHostField(m_nLength);
    NetToHostField(m_nSequence);
}

void PacketHeader::Seal()
{
    // Call once per packet: a second call would convert the fields again and use up another
    // sequence number.
    HostToNetField(m_nType);
    HostToNetField(m_nLength);
    m_nSequence = HostToNet32(NextSendSequence());

    // Type, length, sequence (as they now stand, in network order) and the salt.
    uint8_t input[14];
    std::memcpy(input, &m_nType, 2);
    std::memcpy(input + 2, &m_nLength, 4);
    std::memcpy(input + 6, &m_nSequence, 4);
    std::memcpy(input + 10, GetProtocolSettings().kHeaderDigestSalt.data(), 4);
    CMD5Checksum::Digest(input, sizeof input, m_digest);
}

void PacketHeader::Encode(CPacketBuffer& buffer)
{
    // Computed before Seal, which leaves m_nLength in network order. A length of 37 gives 32 + 37
    // = 69 bytes.
    const size_t nPacket = sizeof(PacketHeader) + m_nLength;
    Seal();
    buffer.SetHeaderOnly(*this, nPacket, true);
}

void PacketHeader::EncodeEmpty(CPacketBuffer& buffer)
{
    Encode(buffer);
    buffer.SetEmptyBody(*this, true);
}
