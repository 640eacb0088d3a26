/*
 * A fixed 16-byte body of one 32-bit id and six 16-bit fields, filled in host order and swapped
 * only in the copy that MakePreSessionPacket sends.
 */
#pragma once
// 3001: entering the desk after a connect, with the set-up's three game types.

#include <cstddef>
#include <cstdint>

class CPacketBuffer;
struct PacketHeader;

struct CEnterDeskMessage_ToServer {
    uint32_t m_nId = 0;
    int16_t m_nWireDesk = 0;
    int16_t m_nWireSeat = 0;
    int16_t m_nWatchNo = 0;
    int16_t m_nServiceType = 0;
    int16_t m_nGameType = 0;
    int16_t m_nSubType = 0;

    static constexpr uint32_t GetSize() { return 16; }
    CPacketBuffer& MakePreSessionPacket(CPacketBuffer& buffer, PacketHeader& header) const;
};
// The struct's raw bytes are the body, so there must be no padding: 4 + 6 * 2 = 16.
static_assert(sizeof(CEnterDeskMessage_ToServer) == 16 && offsetof(CEnterDeskMessage_ToServer, m_nWatchNo) == 8);
static_assert(offsetof(CEnterDeskMessage_ToServer, m_nSubType) == 14);
