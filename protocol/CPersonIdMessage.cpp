/*
 * Sends and receives the small record of an id and two values. Outgoing packets are built from a
 * converted copy and differ only in their trailer. Incoming records go through NetToHost and then
 * DealWithMessage, which passes them to the play table or to one of the two private handlers.
 */
#include "protocol/CPersonIdMessage.h"

#include "common/ChatLineFormat.h"
#include "protocol/TablePerson.h"
#include "platform/sys/Text.h"
#include "protocol/ByteOrder.h"
#include "protocol/IQorbPokePlayTable.h"
#include "protocol/MessagePacket.h"
#include "protocol/MessageSteps.h"
#include "protocol/MessageText.h"
#include "protocol/MessageTypes.h"
#include "protocol/PlayTableTimers.h"

CPacketBuffer& CPersonIdMessage::MakePacket(CPacketBuffer& buffer, PacketHeader& header, uint16_t nType) const
{
    // Converting a copy keeps this object in host order, so it can be sent again.
    CPersonIdMessage wire = *this;
    HostToNetFields(wire.m_nId, wire.m_nValue1, wire.m_nValue2);
    return MakeMessagePacket(buffer, header, nType, RecordBytes(wire), {}, TrailerKind::Session);
}

CPacketBuffer& CPersonIdMessage::MakePreSessionPacket(CPacketBuffer& buffer, PacketHeader& header,
                                                      uint16_t nType) const
{
    CPersonIdMessage wire = *this;
    HostToNetFields(wire.m_nId, wire.m_nValue1, wire.m_nValue2);
    return MakeMessagePacket(buffer, header, nType, RecordBytes(wire), {}, TrailerKind::PreSession);
}

void CPersonIdMessage::NetToHost() { NetToHostFields(m_nId, m_nValue1, m_nValue2); }

void CPersonIdMessage::DealWithMessage(uint16_t nType, IQorbPokePlayTable& playTable) const
{
    // A type without a case is ignored. The same two values mean different things by type, so each
    // case passes on just what its message uses.
    switch (nType) {
    case MSG_PERSON_STATUS:
        return DealWithPersonStatus(playTable);
    case MSG_PERSON_OFFLINE:
        return playTable.OnPersonOffline(m_nId);
    case MSG_PLAYER_LEAVE:
        return playTable.OnPersonLeft(m_nId, m_nValue2);
    case MSG_LEAVE_REQUEST:
        return playTable.OnLeaveRequest(m_nId);
    case MSG_REFEREE_LEAVE:
        return DealWithRefereeLeave(playTable);
    }
}

void CPersonIdMessage::DealWithPersonStatus(IQorbPokePlayTable& playTable) const
{
    const int16_t nKind = m_nValue1;
    const int16_t nStatus = m_nValue2;
    // These kinds end the game at once; the status is not looked at.
    if (nKind == 1 || nKind == 2)
        return playTable.OnGameOver(0);

    const bool bMe = IsMe(playTable, m_nId);
    if (nStatus >= 3 && nStatus <= 6)
        playTable.Dialogs().CloseWaitNotice();
    // Status 5, for example, has closed the wait notice above, stops the retry timer here and gets
    // no chat line below. Status 2 for oneself ends the game with code 2 and clears the
    // reconnecting state; for another person it plays a sound.
    if (nStatus == 1 || nStatus == 3 || nStatus == 5) {
        playTable.KillTableTimer(kTimerConnectRetry);
    } else if (nStatus == 2 && bMe) {
        playTable.OnGameOver(2);
        playTable.ClearReconnecting();
    } else if (nStatus == 2) {
        playTable.PlaySound("IDW_ONLINE");
        playTable.Dialogs().CloseWaitNotice();
    }
    if (const TablePerson* p = playTable.FindPersonById(m_nId); p && nStatus != 3 && nStatus != 5)
        playTable.ShowChatLine(ChatLineFormat(), FormatMessageText(platform::gbk(u8"%s(%s)进入牌桌").c_str(),
                                                                   p->nickname, p->username));
    // For oneself, any status other than 1 or 2 clears the player state.
    if (bMe)
        playTable.SetPlayer(nStatus == 1 || nStatus == 2);
}

void CPersonIdMessage::DealWithRefereeLeave(IQorbPokePlayTable& playTable) const
{
    // One's own id closes the whole game, with the leaving state set beforehand, and the person is
    // not removed from the list.
    if (IsMe(playTable, m_nId)) {
        playTable.SetLeaving();
        return playTable.CloseGame();
    }
    if (TablePerson* p = playTable.FindPersonById(m_nId))
        RemoveListedPerson(playTable, *p, platform::gbk(u8"裁判离开了"), 0x80);
}
