/*
 * One 16-byte record serves sending and receiving, and gives both the answering player and the
 * asker by id and seat.
 */
#pragma once
// 3032: a player's answer to another player's leave request.

#include <cstddef>
#include <cstdint>

class CPacketBuffer;
class IQorbPokePlayTable;
struct PacketHeader;

struct CLeaveAnswerMessage {
    uint32_t m_nId = 0; // the answering person
    int16_t m_nSeat = 0;
    // Keeps m_nAskerId on a 4-byte boundary, at offset 8.
    int16_t m_nReserved = 0;
    uint32_t m_nAskerId = 0;
    int16_t m_nAskerSeat = 0;
    int16_t m_nAnswer = 0; // 0 agree, 1 refuse

    static constexpr uint32_t GetSize() { return 16; }
    CPacketBuffer& MakePacket(CPacketBuffer& buffer, PacketHeader& header) const;

    void NetToHost();
    void DealWithMessage(IQorbPokePlayTable& playTable) const;
};
// The struct is the wire layout, so these checks stop a change of field order or size.
static_assert(sizeof(CLeaveAnswerMessage) == 16 && offsetof(CLeaveAnswerMessage, m_nAskerId) == 8);
static_assert(offsetof(CLeaveAnswerMessage, m_nAnswer) == 14);
