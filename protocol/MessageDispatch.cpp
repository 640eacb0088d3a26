/*
 * Routes a received message body by its type to the record that can read it, and lets that record
 * act on the play table. DispatchReceivedMessage tries the platform dispatcher, the chat and the
 * game dispatcher in turn; only NotTaken passes a message on, so Dropped ends the search just as
 * Handled does. Records of fixed layout are decoded before anything acts on them, while the lists
 * are attached to the body and have no Dropped result. Timers that depend on a message are set or
 * killed here, around the handlers.
 */
#include "protocol/MessageDispatch.h"

#include "protocol/CAvatarInfo.h"
#include "protocol/CAvatarListMessage_FromServer.h"
#include "protocol/CConnectRefusedMessage_FromServer.h"
#include "protocol/CDealMessage_FromServer.h"
#include "protocol/CGameStartMessage_FromServer.h"
#include "protocol/CGameStateMessage_FromServer.h"
#include "protocol/CHandScoreMessage_FromServer.h"
#include "protocol/CHandStateMessage_FromServer.h"
#include "protocol/CHeartbeatMessage.h"
#include "protocol/CLeaveAnswerMessage.h"
#include "protocol/CLeaveRefusedMessage_FromServer.h"
#include "protocol/CLeftCardsMessage_FromServer.h"
#include "protocol/CMagicActionFailedMessage_FromServer.h"
#include "protocol/CMagicActionMessage.h"
#include "protocol/CPacketBuffer.h"
#include "protocol/CPersonEnterMessage_FromServer.h"
#include "protocol/CPersonIdMessage.h"
#include "protocol/CPersonListMessage_FromServer.h"
#include "protocol/CPlayTimeMessage_FromServer.h"
#include "protocol/CRequestDealMessage.h"
#include "protocol/CSendPokeMessage_FromServer.h"
#include "protocol/CSessionStartMessage_FromServer.h"
#include "protocol/CStartFailedMessage_FromServer.h"
#include "protocol/CWatcherLeaveMessage.h"
#include "protocol/IQorbChat.h"
#include "protocol/IZarnelPlayTable.h"
#include "protocol/MessageSteps.h"
#include "protocol/MessageTypes.h"
#include "protocol/PlayTableTimers.h"
#include "protocol/DecodeRecord.h"

namespace {

// The table type is a parameter because the platform's records act on IQorbPokePlayTable and the
// game's on IZarnelPlayTable. A record that fails to decode returns before DealWithMessage, so a
// short body changes nothing on the table.
template <class T, class PlayTable>
MessageResult Deal(PlayTable& playTable, std::span<const uint8_t> body, const char* what)
{
    T record;
    if (!DecodeRecord(body, record, what))
        return MessageResult::Dropped;
    record.DealWithMessage(playTable);
    return MessageResult::Handled;
}

// The records with a part of variable length decode themselves.
template <class T>
MessageResult DealWithDecoded(IZarnelPlayTable& playTable, std::span<const uint8_t> body)
{
    // T::Decode is the one check before the handler runs, so it has to return false for a body
    // that is too short for its variable part.
    T record;
    if (!record.Decode(body))
        return MessageResult::Dropped;
    record.DealWithMessage(playTable);
    return MessageResult::Handled;
}

template <class T>
MessageResult DealWithList(IQorbPokePlayTable& playTable, std::span<const uint8_t> body)
{
    // The lists end the waiting for the game's start.
    playTable.KillTableTimer(kTimerStartRetry);
    playTable.KillTableTimer(kTimerConnectRetry);
    // The list object lives for this call only, so DealWithMessage has to finish with it and with
    // the attached body before returning.
    T list;
    list.Attach(body);
    list.DealWithMessage(playTable);
    return MessageResult::Handled;
}

// Five message types share this record, so nType goes along to the handler to tell them apart.
MessageResult DealWithPersonId(IQorbPokePlayTable& playTable, uint16_t nType, std::span<const uint8_t> body)
{
    CPersonIdMessage record;
    if (!DecodeRecord(body, record, "CPersonIdMessage"))
        return MessageResult::Dropped;
    // Only a 3002 about the local person with status 4 or 6 starts the retry timer; the same
    // status for somebody else, or without a local person, leaves it alone. The test comes before
    // the handler, so it sees the local person as they were before this message was applied.
    const int16_t nStatus = record.m_nValue2;
    if (nType == MSG_PERSON_STATUS && IsMe(playTable, record.m_nId) && (nStatus == 4 || nStatus == 6))
        playTable.SetTableTimer(kTimerStartRetry, kStartRetryElapse);
    record.DealWithMessage(nType, playTable);
    return MessageResult::Handled;
}

MessageResult DealWithStartFailed(IQorbPokePlayTable& playTable, std::span<const uint8_t> body)
{
    // Refused before decoding, so a stopped game keeps its timers as they are. DispatchGameMessage
    // has no case for 3003, so the message stays NotTaken unless the chat takes it.
    if (playTable.IsStopped())
        return MessageResult::NotTaken;
    CStartFailedMessage_FromServer record;
    if (!DecodeRecord(body, record, "CStartFailedMessage_FromServer"))
        return MessageResult::Dropped;
    // Timers change only once the record is decoded; a short body leaves them all running.
    playTable.KillTableTimer(kTimerStartRetry);
    playTable.KillTableTimer(kTimerConnectRetry);
    // Killing and setting the watchdog again gives it the full 45000 from now, however much of the
    // old interval had passed.
    playTable.KillTableTimer(kTimerReceiveWatchdog);
    playTable.SetTableTimer(kTimerReceiveWatchdog, kReceiveWatchdogElapse);
    record.DealWithMessage(playTable);
    return MessageResult::Handled;
}

MessageResult DealWithSessionStart(IQorbPokePlayTable& playTable, std::span<const uint8_t> body)
{
    // The handler runs first, so what it stores is in place before the heartbeat is built. A
    // dropped record returns early and starts neither heartbeat nor watchdog.
    const MessageResult result = Deal<CSessionStartMessage_FromServer>(playTable, body, "CSessionStartMessage_FromServer");
    if (result != MessageResult::Handled)
        return result;
    // The session is open: answer at once with a heartbeat and keep the line watched.
    CPacketBuffer buffer;
    PacketHeader header;
    // A heartbeat has no body, so the frame size is the whole packet: 32 + 17 = 49 bytes. They sit
    // in a local buffer that ends with this function.
    playTable.SendPacket(CHeartbeatMessage::MakePacket(buffer, header).GetData(), kPacketFrameSize);
    playTable.SetTableTimer(kTimerReceiveWatchdog, kReceiveWatchdogElapse);
    playTable.StartHeartbeat();
    return result;
}

// The decode only decides between Handled and Dropped; nothing on the play table changes.
MessageResult DealWithAvatarItem(std::span<const uint8_t> body)
{
    CAvatarInfo info;
    return DecodeRecord(body, info, "CAvatarInfo") ? MessageResult::Handled : MessageResult::Dropped;
}

// The list families: variant k of 31x6 and 31x7 carries the layout of the table below.
MessageResult DealWithListFamilies(IQorbPokePlayTable& playTable, uint16_t nType, std::span<const uint8_t> body)
{
    enum Layout { L256, L264, L228, L236, L228B };
    // Indexed by variant and shared by person lists and entering persons: type 3256 is 150 above
    // 3106, so k is 3 and the layout L264, and 3257 is L264 in the other family. Raising
    // kListVariants needs a matching entry here, or the new one would silently be L256.
    static constexpr Layout kLayouts[kListVariants] = {L256, L256, L256, L264, L228, L236, L228B, L256, L256};

    // The four families start at 3106, 3107, 3110 and 3111 and repeat every 50, so a type fits at
    // most one of them and the order of these tests does not matter.
    if (int k = ListVariant(nType, MSG_PERSON_LIST); k >= 0) {
        // Each Layout has a case that returns. A new enumerator without one would run on through
        // the later tests and end as NotTaken.
        switch (kLayouts[k]) {
        case L256: return DealWithList<CPersonList256Message_FromServer>(playTable, body);
        case L264: return DealWithList<CPersonList264Message_FromServer>(playTable, body);
        case L228: return DealWithList<CPersonList228Message_FromServer>(playTable, body);
        case L236: return DealWithList<CPersonList236Message_FromServer>(playTable, body);
        case L228B: return DealWithList<CPersonList228BMessage_FromServer>(playTable, body);
        }
    }
    if (int k = ListVariant(nType, MSG_PERSON_ENTER); k >= 0) {
        const char* what = "CPersonEnterMessage_FromServer";
        switch (kLayouts[k]) {
        case L256: return Deal<CPersonEnter256Message_FromServer>(playTable, body, what);
        case L264: return Deal<CPersonEnter264Message_FromServer>(playTable, body, what);
        case L228: return Deal<CPersonEnter228Message_FromServer>(playTable, body, what);
        case L236: return Deal<CPersonEnter236Message_FromServer>(playTable, body, what);
        case L228B: return Deal<CPersonEnter228BMessage_FromServer>(playTable, body, what);
        }
    }
    // Avatar lists have one layout for all nine variants, so only membership in the family counts,
    // not k.
    if (ListVariant(nType, MSG_AVATAR_LIST) >= 0)
        return DealWithList<CAvatarListMessage_FromServer>(playTable, body);
    if (ListVariant(nType, MSG_AVATAR_ITEM) >= 0)
        return DealWithAvatarItem(body);
    return MessageResult::NotTaken;
}

} // namespace

MessageResult DispatchPlatformMessage(IQorbPokePlayTable& playTable, uint16_t nType, std::span<const uint8_t> body)
{
    switch (nType) {
    // Nothing to read or do, but it must count as Handled so that the receive path asks for the
    // next header.
    case MSG_HEARTBEAT:
        return MessageResult::Handled;
    case MSG_PERSON_STATUS:
    case MSG_PERSON_OFFLINE:
    case MSG_PLAYER_LEAVE:
    case MSG_LEAVE_REQUEST:
    case MSG_REFEREE_LEAVE:
        return DealWithPersonId(playTable, nType, body);
    case MSG_WATCHER_LEAVE:
        return Deal<CWatcherLeaveMessage>(playTable, body, "CWatcherLeaveMessage");
    case MSG_START_FAILED:
        return DealWithStartFailed(playTable, body);
    case MSG_LEAVE_ANSWER:
        return Deal<CLeaveAnswerMessage>(playTable, body, "CLeaveAnswerMessage");
    case MSG_LEAVE_REFUSED:
        return Deal<CLeaveRefusedMessage_FromServer>(playTable, body, "CLeaveRefusedMessage_FromServer");
    case MSG_CONNECT_REFUSED:
        return Deal<CConnectRefusedMessage_FromServer>(playTable, body, "CConnectRefusedMessage_FromServer");
    case MSG_SESSION_START:
        return DealWithSessionStart(playTable, body);
    case MSG_MAGIC_ACTION:
        return Deal<CMagicActionMessage>(playTable, body, "CMagicActionMessage");
    case MSG_MAGIC_ACTION_FAILED:
        return Deal<CMagicActionFailedMessage_FromServer>(playTable, body, "CMagicActionFailedMessage_FromServer");
    case MSG_PLAYTIME_WARNING:
        return Deal<CPlayTimeMessage_FromServer>(playTable, body, "CPlayTimeMessage_FromServer");
    case MSG_REFEREE_LIST:
        return DealWithList<CRefereeListMessage_FromServer>(playTable, body);
    case MSG_REFEREE_ENTER:
        return Deal<CRefereeEnterMessage_FromServer>(playTable, body, "CRefereeEnterMessage_FromServer");
    }
    return DealWithListFamilies(playTable, nType, body);
}

MessageResult DispatchGameMessage(IZarnelPlayTable& playTable, uint16_t nType, std::span<const uint8_t> body)
{
    // A stopped game ignores the hand's messages; the states after a reconnect still count.
    const bool bHandMessage = nType >= MSG_GAME_START && nType <= MSG_HAND_SCORE;
    // The range 601 to 623 includes the left cards (616). With the game stopped, 616 is NotTaken,
    // while 631 and 632 lie above the range and are still dealt with.
    if (bHandMessage && playTable.IsStopped())
        return MessageResult::NotTaken;
    switch (nType) {
    case MSG_GAME_START:
        return Deal<CGameStartMessage_FromServer>(playTable, body, "CGameStartMessage_FromServer");
    case MSG_REQUEST_DEAL:
        return Deal<CRequestDealMessage>(playTable, body, "CRequestDealMessage");
    case MSG_DEAL_CARDS:
        return Deal<CDealMessage_FromServer>(playTable, body, "CDealMessage_FromServer");
    case MSG_SEND_POKE_NOTIFY:
        return Deal<CSendPokeMessage_FromServer>(playTable, body, "CSendPokeMessage_FromServer");
    case MSG_HAND_SCORE:
        return Deal<CHandScoreMessage_FromServer>(playTable, body, "CHandScoreMessage_FromServer");
    case MSG_LEFT_CARDS:
        return DealWithDecoded<CLeftCardsMessage_FromServer>(playTable, body);
    case MSG_GAME_STATE: {
        const MessageResult result =
            Deal<CGameStateMessage_FromServer>(playTable, body, "CGameStateMessage_FromServer");
        // Killed only after the state was applied: a dropped record leaves the start retry timer
        // running.
        if (result == MessageResult::Handled)
            playTable.KillTableTimer(kTimerStartRetry);
        return result;
    }
    case MSG_HAND_STATE: {
        const MessageResult result = DealWithDecoded<CHandStateMessage_FromServer>(playTable, body);
        if (result == MessageResult::Handled)
            playTable.KillTableTimer(kTimerStartRetry);
        return result;
    }
    }
    return MessageResult::NotTaken;
}

MessageResult DispatchReceivedMessage(IZarnelPlayTable& playTable, IQorbChat& chat, uint16_t nType,
                                      std::span<const uint8_t> body)
{
    // A platform message with a short body returns Dropped here and is not offered to the chat or
    // the game.
    if (const MessageResult result = DispatchPlatformMessage(playTable, nType, body); result != MessageResult::NotTaken)
        return result;
    // The chat gets the length as the header counts it, with the trailer: a body of 20 bytes is
    // passed as 37, next to the body span itself.
    if (chat.OnGameMessage(nType, uint32_t(body.size()) + kPacketTrailerSize, body))
        return MessageResult::Handled;
    return DispatchGameMessage(playTable, nType, body);
}
