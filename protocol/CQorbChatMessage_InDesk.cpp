/*
 * Holds a chat message as a head and a text, built from either side: SetText prepares one for
 * sending and Parse fills one from a received body. Both packet makers go through Build and differ
 * in message type and trailer.
 */
#include "protocol/CQorbChatMessage_InDesk.h"

#include "platform/sys/Diagnostics.h"
#include "platform/sys/Text.h"
#include "protocol/CBodyReader.h"
#include "protocol/CQorbChatMessage_InDesk_OnStart.h"
#include "protocol/MessagePacket.h"
#include "protocol/MessageTypes.h"

void CQorbChatMessage_InDesk::SetText(std::string_view text)
{
    // Without a zero, find returns npos and substr takes the whole text. The cut to kTextMax never
    // splits a character, so the result can be a byte shorter.
    m_text = platform::GbkCut(text.substr(0, text.find('\0')), ChatMessageHead::kTextMax);
    // Counts the text without its closing zero, though Build sends that byte too.
    m_head.m_nLength = int16_t(m_text.size());
}

CPacketBuffer& CQorbChatMessage_InDesk::MakePacket(CPacketBuffer& buffer, PacketHeader& header) const
{
    return Build(buffer, header, MSG_CHAT_INDESK, false);
}

CPacketBuffer& CQorbChatMessage_InDesk_OnStart::MakePreSessionPacket(CPacketBuffer& buffer,
                                                                     PacketHeader& header) const
{
    return Build(buffer, header, MSG_CHAT_ONSTART, true);
}

CPacketBuffer& CQorbChatMessage_InDesk::Build(CPacketBuffer& buffer, PacketHeader& header, uint16_t nType,
                                              bool bPreSession) const
{
    // The copy is swapped, so m_head stays in host order for the next packet.
    ChatMessageHead wire = m_head;
    wire.HostToNet();
    // The text goes with its zero: c_str() holds one after the last byte.
    const std::span<const uint8_t> text(reinterpret_cast<const uint8_t*>(m_text.c_str()), m_text.size() + 1);
    return MakeMessagePacket(buffer, header, nType, RecordBytes(wire), text,
                             bPreSession ? TrailerKind::PreSession : TrailerKind::Session);
}

bool CQorbChatMessage_InDesk::Parse(std::span<const uint8_t> body)
{
    // The extra byte is the text's closing zero. A shorter body is refused before the head or text
    // is changed.
    if (body.size() < sizeof(ChatMessageHead) + 1) {
        platform::Diag("CQorbChatMessage_InDesk: body of %zu bytes holds no head and text", body.size());
        return false;
    }
    CBodyReader reader(body, "CQorbChatMessage_InDesk");
    reader.ReadRecord(m_head);
    m_head.NetToHost();
    platform::WriteTextField(m_head.m_szFace, platform::ReadTextField(m_head.m_szFace));
    // The last received byte stands for the zero, whatever the server put there; a text cut
    // there may end in the first byte of a character, which goes too.
    const auto text = body.subspan(sizeof(ChatMessageHead), body.size() - sizeof(ChatMessageHead) - 1);
    const std::string whole = platform::ReadTextField(std::span(reinterpret_cast<const char*>(text.data()), text.size()));
    // The limit is the text's own length, so only a split last character is dropped. A body of
    // head plus 6 bytes gives at most 5 bytes of text.
    m_text = platform::GbkCut(whole, whole.size());
    return true;
}
