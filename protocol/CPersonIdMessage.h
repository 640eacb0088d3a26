#pragma once
// The 8-byte record of one person's id and two values, common to several messages:
// 3002 kind and new status; 3005 wire seat; 3026 out wire seat and force flag, in the
// reason; 3031 wire seat and 1; 3016 and 3821 nothing more.

#include <cstddef>
#include <cstdint>

class CPacketBuffer;
class IQorbPokePlayTable;
struct PacketHeader;

struct CPersonIdMessage {
    uint32_t m_nId = 0;
    int16_t m_nValue1 = 0;
    int16_t m_nValue2 = 0;

    static constexpr uint32_t GetSize() { return 8; }
    // 3026 and 3031; 3005 goes before the session.
    CPacketBuffer& MakePacket(CPacketBuffer& buffer, PacketHeader& header, uint16_t nType) const;
    CPacketBuffer& MakePreSessionPacket(CPacketBuffer& buffer, PacketHeader& header, uint16_t nType) const;

    void NetToHost();
    // The handler of the received type: 3002, 3016, 3026, 3031 or 3821.
    void DealWithMessage(uint16_t nType, IQorbPokePlayTable& playTable) const;

private:
    void DealWithPersonStatus(IQorbPokePlayTable& playTable) const;
    void DealWithRefereeLeave(IQorbPokePlayTable& playTable) const;
};
static_assert(sizeof(CPersonIdMessage) == 8 && offsetof(CPersonIdMessage, m_nValue2) == 6);
