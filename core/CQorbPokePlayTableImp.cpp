#include "core/CQorbPokePlayTableImp.h"

#include "core/CPlayTableDialogs.h"
#include "core/CQorbPokeGameManager.h"
#include "core/CTaveloApp.h"
#include "platform/com/BSTR.h"
#include "platform/com/CComError.h"
#include "platform/sys/Diagnostics.h"
#include "platform/sys/Text.h"
#include "protocol/ByteOrder.h"
#include "protocol/CBodyReader.h"
#include "protocol/CPacketBuffer.h"
#include "protocol/CPersonInfo228.h"
#include "protocol/CPersonInfo228B.h"
#include "protocol/CPersonInfo236.h"
#include "protocol/CPersonInfo256.h"
#include "protocol/CPersonInfo264.h"
#include "protocol/PacketCounters.h"
#include "protocol/SeatEncoding.h"

#include <vector>

namespace {

constexpr uint16_t MSG_ENTER_DESK = 3001;
constexpr uint16_t MSG_PERSON_STATUS = 3002;
constexpr uint16_t MSG_START_FAILED = 3003;
constexpr uint16_t MSG_CONNECT_REFUSED = 3004;
constexpr uint16_t MSG_SESSION_START = 3010;
constexpr uint16_t MSG_HEARTBEAT = 3011;
constexpr uint16_t MSG_PERSON_OFFLINE = 3016;
constexpr uint16_t MSG_PLAYER_LEAVE = 3026;
constexpr uint16_t MSG_WATCHER_LEAVE = 3027;
constexpr uint16_t MSG_LEAVE_REQUEST = 3031;
constexpr uint16_t MSG_LEAVE_ANSWER = 3032;
constexpr uint16_t MSG_LEAVE_REFUSED = 3033;
constexpr uint16_t MSG_MAGIC_ACTION = 3040;
constexpr uint16_t MSG_MAGIC_ACTION_FAILED = 3041;
constexpr uint16_t MSG_PLAYTIME_WARNING = 3045;
constexpr uint16_t MSG_REFEREE_LIST = 3806;
constexpr uint16_t MSG_REFEREE_ENTER = 3817;
constexpr uint16_t MSG_REFEREE_LEAVE = 3821;
// The four list families: type = base + 50 k for the variants k = 0 to 8.
constexpr uint16_t MSG_PERSON_LIST = 3106;
constexpr uint16_t MSG_PERSON_ENTER = 3107;
constexpr uint16_t MSG_AVATAR_LIST = 3110;
constexpr uint16_t MSG_AVATAR_ITEM = 3111;

constexpr size_t kEnterDeskBody = 16;
constexpr size_t kSessionStartBody = 28;

// The list family (base) the type belongs to, or 0.
uint16_t ListFamily(uint16_t nType)
{
    for (uint16_t base : {MSG_PERSON_LIST, MSG_PERSON_ENTER, MSG_AVATAR_LIST, MSG_AVATAR_ITEM}) {
        if (nType >= base && nType <= base + 8 * 50 && (nType - base) % 50 == 0)
            return base;
    }
    return 0;
}

// One person entry of a list: converted, then matched to a listed person by id or added.
template <class Info>
void ApplyPersonEntry(std::span<const uint8_t> entry, void (TablePerson::*fill)(const Info*))
{
    Info info;
    CBodyReader reader(entry, "person list");
    if (!reader.ReadRecord(info))
        return;
    info.NetToHost();
    SetupStore& setup = theApp;
    for (const auto& pPerson : setup.m_persons) {
        if (pPerson->id == info.id) {
            (pPerson.get()->*fill)(&info);
            return;
        }
    }
    auto pPerson = std::make_unique<TablePerson>();
    (pPerson.get()->*fill)(&info);
    const int16_t nMyDesk = setup.m_pMe ? setup.m_pMe->deskno : int16_t(-1);
    SeatContext context;
    context.nSeatNum = g_nSeatNum;
    context.bDoubleStyle = g_bDoubleStyle != 0;
    pPerson->deskno = nMyDesk;
    pPerson->seatno = DecodeWireSeat(context, nMyDesk, info.seatno);
    setup.m_persons.push_back(std::move(pPerson));
}

template <class Info>
void ApplyPersonEntries(std::span<const uint8_t> body, void (TablePerson::*fill)(const Info*))
{
    for (size_t n = 0; n + sizeof(Info) <= body.size(); n += sizeof(Info))
        ApplyPersonEntry(body.subspan(n, sizeof(Info)), fill);
}

// Message 3002 about the local person, whose new status is 4 or 6: the start is awaited.
bool IsMyStartWait(std::span<const uint8_t> body)
{
    CBodyReader reader(body, "person status");
    uint32_t nId = 0;
    int16_t nKind = 0, nStatus = 0;
    if (!reader.Read(nId) || !reader.Read(nKind) || !reader.Read(nStatus))
        return false;
    const TablePerson* pMe = theApp.m_pMe;
    return pMe && pMe->id == nId && (nStatus == 4 || nStatus == 6);
}

} // namespace

void CQorbPokePlayTableImp::ApplyPersonList(int16_t nVariant, std::span<const uint8_t> body)
{
    // A body past 32767 bytes counts as negative on the server's side: no entries.
    if (body.size() > 32767)
        return;
    switch (nVariant) {
    case 3:
        ApplyPersonEntries(body, &TablePerson::FromPersonInfo264);
        break;
    case 4:
        ApplyPersonEntries(body, &TablePerson::FromPersonInfo228);
        break;
    case 5:
        ApplyPersonEntries(body, &TablePerson::FromPersonInfo236);
        break;
    case 6:
        ApplyPersonEntries(body, &TablePerson::FromPersonInfo228B);
        break;
    default:
        ApplyPersonEntries(body, &TablePerson::FromPersonInfo256);
        break;
    }
}

CQorbPokePlayTableImp::CQorbPokePlayTableImp() : m_pDialogs(std::make_unique<CPlayTableDialogs>())
{
    ResetPacketCounters();
}

CQorbPokePlayTableImp::~CQorbPokePlayTableImp()
{
    m_pCommArithmetic.Release();
    m_pCommTable.Release();
    m_pDialogs->CloseWaitNotice();
    m_wndTable.DestroyWindow();
    m_wndArithmetic.DestroyWindow();
    m_pSocket.Release();
}

void CQorbPokePlayTableImp::Init()
{
    LoadBitmaps();
}

BOOL CQorbPokePlayTableImp::Create(CWnd* pOwner, CWnd* /*pSecond*/)
{
    m_pOwner = pOwner;
    if (!g_bReview) {
        m_pDialogs->CloseWaitNotice();
        m_pDialogs->ShowWaitNotice(platform::gbk(u8"连接服务器，请稍候.."), 150000);
    }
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
    if (m_wndTable.GetSafeHwnd())
        m_wndTable.SetWindowPos(nullptr, x, y, cx, cy, SWP_NOZORDER);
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
    m_nDialogColour1 = c1;
    m_nDialogColour2 = c2;
    m_nDialogTextColour = text;
    m_nDialogColour4 = c4;
    m_nDialogColour5 = c5;
    m_hDialogBrush = brush;
}

void CQorbPokePlayTableImp::ShowMessageDialog(CWnd* pOwner, std::string_view text, bool bCloseMain)
{
    m_pDialogs->ShowMessage(pOwner, text, bCloseMain);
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
    ComCall(m_pSocket, &IGameSocket::Close);
    auto call = [this](auto method, auto... args) { ComCall(m_pSocket, method, args...); };
    struct Text {
        BSTR p;
        explicit Text(const std::string& s) : p(SysAllocString(std::string_view(s))) {}
        ~Text() { SysFreeString(p); }
    };
    Text proxy(settings.m_strProxyIp), user(settings.m_strProxyUser), password(settings.m_strProxyPassword), empty("");
    if (settings.m_bUseProxy) {
        // Ports travel as signed 16-bit values: the low 16 bits are the port.
        const int32_t port = uint16_t(settings.m_nProxyPort);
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
    call(&IGameSocket::Connect, server.p, int32_t(uint16_t(settings.m_nServerPort)), &bStarted);
}

void CQorbPokePlayTableImp::OnSocketConnect(CWnd* /*pOwner*/, int16_t nResult)
{
    if (nResult == 1) {
        if (m_pSocket)
            ComCall(m_pSocket, &IGameSocket::SetTimeOut, int32_t(60000));
        m_nReconnectCount = 0;
        m_bExpectHeader = 1;
        SendEnterDesk();
        RequestData(int32_t(sizeof(PacketHeader)));
        SetTableTimer(ID_TIMER_CONNECT_RETRY, kConnectRetryMs);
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
    if (!pMe) {
        platform::Diag("play table: no local person, the desk is not entered");
        return;
    }
    SeatContext context;
    context.nSeatNum = g_nSeatNum;
    context.bDoubleStyle = g_bDoubleStyle != 0;
    uint8_t body[kEnterDeskBody] = {};
    StoreNet32(body, pMe->id);
    StoreNet16(body + 4, uint16_t(EncodeWireDesk(context, pMe->deskno, pMe->seatno)));
    StoreNet16(body + 6, uint16_t(EncodeWireSeat(context, pMe->deskno, pMe->seatno)));
    StoreNet16(body + 8, uint16_t(pMe->watchno));
    StoreNet16(body + 10, uint16_t(setup.m_nServiceType));
    StoreNet16(body + 12, uint16_t(setup.m_nGameType));
    StoreNet16(body + 14, uint16_t(setup.m_nSubType));

    PacketHeader header{.m_nType = MSG_ENTER_DESK, .m_nLength = uint32_t(kEnterDeskBody + kPacketTrailerSize)};
    CPacketBuffer headerOnly;
    header.Encode(headerOnly);
    CPacketBuffer packet;
    packet.SetBodyPreSession(header, body, true);
    SendPacket(packet.GetData(), kEnterDeskBody + kPacketFrameSize);
}

void CQorbPokePlayTableImp::SendHeartbeat()
{
    PacketHeader header{.m_nType = MSG_HEARTBEAT, .m_nLength = kPacketTrailerSize};
    CPacketBuffer packet;
    header.EncodeEmpty(packet);
    SendPacket(packet.GetData(), kPacketFrameSize);
}

// Timers ---------------------------------------------------------------------------------

void CQorbPokePlayTableImp::SetTableTimer(UINT_PTR nId, UINT nMs)
{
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
        KillTableTimer(ID_TIMER_HEARTBEAT);
        ReconnectStep(nId);
        return TRUE;
    case ID_TIMER_CONNECT_RETRY:
    case ID_TIMER_START_RETRY:
        ReconnectStep(nId);
        if (!m_bLeaving)
            SetTableTimer(nId, nId == ID_TIMER_CONNECT_RETRY ? kConnectRetryMs : kStartRetryMs);
        return TRUE;
    case ID_TIMER_LEAVE_LOCK:
        KillTableTimer(ID_TIMER_LEAVE_LOCK);
        m_bLeaveRequestFree = 1;
        return TRUE;
    default:
        return FALSE;
    }
}

void CQorbPokePlayTableImp::ReconnectStep(UINT_PTR nFiredTimer)
{
    ++m_nReconnectCount;
    m_bReconnecting = 1;
    if (m_nReconnectCount > kMaxReconnects) {
        m_nReconnectCount = 0;
        m_bLeaving = 1;
        KillTableTimer(nFiredTimer);
        ShowMessageDialog(m_pOwner, platform::gbk(u8"不能连接服务器，游戏结束"), true);
        return;
    }
    Connect();
}

void CQorbPokePlayTableImp::EndGameOnConnectFailure()
{
    m_bLeaving = 1;
    ShowMessageDialog(m_pOwner, platform::gbk(u8"不能连接服务器，游戏结束"), true);
}

// Receive path ---------------------------------------------------------------------------

BOOL CQorbPokePlayTableImp::CheckIncomingSequence(const PacketHeader& header)
{
    if (header.m_nSequence == 0)
        return TRUE;
    if (header.m_nSequence > m_nRecvSequence) {
        m_nRecvSequence = header.m_nSequence;
        return TRUE;
    }
    platform::Diag("receive: sequence %u not above %u", header.m_nSequence, m_nRecvSequence);
    DropAndReconnect();
    return FALSE;
}

void CQorbPokePlayTableImp::DropAndReconnect()
{
    CloseSocket();
    KillTableTimer(ID_TIMER_HEARTBEAT);
    ++m_nReconnectCount;
    m_bReconnecting = 1;
    if (m_nReconnectCount > kMaxReconnects) {
        m_nReconnectCount = 0;
        m_bLeaving = 1;
        KillTableTimer(ID_TIMER_HEARTBEAT);
        m_pDialogs->ShowMessage(nullptr, platform::gbk(u8"不能连接服务器，游戏结束"), false);
        CloseGame();
        return;
    }
    m_pDialogs->ShowMessage(nullptr, platform::gbk(u8"网络故障,重连服务器"), false);
    Connect();
}

void CQorbPokePlayTableImp::StoreSessionValues(std::span<const uint8_t> body)
{
    CBodyReader reader(body, "session start");
    uint32_t nSession = 0, nSendSequence = 0, nRecvSequence = 0;
    if (!reader.Skip(8) || !reader.Read(nSession) || !reader.Skip(4) || !reader.Read(nSendSequence) || !reader.Skip(4) ||
        !reader.Read(nRecvSequence))
        return;
    g_nSessionKey = nSession;
    g_nSendSequence = nSendSequence;
    m_nRecvSequence = nRecvSequence;
}

BOOL CQorbPokePlayTableImp::OnMessage(uint16_t nType, uint32_t /*nLength*/, CWnd* /*pOwner*/,
                                      std::span<const uint8_t> data)
{
    const uint16_t nFamily = ListFamily(nType);
    switch (nType) {
    case MSG_HEARTBEAT:
        break;
    case MSG_START_FAILED:
        KillTableTimer(ID_TIMER_START_RETRY);
        KillTableTimer(ID_TIMER_CONNECT_RETRY);
        KillTableTimer(ID_TIMER_RECV_WATCHDOG);
        SetTableTimer(ID_TIMER_RECV_WATCHDOG, kRecvWatchdogMs);
        if (m_bStop)
            return FALSE;
        break;
    case MSG_CONNECT_REFUSED:
        EndGameOnConnectFailure();
        break;
    case MSG_SESSION_START:
        if (data.size() < kSessionStartBody) {
            platform::Diag("receive: session start of %zu bytes dropped", data.size());
            return FALSE;
        }
        StoreSessionValues(data.first(kSessionStartBody));
        // The line stands again: leaving is asked again from here on.
        m_bReconnecting = 0;
        SendHeartbeat();
        SetTableTimer(ID_TIMER_RECV_WATCHDOG, kRecvWatchdogMs);
        StartHeartbeat();
        break;
    case MSG_REFEREE_LIST:
        KillTableTimer(ID_TIMER_START_RETRY);
        KillTableTimer(ID_TIMER_CONNECT_RETRY);
        break;
    case MSG_PERSON_STATUS:
        if (IsMyStartWait(data))
            SetTableTimer(ID_TIMER_START_RETRY, kStartRetryMs);
        break;
    case MSG_LEAVE_REQUEST:
    case MSG_LEAVE_ANSWER:
    case MSG_PLAYER_LEAVE:
    case MSG_LEAVE_REFUSED:
    case MSG_WATCHER_LEAVE:
    case MSG_PERSON_OFFLINE:
    case MSG_MAGIC_ACTION:
    case MSG_MAGIC_ACTION_FAILED:
    case MSG_REFEREE_ENTER:
    case MSG_REFEREE_LEAVE:
    case MSG_PLAYTIME_WARNING:
        break;
    default:
        if (nFamily == MSG_PERSON_LIST || nFamily == MSG_AVATAR_LIST) {
            KillTableTimer(ID_TIMER_START_RETRY);
            KillTableTimer(ID_TIMER_CONNECT_RETRY);
        }
        if (nFamily == MSG_PERSON_LIST)
            ApplyPersonList(static_cast<int16_t>((nType - MSG_PERSON_LIST) / 50), data);
        else if (nFamily == 0) {
            return FALSE;
        }
        break;
    }
    RequestData(int32_t(sizeof(PacketHeader)));
    return TRUE;
}
