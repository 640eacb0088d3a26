/*
 * Runs the connection side of one play table: connecting, entering the desk, heartbeats,
 * reconnecting, leaving and chat. The owner window carries the timers, and HandleCommonTimer turns
 * them into heartbeats or new attempts. ReconnectStep and DropAndReconnect count attempts in
 * m_nReconnectCount until StoreSessionValues clears it; past kMaxReconnects the game ends.
 * m_bLeaving marks a game that is over, and ReconnectStep then connects no more. The persons
 * belong to theApp, while seat count, style and player flag are globals shared with the game
 * manager.
 */
#include "core/CQorbPokePlayTableImp.h"

#include "common/ChatLineFormat.h"
#include "core/CPlayTableDialogs.h"
#include "core/CQorbPokeGameManager.h"
#include "core/CTaveloApp.h"
#include "core/DetachedComponents.h"
#include "platform/com/BSTR.h"
#include "platform/com/CComError.h"
#include "platform/sys/Diagnostics.h"
#include "platform/sys/Text.h"
#include "protocol/CPacketBuffer.h"
#include "protocol/CEnterDeskMessage_ToServer.h"
#include "protocol/CHeartbeatMessage.h"
#include "protocol/CPersonIdMessage.h"
#include "protocol/CQorbChatMessage_InDesk.h"
#include "protocol/CSessionStartMessage_FromServer.h"
#include "protocol/CWatcherLeaveMessage.h"
#include "protocol/MessagePacket.h"
#include "protocol/MessageText.h"
#include "protocol/MessageTypes.h"
#include "protocol/PacketCounters.h"
#include "protocol/SeatEncoding.h"

#include <vector>

CQorbPokePlayTableImp::CQorbPokePlayTableImp() : m_pDialogs(std::make_unique<CPlayTableDialogs>())
{
    // The packet counters live outside this class, so a new play table has to start them afresh.
    ResetPacketCounters();
}

CQorbPokePlayTableImp::~CQorbPokePlayTableImp()
{
    DestroyTableWindow();
    m_pCommArithmetic.Release();
    m_pCommTable.Release();
    m_pDialogs->CloseWaitNotice();
    m_pSocket.Release();
}

void CQorbPokePlayTableImp::Init()
{
    LoadBitmaps();
}

BOOL CQorbPokePlayTableImp::Create(CWnd* pOwner, CWnd* /*pSecond*/)
{
    m_pOwner = pOwner;
    // A review needs no server and shows no wait notice. Otherwise an earlier notice is closed
    // first, and the new one is given 150 seconds.
    if (!g_bReview) {
        m_pDialogs->CloseWaitNotice();
        m_pDialogs->ShowWaitNotice(platform::gbk(u8"连接服务器，请稍候.."), 150000);
    }
    // The table control and the rules engine must both exist before the set-up calls use them; if
    // either fails, no set-up is done.
    if (!CreateTableControl(pOwner))
        return FALSE;
    if (!CreateRulesEngine(pOwner))
        return FALSE;
    SetupTableControl();
    SetupRulesEngine();
    return TRUE;
}

void CQorbPokePlayTableImp::Move(int x, int y, int cx, int cy)
{
    if (m_pTableWnd && m_pTableWnd->GetSafeHwnd())
        m_pTableWnd->SetWindowPos(nullptr, x, y, cx, cy, SWP_NOZORDER);
}

void CQorbPokePlayTableImp::DestroyTableWindow()
{
    if (m_pTableWnd)
        m_pTableWnd->DestroyWindow();
    // With the pointer cleared, a second call or a later Move does nothing.
    m_pTableWnd = nullptr;
}

void CQorbPokePlayTableImp::SetBoardParts(VRoomImp* pShowBoard, VRoomImp* pSecondBoard)
{
    m_pShowBoard = pShowBoard;
    m_pSecondBoard = pSecondBoard;
}

void CQorbPokePlayTableImp::SetupRulesEngine()
{
    ComCall(m_pCommArithmetic, &ICommArithmetic::SetSubType, theApp.m_nSubType);
}

void CQorbPokePlayTableImp::SetDialogColours(uint32_t c1, uint32_t c2, uint32_t text, uint32_t c4, uint32_t c5,
                                             uintptr_t brush)
{
    // The colours are kept as well as passed on, because SetDialogs may bring in another dialogs
    // object later, which then gets the same ones.
    m_nDialogColour1 = c1;
    m_nDialogColour2 = c2;
    m_nDialogTextColour = text;
    m_nDialogColour4 = c4;
    m_nDialogColour5 = c5;
    m_hDialogBrush = brush;
    m_pDialogs->SetColours({c1, c2, text, c4, c5, brush});
}

void CQorbPokePlayTableImp::SetDialogs(std::unique_ptr<IPlayTableDialogs> pDialogs)
{
    // Takes ownership and destroys the former dialogs object. The new one must not be null, since
    // it is used at once and elsewhere without a test.
    m_pDialogs = std::move(pDialogs);
    m_pDialogs->SetColours({m_nDialogColour1, m_nDialogColour2, m_nDialogTextColour, m_nDialogColour4, m_nDialogColour5,
                            m_hDialogBrush});
}

void CQorbPokePlayTableImp::ShowMessageDialog(CWnd* pOwner, std::string_view text, bool bCloseMain)
{
    m_pDialogs->ShowMessageDialog(pOwner, text, bCloseMain);
}

// The socket control ---------------------------------------------------------------------

void CQorbPokePlayTableImp::CloseSocket()
{
    if (m_pSocket)
        ComCall(m_pSocket, &IGameSocket::Close);
}

void CQorbPokePlayTableImp::SendPacket(const uint8_t* pData, uint32_t nBytes)
{
    if (!m_pSocket) {
        platform::Diag("play table: no socket control, %u bytes not sent", nBytes);
        return;
    }
    int16_t nSent = 0;
    // The length travels as a signed 16-bit value, so nBytes must not exceed 32767.
    ComCall(m_pSocket, &IGameSocket::SendData, pData, static_cast<int16_t>(nBytes), int16_t(0), &nSent);
}

void CQorbPokePlayTableImp::RequestData(int32_t nCount)
{
    if (!m_pSocket)
        return;
    VARIANT_BOOL bAccepted = VARIANT_FALSE;
    ComCall(m_pSocket, &IGameSocket::RequestData, nCount, &bAccepted);
}

void CQorbPokePlayTableImp::ConnectServer(const ConnectSettings& settings)
{
    if (!m_pSocket) {
        platform::Diag("play table: no socket control to connect with");
        return;
    }
    // Closes any earlier connection first, so the same path serves the first connect and each
    // reconnect.
    ComCall(m_pSocket, &IGameSocket::Close);
    auto call = [this](auto method, auto... args) { ComCall(m_pSocket, method, args...); };
    // Owns one BSTR until the scope ends. It must not be copied, as both copies would free the
    // same string.
    struct Text {
        BSTR p;
        explicit Text(const std::string& s) : p(SysAllocString(std::string_view(s))) {}
        ~Text() { SysFreeString(p); }
    };
    Text proxy(settings.m_strProxyIp), user(settings.m_strProxyUser), password(settings.m_strProxyPassword), empty("");
    if (settings.m_bUseProxy) {
        // Ports travel as signed 16-bit values: the low 16 bits are the port.
        const int32_t port = uint16_t(settings.m_nProxyPort);
        // The first argument follows type and password: type 0 gives 1; type 1 gives 3 with a
        // password and 2 without, then with empty texts; another type gives 4, through
        // SetProxyAuth with a password and SetProxy without.
        if (settings.m_nSockType == 0)
            call(&IGameSocket::SetProxy, int16_t(1), proxy.p, port);
        else if (settings.m_nSockType == 1 && settings.m_bProxyPassword)
            call(&IGameSocket::SetProxyAuth, int16_t(3), proxy.p, port, user.p, password.p);
        else if (settings.m_nSockType == 1)
            call(&IGameSocket::SetProxyAuth, int16_t(2), proxy.p, port, empty.p, empty.p);
        else if (settings.m_bProxyPassword)
            call(&IGameSocket::SetProxyAuth, int16_t(4), proxy.p, port, user.p, password.p);
        else
            call(&IGameSocket::SetProxy, int16_t(4), proxy.p, port);
    }
    Text server(settings.m_strServerIp);
    VARIANT_BOOL bStarted = VARIANT_FALSE;
    // The port is read as unsigned 16 bits: a stored -25536 becomes 65536 - 25536 = 40000.
    call(&IGameSocket::Connect, server.p, int32_t(uint16_t(settings.m_nServerPort)), &bStarted);
}

void CQorbPokePlayTableImp::OnSocketConnect(CWnd* /*pOwner*/, int16_t nResult)
{
    // Result 1 is a made connection and 0 a failed one; other values change nothing.
    if (nResult == 1) {
        if (m_pSocket)
            ComCall(m_pSocket, &IGameSocket::SetTimeOut, int32_t(60000));
        // The count of failed attempts stands until the session is established: a server
        // that accepts and then fails is a failed attempt too.
        m_bExpectHeader = 1;
        SendEnterDesk();
        // The size asked for goes with the flag set above: the next data is one packet header.
        RequestData(int32_t(sizeof(PacketHeader)));
        SetTableTimer(ID_TIMER_CONNECT_RETRY, kConnectRetryMs);
        // A server that stays silent or closes before its first byte is noticed here.
        SetTableTimer(ID_TIMER_RECV_WATCHDOG, kRecvWatchdogMs);
    } else if (nResult == 0) {
        m_pDialogs->ShowTimedNotice(platform::gbk(u8"游戏服务器连接失败"), 2000);
        // Without data no watchdog runs yet: a failed first connect would otherwise wait
        // the 16 hours of the connect retry. The watchdog retries and counts instead.
        if (!m_bLeaving)
            SetTableTimer(ID_TIMER_RECV_WATCHDOG, kRecvWatchdogMs);
    }
}

void CQorbPokePlayTableImp::SendEnterDesk()
{
    const SetupStore& setup = theApp;
    const TablePerson* pMe = setup.m_pMe;
    // Without a local person there is no desk or seat to name, so nothing is sent; the caller
    // still starts its read and its timers.
    if (!pMe) {
        platform::Diag("play table: no local person, the desk is not entered");
        return;
    }
    const SeatContext context = WireContext();
    CEnterDeskMessage_ToServer message;
    message.m_nId = pMe->id;
    // Desk and seat are encoded with one and the same context, so both follow the same seat count
    // and style.
    message.m_nWireDesk = EncodeWireDesk(context, pMe->deskno, pMe->seatno);
    message.m_nWireSeat = EncodeWireSeat(context, pMe->deskno, pMe->seatno);
    message.m_nWatchNo = pMe->watchno;
    message.m_nServiceType = setup.m_nServiceType;
    message.m_nGameType = setup.m_nGameType;
    message.m_nSubType = setup.m_nSubType;
    CPacketBuffer buffer;
    PacketHeader header;
    // Sent in the pre-session form, because the session values arrive later, through
    // StoreSessionValues. The length is the message plus its frame.
    SendPacket(message.MakePreSessionPacket(buffer, header), message.GetSize() + kPacketFrameSize);
}

void CQorbPokePlayTableImp::SendHeartbeat()
{
    CPacketBuffer buffer;
    PacketHeader header;
    // A heartbeat has no content of its own, so its length is the frame alone.
    SendPacket(CHeartbeatMessage::MakePacket(buffer, header), kPacketFrameSize);
}

// Timers ---------------------------------------------------------------------------------

void CQorbPokePlayTableImp::SetTableTimer(UINT_PTR nId, UINT nMs)
{
    // The owner is set in Create; before that no timer starts.
    if (m_pOwner)
        m_pOwner->SetTimer(nId, nMs);
}

void CQorbPokePlayTableImp::KillTableTimer(UINT_PTR nId)
{
    if (m_pOwner)
        m_pOwner->KillTimer(nId);
}

void CQorbPokePlayTableImp::StartHeartbeat()
{
    // Restarts the full period. The leave messages call this too, which moves the next heartbeat
    // to one period after them.
    KillTableTimer(ID_TIMER_HEARTBEAT);
    SetTableTimer(ID_TIMER_HEARTBEAT, kHeartbeatMs);
}

BOOL CQorbPokePlayTableImp::HandleCommonTimer(CWnd* /*pOwner*/, UINT_PTR nId)
{
    switch (nId) {
    case ID_TIMER_HEARTBEAT:
        SendHeartbeat();
        StartHeartbeat();
        return TRUE;
    case ID_TIMER_RECV_WATCHDOG:
        // Nothing has arrived in time, so the line counts as dead and heartbeats on it stop. The
        // watchdog itself is left running here; ReconnectStep kills it when the game is over or
        // the attempts are used up.
        KillTableTimer(ID_TIMER_HEARTBEAT);
        ReconnectStep(nId);
        return TRUE;
    case ID_TIMER_CONNECT_RETRY:
    case ID_TIMER_START_RETRY:
        ReconnectStep(nId);
        // Tested again because ReconnectStep may just have ended the game, and a timer set now
        // would outlive it.
        if (!m_bLeaving)
            SetTableTimer(nId, nId == ID_TIMER_CONNECT_RETRY ? kConnectRetryMs : kStartRetryMs);
        return TRUE;
    case ID_TIMER_LEAVE_LOCK:
        KillTableTimer(ID_TIMER_LEAVE_LOCK);
        // The lock that SendLeaveRequest set is over, so CanRequestLeave may say TRUE again.
        m_bLeaveRequestFree = 1;
        return TRUE;
    case ID_TIMER_RECONNECT_DELAY:
        // Killed before connecting, so one delay leads to one attempt.
        KillTableTimer(ID_TIMER_RECONNECT_DELAY);
        Connect();
        return TRUE;
    default:
        return FALSE;
    }
}

void CQorbPokePlayTableImp::ReconnectStep(UINT_PTR nFiredTimer)
{
    // A game that has ended connects no more, whichever timer is still left.
    if (m_bLeaving) {
        KillTableTimer(nFiredTimer);
        return;
    }
    ++m_nReconnectCount;
    m_bReconnecting = 1;
    // The count was raised just before, so attempts 1 to kMaxReconnects still connect and the one
    // after them ends the game.
    if (m_nReconnectCount > kMaxReconnects) {
        m_nReconnectCount = 0;
        KillTableTimer(nFiredTimer);
        EndGameOnConnectFailure();
        return;
    }
    Connect();
}

void CQorbPokePlayTableImp::EndGameOnConnectFailure()
{
    // Set before the dialog opens: a retry timer that fires while it is shown then finds the game
    // over and is killed in ReconnectStep.
    m_bLeaving = 1;
    ShowMessageDialog(m_pOwner, platform::gbk(u8"不能连接服务器，游戏结束"), true);
}

// Receive path ---------------------------------------------------------------------------

BOOL CQorbPokePlayTableImp::CheckIncomingSequence(const PacketHeader& header)
{
    // A packet numbered 0 passes unchecked and leaves the stored number alone.
    if (header.m_nSequence == 0)
        return TRUE;
    // Numbers must rise but may skip: after 7, a 9 is accepted and stored, and an 8 or a second 9
    // then drops the line.
    if (header.m_nSequence > m_nRecvSequence) {
        m_nRecvSequence = header.m_nSequence;
        return TRUE;
    }
    platform::Diag("receive: sequence %u not above %u", header.m_nSequence, m_nRecvSequence);
    // The play table may be gone when this returns, so no member is used after it; the caller must
    // stop at FALSE in the same way.
    DropAndReconnect();
    return FALSE;
}

void CQorbPokePlayTableImp::DropAndReconnect()
{
    CloseSocket();
    KillTableTimer(ID_TIMER_HEARTBEAT);
    ++m_nReconnectCount;
    m_bReconnecting = 1;
    // The notice is modal and runs inside the socket's data event: while it waits, the
    // window (and this play table with it) may go. So all is done before it, nothing of the
    // play table is touched after it, and its own OK ends the game.
    if (m_nReconnectCount > kMaxReconnects) {
        m_nReconnectCount = 0;
        m_bLeaving = 1;
        m_pDialogs->ShowMessage(nullptr, platform::gbk(u8"不能连接服务器，游戏结束"), true);
        return;
    }
    // The delay doubles with each attempt: one kReconnectDelayMs for the first, two for the
    // second, four for the third. The timer is set before the notice, so it does not depend on the
    // user's answer.
    SetTableTimer(ID_TIMER_RECONNECT_DELAY, kReconnectDelayMs << (m_nReconnectCount - 1));
    m_pDialogs->ShowMessage(nullptr, platform::gbk(u8"网络故障,重连服务器"), false);
}

void CQorbPokePlayTableImp::StoreSessionValues(const CSessionStartMessage_FromServer& message)
{
    g_nSessionKey = message.m_nSessionValue;
    g_nSendSequence = message.m_nSendSequence;
    // The base for CheckIncomingSequence: with 100 stored here, the next numbered packet must
    // carry at least 101.
    m_nRecvSequence = message.m_nRecvSequence;
    // The line stands again: failed attempts count from nothing, and leaving is asked
    // again from here on.
    m_nReconnectCount = 0;
    m_bReconnecting = 0;
}

void CQorbPokePlayTableImp::SendPacket(const CPacketBuffer& packet, uint32_t nBytes)
{
    // A packet without data is dropped here, so the senders need no test of their own.
    if (packet.GetData())
        SendPacket(packet.GetData(), nBytes);
}

// Persons and seats ------------------------------------------------------------------------

SeatContext CQorbPokePlayTableImp::WireContext()
{
    SeatContext context;
    // Read from the globals on each call, so an encoding follows the settings of that moment.
    context.nSeatNum = g_nSeatNum;
    context.bDoubleStyle = g_bDoubleStyle != 0;
    return context;
}

TablePerson* CQorbPokePlayTableImp::FindPerson(int16_t nDesk, int16_t nSeat, int16_t nStatus)
{
    return theApp.FindPerson(nDesk, nSeat, nStatus);
}

TablePerson* CQorbPokePlayTableImp::FindPersonBySeat(int16_t nSeat, int16_t nStatus)
{
    return theApp.FindPersonBySeat(nSeat, nStatus);
}

TablePerson& CQorbPokePlayTableImp::AppendPerson(std::unique_ptr<TablePerson> pPerson)
{
    // The list owns the person through a pointer, so the returned reference stays good when the
    // list grows and moves its elements.
    theApp.m_persons.push_back(std::move(pPerson));
    return *theApp.m_persons.back();
}

void CQorbPokePlayTableImp::RetirePerson(TablePerson& person)
{
    auto& persons = theApp.m_persons;
    for (auto it = persons.begin(); it != persons.end(); ++it) {
        if (it->get() != &person)
            continue;
        // The object is kept in the retired list, not destroyed, so plain pointers to it that are
        // still held stay valid. The emptied entry is then erased, and the return follows at once
        // because the iterator is no longer usable. A person who is not listed changes nothing.
        m_vecRetiredPersons.push_back(std::move(*it));
        persons.erase(it);
        return;
    }
}

int16_t CQorbPokePlayTableImp::GetSeatNum()
{
    return g_nSeatNum;
}

bool CQorbPokePlayTableImp::IsPlayer()
{
    return g_bIsPlayer != 0;
}

void CQorbPokePlayTableImp::SetPlayer(bool bPlayer)
{
    g_bIsPlayer = bPlayer ? 1 : 0;
}

int16_t CQorbPokePlayTableImp::DecodeWireSeat(int16_t nDesk, int16_t nWireSeat)
{
    return ::DecodeWireSeat(WireContext(), nDesk, nWireSeat);
}

IQorbPersonList& CQorbPokePlayTableImp::GetPersonListImp()
{
    // A play table outside a game manager has no person list: its changes go nowhere.
    static CDetachedPersonList s_detached;
    return m_pPersonListImp ? *m_pPersonListImp : static_cast<IQorbPersonList&>(s_detached);
}

// Game over and leaving --------------------------------------------------------------------

void CQorbPokePlayTableImp::OnGameOver(int16_t nReason)
{
    m_pDialogs->CloseWaitNotice();
    // Reason 0 ends the game with a message and reason 2 only sets the stop flag; another reason
    // just closes the wait notice.
    if (nReason == 0) {
        m_bLeaving = 1;
        ShowMessageDialog(m_pOwner, platform::gbk(u8"由于网络故障,游戏结束"), true);
    } else if (nReason == 2) {
        m_bStop = 1;
    }
}

void CQorbPokePlayTableImp::OnPersonOffline(uint32_t nId)
{
    const TablePerson* pPerson = FindPersonById(nId);
    // During the deal, and for an id that is not listed, neither sound nor chat line is given.
    if (m_bDealing || !pPerson)
        return;
    PlaySound("IDW_OFFLINE");
    ChatLineFormat format;
    format.m_nColor = 255;
    ShowChatLine(format, FormatMessageText(platform::gbk(u8"%s(%s)已经断线，请等待重连").c_str(), pPerson->nickname,
                                           pPerson->username));
}

void CQorbPokePlayTableImp::OnPersonLeft(uint32_t nId, int16_t nReason)
{
    // Indexed by the reason. Texts 0 to 5 have places for two names, and entry 7 is empty and
    // falls back to kOther.
    static const char8_t* const kPlayerLeft[] = {
        u8"%s(%s)正常退出游戏", u8"%s(%s)强行退出游戏", u8"%s(%s)断线，游戏结束", u8"经大家许可，%s(%s)退出游戏",
        u8"%s(%s)金币值太低,游戏结束", u8"%s(%s)关数低于该桌子的关数", u8"Lanmo管理员结束游戏", nullptr,
        u8"打完了该轮比赛局数，游戏结束", u8"裁判员结束该桌游戏，游戏结束", u8"不在比赛时间，游戏结束"};
    const char8_t* const kOther = u8"其他原因，游戏结束";
    const auto reasonText = [&](bool bNamed) -> const char8_t* {
        // Without a person, reasons below 8 use the general text, as most of those texts need
        // names. Reason 3 then gives kOther, while 9 gives its own text.
        if (nReason < 0 || nReason > 10 || !kPlayerLeft[nReason] || (!bNamed && nReason < 8))
            return kOther;
        return kPlayerLeft[nReason];
    };
    TablePerson* pPerson = FindPersonById(nId);
    std::string text;
    // Status 4 is a person who plays, and the game cannot go on without one: it ends for everyone
    // at the table, watchers included.
    if (pPerson && pPerson->status == 4) {
        text = FormatMessageText(platform::gbk(reasonText(true)).c_str(), pPerson->username, pPerson->nickname);
        m_bLeaving = 1;
        CloseSocket();
        // With the socket closed no data comes any more; a watchdog left running would take that
        // for a lost line while the message is open.
        KillTableTimer(ID_TIMER_RECV_WATCHDOG);
        KillTableTimer(ID_TIMER_HEARTBEAT);
        ShowMessageDialog(m_pOwner, text, true);
        return;
    }
    if (pPerson && pPerson == GetMe()) {
        // My own leaving as a watcher: the exit rules then close without asking.
        m_bLeaving = 1;
        CloseGame();
        return;
    }
    if (pPerson) {
        ChatLineFormat format;
        format.m_nColor = 0x8000;
        ShowChatLine(format, FormatMessageText(platform::gbk(u8"%s(%s)离开了").c_str(), pPerson->nickname,
                                               pPerson->username));
        // The person list drops its entry first, while the person is still among theApp's persons;
        // RetirePerson then moves the object out of them.
        GetPersonListImp().RemovePerson(pPerson);
        RetirePerson(*pPerson);
        return;
    }
    m_bLeaving = 1;
    CloseSocket();
    // For an unlisted person an id above 0 is shown and the reason is not: id 42 with reason 9
    // names 42. With id 0 the reason's text is used.
    text = nId > 0 ? FormatMessageText(platform::gbk(u8"用户强退，游戏结束,玩家id=%u").c_str(), nId)
                   : platform::gbk(reasonText(false));
    ShowMessageDialog(m_pOwner, text, true);
}

void CQorbPokePlayTableImp::OnLeaveRequest(uint32_t nId)
{
    // The server's echo of my own request asks nothing.
    const TablePerson* pMe = GetMe();
    if (pMe && pMe->id == nId && IsPlayer())
        return;
    AskLeaveConsent(nId, 0);
}

void CQorbPokePlayTableImp::AskLeaveConsent(uint32_t nId, int16_t /*nAnswer*/)
{
    const TablePerson* pRequester = FindPersonById(nId);
    if (!pRequester) {
        platform::Diag("play table: leave request of %u, who is not listed", nId);
        return;
    }
    m_pDialogs->AskLeaveConsent(*this, nId, FormatMessageText(platform::gbk(u8"%s(%s)要退出,你同意吗?").c_str(),
                                                              pRequester->nickname, pRequester->username));
}

void CQorbPokePlayTableImp::SendMyPersonId(uint16_t nType, int16_t nValue, TrailerKind kind)
{
    // Needs a local person, since the pointer is used untested; SendLeaveBeforeStart, SendLeave
    // and SendLeaveRequest each check GetMe first.
    const TablePerson* pMe = GetMe();
    CPersonIdMessage message;
    message.m_nId = pMe->id;
    message.m_nValue1 = EncodeWireSeat(WireContext(), pMe->deskno, pMe->seatno);
    message.m_nValue2 = nValue;
    CPacketBuffer buffer;
    PacketHeader header;
    // The trailer must suit the state of the line: the pre-session form for leaving before the
    // start, the session form for the other two callers.
    SendPacket(kind == TrailerKind::PreSession ? message.MakePreSessionPacket(buffer, header, nType)
                                               : message.MakePacket(buffer, header, nType),
               message.GetSize() + kPacketFrameSize);
}

void CQorbPokePlayTableImp::SendLeaveBeforeStart()
{
    if (!IsPlayer() || !GetMe())
        return;
    SendMyPersonId(MSG_LEAVE_BEFORE_START, 0, TrailerKind::PreSession);
}

void CQorbPokePlayTableImp::SendLeave(int16_t nForce)
{
    const TablePerson* pMe = GetMe();
    if (!pMe)
        return;
    StartHeartbeat();
    if (IsPlayer()) {
        // Any nonzero nForce is sent as 1.
        SendMyPersonId(MSG_PLAYER_LEAVE, nForce ? 1 : 0, TrailerKind::Session);
        return;
    }
    // A watcher leaves with a message of its own, which carries the watch number and no force
    // value.
    CWatcherLeaveMessage message;
    message.m_nId = pMe->id;
    message.m_nWireSeat = EncodeWireSeat(WireContext(), pMe->deskno, pMe->seatno);
    message.m_nWatchNo = pMe->watchno;
    CPacketBuffer buffer;
    PacketHeader header;
    SendPacket(message.MakePacket(buffer, header), message.GetSize() + kPacketFrameSize);
}

void CQorbPokePlayTableImp::SendLeaveRequest()
{
    if (!GetMe())
        return;
    if (!IsPlayer()) {
        SendLeave(0);
        return;
    }
    // The count rises even when nothing is sent. CanRequestLeave compares with "less than", so it
    // already says FALSE once kMaxLeaveRequests requests have gone out.
    if (++m_nLeaveRequests > kMaxLeaveRequests) {
        platform::Diag("play table: leave request %d of this game not sent", m_nLeaveRequests);
        return;
    }
    StartHeartbeat();
    SendMyPersonId(MSG_LEAVE_REQUEST, 1, TrailerKind::Session);
    SetTableTimer(ID_TIMER_LEAVE_LOCK, kLeaveLockMs);
    // Blocks CanRequestLeave until the lock timer set above fires; this method itself tests the
    // count and not the flag.
    m_bLeaveRequestFree = 0;
}

BOOL CQorbPokePlayTableImp::CanRequestLeave() const
{
    return m_bLeaveRequestFree && m_nLeaveRequests < kMaxLeaveRequests ? TRUE : FALSE;
}

void CQorbPokePlayTableImp::ShowCloseDialog(CWnd* pOwner)
{
    m_pDialogs->ShowCloseDialog(pOwner, GetImagePath());
}

void CQorbPokePlayTableImp::StartDeal(int16_t nStop)
{
    // Stopping only clears the flag and makes no call to the table control. While the flag is set,
    // OnPersonOffline stays quiet.
    if (nStop) {
        m_bDealing = 0;
        return;
    }
    ComCall(m_pCommTable, &ICommTable::StartDeal);
    m_bDealing = 1;
}

// Chat lines, sounds and notices ------------------------------------------------------------

void CQorbPokePlayTableImp::SendChatLine(const ChatLineFormat& format, int32_t /*nFlag*/, const std::string& text)
{
    const TablePerson* pMe = GetMe();
    // A person barred from chatting gets a sound and a four-second notice, and the text is not
    // sent.
    if (pMe && pMe->IsChatForbidden()) {
        PlaySound("IDW_FAIL");
        m_pDialogs->ShowTimedNotice(platform::gbk(u8"对不起，这段时间你被剥夺聊天的权利"), 4000);
        return;
    }
    if (!pMe)
        return;
    const SeatContext context = WireContext();
    CQorbChatMessage_InDesk message;
    // Init comes first, because the format and the sender's fields are then written over its
    // values.
    message.m_head.Init();
    message.m_head.CopyFrom(format);
    message.m_head.m_nSenderId = int32_t(pMe->id);
    message.m_head.m_nWireSeat = EncodeWireSeat(context, pMe->deskno, pMe->seatno);
    message.m_head.m_nWatchNo = pMe->watchno;
    message.SetText(text);
    CPacketBuffer buffer;
    PacketHeader header;
    SendPacket(message.MakePacket(buffer, header), message.GetSize() + kPacketFrameSize);
}

void CQorbPokePlayTableImp::ShowChatLine(const ChatLineFormat& format, const std::string& text)
{
    // CQorbCommGameManager hands over the chat after Create, so a line shown earlier goes to the
    // diagnostics.
    if (!m_pChatImp) {
        platform::Diag("chat line without a chat: %s", text.c_str());
        return;
    }
    m_pChatImp->ShowChatLine(format, text);
}

void CQorbPokePlayTableImp::PlaySound(const char* name)
{
    // Callers need no test of the sound switch; when it is off, the call does nothing.
    if (m_bSoundOn)
        theApp.PlayWaveResource(name);
}
