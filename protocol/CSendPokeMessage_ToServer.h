#pragma once
// 611: my play, or my pass (no cards); the seat is my own seat number, not wire-encoded.

#include <cstddef>
#include <cstdint>

#include "protocol/CardString.h"

class CPacketBuffer;
struct PacketHeader;

struct CSendPokeMessage_ToServer {
    int16_t m_nSeat = 0;
    int16_t m_nCount = 0;
    CardString m_cards = {};

    static constexpr uint32_t GetSize() { return 20; }
    CPacketBuffer& MakePacket(CPacketBuffer& buffer, PacketHeader& header) const;
};
static_assert(sizeof(CSendPokeMessage_ToServer) == 20 && offsetof(CSendPokeMessage_ToServer, m_cards) == 4);
