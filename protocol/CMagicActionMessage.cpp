/*
 * Packs a magic action for sending and shows a received one. SetNote is the single place that
 * writes a note with its length, for outgoing notes and, through NetToHost, for received ones.
 */
#include "protocol/CMagicActionMessage.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/sys/Text.h"
#include "protocol/ByteOrder.h"
#include "protocol/IAction_Manager.h"
#include "protocol/IQorbPokePlayTable.h"
#include "protocol/MessagePacket.h"
#include "protocol/MessageTypes.h"

void CMagicActionMessage::Init() { std::memset(m_szNote, 0, sizeof m_szNote); }

void CMagicActionMessage::SetNote(std::string_view note)
{
    // A plain cut at 199 could split a two-byte character.
    const std::string_view cut = platform::GbkCut(note, kNoteMax);
    platform::WriteTextField(m_szNote, cut);
    m_nNoteLength = int16_t(cut.size());
}

CPacketBuffer& CMagicActionMessage::MakePacket(CPacketBuffer& buffer, PacketHeader& header) const
{
    // Swapping a copy leaves this message in host order.
    CMagicActionMessage wire = *this;
    HostToNetFields(wire.m_nSeat, wire.m_nActionType, wire.m_nActionId, wire.m_nToAll, wire.m_nSenderId,
                    wire.m_nReceiverId, wire.m_nValue, wire.m_nNoteLength);
    return MakeMessagePacket(buffer, header, MSG_MAGIC_ACTION, RecordBytes(wire), {}, TrailerKind::Session);
}

void CMagicActionMessage::NetToHost()
{
    NetToHostFields(m_nSeat, m_nActionType, m_nActionId, m_nToAll, m_nSenderId, m_nReceiverId, m_nValue,
                    m_nNoteLength);
    // A copy of its own, because SetNote writes over m_szNote while reading the note.
    const std::string note = platform::ReadTextField(m_szNote);
    // A negative length counts as 0, and substr stops at the text's end: 50 declared for a text of
    // 10 gives 10.
    const int16_t nDeclared = std::max<int16_t>(m_nNoteLength, 0);
    SetNote(std::string_view(note).substr(0, size_t(nDeclared)));
}

void CMagicActionMessage::DealWithMessage(IQorbPokePlayTable& playTable) const
{
    playTable.GetActionManager().ShowReceivedAction(m_nActionType, m_nActionId, m_nSenderId, m_nReceiverId, m_nValue,
                                                    m_szNote);
}
