/*
 * Carries a leave answer both ways. MakePacket swaps a copy and packs it; NetToHost swaps a
 * received record in place, after which DealWithMessage passes on the answering person and the
 * answer.
 */
#include "protocol/CLeaveAnswerMessage.h"

#include "protocol/ByteOrder.h"
#include "protocol/IQorbPokePlayTable.h"
#include "protocol/MessagePacket.h"
#include "protocol/MessageTypes.h"

CPacketBuffer& CLeaveAnswerMessage::MakePacket(CPacketBuffer& buffer, PacketHeader& header) const
{
    CLeaveAnswerMessage wire = *this;
    HostToNetFields(wire.m_nId, wire.m_nSeat, wire.m_nAskerId, wire.m_nAskerSeat, wire.m_nAnswer);
    return MakeMessagePacket(buffer, header, MSG_LEAVE_ANSWER, RecordBytes(wire), {}, TrailerKind::Session);
}

// Must name the same fields as MakePacket, or the two directions would disagree.
void CLeaveAnswerMessage::NetToHost() { NetToHostFields(m_nId, m_nSeat, m_nAskerId, m_nAskerSeat, m_nAnswer); }

void CLeaveAnswerMessage::DealWithMessage(IQorbPokePlayTable& playTable) const
{
    playTable.OnLeaveAnswer(m_nId, m_nAnswer);
}
