/*
 * Sends and handles the ready message of one seat. A received record goes through NetToHost first;
 * DealWithMessage then either starts the game at that seat or, on a version mismatch, announces it
 * in the chat, opens a dialog and leaves.
 */
#include "protocol/CRequestDealMessage.h"

#include "common/ChatLineFormat.h"
#include "protocol/TablePerson.h"
#include "platform/sys/Text.h"
#include "protocol/ByteOrder.h"
#include "protocol/IZarnelPlayTable.h"
#include "protocol/MessagePacket.h"
#include "protocol/MessageSteps.h"
#include "protocol/MessageText.h"
#include "protocol/MessageTypes.h"

CPacketBuffer& CRequestDealMessage::MakePacket(CPacketBuffer& buffer, PacketHeader& header) const
{
    CRequestDealMessage wire = *this;
    HostToNetFields(wire.m_nSeat, wire.m_nCode);
    return MakeMessagePacket(buffer, header, MSG_REQUEST_DEAL, RecordBytes(wire), {}, TrailerKind::Session);
}

void CRequestDealMessage::NetToHost() { NetToHostFields(m_nSeat, m_nCode); }

void CRequestDealMessage::DealWithMessage(IZarnelPlayTable& playTable) const
{
    // Any code but 99 counts as ready; 18 is not checked for.
    if (m_nCode != kVersionMismatch)
        return playTable.StartGameAtSeat(m_nSeat);

    playTable.SetLeaving();
    // Both texts start without a name and stay so when FindPerson finds nobody at the seat.
    std::string chat = platform::gbk(u8"版本不对，请下载新版本，游戏结束");
    std::string notice = chat;
    if (const TablePerson* p = playTable.FindPerson(GetMyDesk(playTable), m_nSeat, 4)) {
        chat = FormatMessageText(platform::gbk(u8"%s(%s)版本不对，请下载新版本，游戏结束").c_str(), p->nickname,
                                 p->username);
        notice = FormatMessageText(platform::gbk(u8"%s(%s)版本不对，游戏结束").c_str(), p->nickname, p->username);
    }
    playTable.SendChatLine(ChatLineFormat(), 0, chat);
    playTable.ShowMessageDialog(playTable.GetOwner(), notice, true);
    // The leave is sent before the socket closes, as it needs the connection.
    playTable.SendLeave(0);
    playTable.CloseSocket();
}
