#pragma once
// The 32-byte header of every game-server packet; integers travel in network order.

#include <cstddef>
#include <cstdint>

class CPacketBuffer;

struct PacketHeader {
    uint16_t m_nType = 0;     // 601 to 632 the game's messages, 3001 and above the platform's
    uint16_t m_nReserved = 0;
    uint32_t m_nLength = 0;   // the bytes after the header: body length + 17
    uint32_t m_nSequence = 0;
    uint8_t m_digest[16] = {};
    uint32_t m_nReserved2 = 0;

    // Type, length and sequence to host order; digest and reserved bytes stay as received.
    void NetToHost();
    // From type and length in host order: network order, the next send sequence and the
    // header digest, in place.
    void Seal();
    // As Seal, then the buffer holds a header-only copy, as long as the whole packet.
    void Encode(CPacketBuffer& buffer);
    // As Encode, then the buffer holds the whole packet of an empty body.
    void EncodeEmpty(CPacketBuffer& buffer);
};
static_assert(sizeof(PacketHeader) == 32);
static_assert(offsetof(PacketHeader, m_nLength) == 4 && offsetof(PacketHeader, m_nSequence) == 8);
static_assert(offsetof(PacketHeader, m_digest) == 12 && offsetof(PacketHeader, m_nReserved2) == 28);

// The bytes that follow the header on the wire besides the body.
inline constexpr uint32_t kPacketTrailerSize = 17;
// Header, body and trailer: the bytes on the wire for a body of n bytes are n + this.
inline constexpr uint32_t kPacketFrameSize = sizeof(PacketHeader) + kPacketTrailerSize;
