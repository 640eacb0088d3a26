/*
 * Declares one record for both directions: MakePacket sends a converted copy, while NetToHost
 * converts a received one in place before DealWithMessage reads it.
 */
#pragma once
// 3027: a watcher leaves the table; sent for myself, received for anybody.

#include <cstddef>
#include <cstdint>

class CPacketBuffer;
class IQorbPokePlayTable;
struct PacketHeader;

struct CWatcherLeaveMessage {
    uint32_t m_nId = 0;
    int16_t m_nWireSeat = 0;
    int16_t m_nWatchNo = 0;
    int16_t m_nZero = 0;
    // Fills the record up to 12 bytes; neither conversion touches it.
    int16_t m_nReserved = 0;

    static constexpr uint32_t GetSize() { return 12; }
    CPacketBuffer& MakePacket(CPacketBuffer& buffer, PacketHeader& header) const;

    void NetToHost();
    void DealWithMessage(IQorbPokePlayTable& playTable) const;
};
static_assert(sizeof(CWatcherLeaveMessage) == 12 && offsetof(CWatcherLeaveMessage, m_nZero) == 8);
