/*
 * Sends a watcher's leave and handles a received one. My own id closes the game; another person is
 * looked up by id, described in a line of text and taken off the list.
 */
#include "protocol/CWatcherLeaveMessage.h"

#include "protocol/TablePerson.h"
#include "platform/sys/Text.h"
#include "protocol/ByteOrder.h"
#include "protocol/IQorbPokePlayTable.h"
#include "protocol/MessagePacket.h"
#include "protocol/MessageSteps.h"
#include "protocol/MessageText.h"
#include "protocol/MessageTypes.h"

CPacketBuffer& CWatcherLeaveMessage::MakePacket(CPacketBuffer& buffer, PacketHeader& header) const
{
    CWatcherLeaveMessage wire = *this;
    HostToNetFields(wire.m_nId, wire.m_nWireSeat, wire.m_nWatchNo, wire.m_nZero);
    return MakeMessagePacket(buffer, header, MSG_WATCHER_LEAVE, RecordBytes(wire), {}, TrailerKind::Session);
}

void CWatcherLeaveMessage::NetToHost() { NetToHostFields(m_nId, m_nWireSeat, m_nWatchNo, m_nZero); }

void CWatcherLeaveMessage::DealWithMessage(IQorbPokePlayTable& playTable) const
{
    // The leaving flag is set before CloseGame, so it already holds while the game closes.
    if (IsMe(playTable, m_nId)) {
        playTable.SetLeaving();
        return playTable.CloseGame();
    }
    TablePerson* p = playTable.FindPersonById(m_nId);
    if (!p)
        return;
    std::string line;
    // The watched player is looked up at the watcher's own desk and seat; without one the line
    // omits the name.
    if (const TablePerson* pWatched = playTable.FindPerson(p->deskno, p->seatno, 4))
        line = FormatMessageText(platform::gbk(u8"%s(%s[旁观<%s>])离开了").c_str(), p->nickname, p->username,
                                 pWatched->nickname);
    else
        line = FormatMessageText(platform::gbk(u8"%s(%s[旁观])离开了").c_str(), p->nickname, p->username);
    // The line is built before this call because it reads the names of the person being removed.
    RemoveListedPerson(playTable, *p, line, 0x8000);
}
