#pragma once
// 602: a player is ready. The client sends its own seat (not wire-encoded) and the code 18;
// the server echoes each ready seat, or 99 for a seat whose client version does not match.

#include <cstddef>
#include <cstdint>

class CPacketBuffer;
class IZarnelPlayTable;
struct PacketHeader;

struct CRequestDealMessage {
    int16_t m_nSeat = 0;
    int16_t m_nCode = 0;

    static constexpr int16_t kReadyCode = 18;
    static constexpr int16_t kVersionMismatch = 99;

    static constexpr uint32_t GetSize() { return 4; }
    CPacketBuffer& MakePacket(CPacketBuffer& buffer, PacketHeader& header) const;

    void NetToHost();
    void DealWithMessage(IZarnelPlayTable& playTable) const;
};
static_assert(sizeof(CRequestDealMessage) == 4 && offsetof(CRequestDealMessage, m_nCode) == 2);
