#pragma once
// 3011: the heartbeat, an empty body both ways; a received one is only answered by the
// next read.

#include <cstdint>

class CPacketBuffer;
struct PacketHeader;

struct CHeartbeatMessage {
    static constexpr uint32_t GetSize() { return 0; }
    static CPacketBuffer& MakePacket(CPacketBuffer& buffer, PacketHeader& header);
};
