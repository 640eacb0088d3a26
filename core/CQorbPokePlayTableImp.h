#pragma once
// The platform's generic card-table controller: the room component that owns the
// connection to the game server, the hosted card-table control and rules engine, the
// receive path's state and the play table's timers on the owner window; the platform's
// message records act on it.

#include "common/ICommArithmetic.h"
#include "common/ICommTable.h"
#include "protocol/IQorbChat.h"
#include "protocol/IQorbPersonList.h"
#include "protocol/IPlayTableDialogs.h"
#include "core/ConnectSettings.h"
#include "protocol/TablePerson.h"
#include "core/VRoomImp.h"
#include "platform/com/CComPtr.h"
#include "platform/controls/IGameSocket.h"
#include "protocol/IQorbPokePlayTable.h"
#include "protocol/MessagePacket.h"
#include "protocol/PacketHeader.h"
#include "protocol/PlayTableTimers.h"
#include "protocol/SeatEncoding.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CQorbPokePlayTableImp : public VRoomImp, public virtual IQorbPokePlayTable {
public:
    // Window timers of the owner window; their expiry reaches OnTimer. The message handlers
    // set and kill some of them too, under their names in PlayTableTimers.h.
    static constexpr UINT_PTR ID_TIMER_HEARTBEAT = kTimerHeartbeat;
    static constexpr UINT_PTR ID_TIMER_START_RETRY = kTimerStartRetry;
    static constexpr UINT_PTR ID_TIMER_CONNECT_RETRY = kTimerConnectRetry;
    static constexpr UINT_PTR ID_TIMER_RECV_WATCHDOG = kTimerReceiveWatchdog;
    static constexpr UINT_PTR ID_TIMER_RECONNECT_DELAY = 206;
    static constexpr UINT_PTR ID_TIMER_REVIEW_STEP = 210;
    static constexpr UINT_PTR ID_TIMER_LEAVE_LOCK = 212;
    static constexpr UINT_PTR ID_TIMER_PENDING_TRICK = kTimerPendingTrick;
    static constexpr UINT kHeartbeatMs = 30000;
    static constexpr UINT kStartRetryMs = kStartRetryElapse;
    // About 16 hours, as the server's protocol has it; not a minute.
    static constexpr UINT kConnectRetryMs = 57606648;
    static constexpr UINT kRecvWatchdogMs = kReceiveWatchdogElapse;
    static constexpr UINT kLeaveLockMs = 45000;
    // The wait before the first reconnect after a broken line; it doubles with every further
    // failed attempt, so a server that accepts and then sends garbage is not hammered.
    static constexpr UINT kReconnectDelayMs = 1000;
    // The most bytes a header may announce after it; a longer one is a broken line.
    static constexpr uint32_t kMaxRecvLength = 64 * 1024;
    // Failed attempts without an established session (3010) before the game ends.
    static constexpr int16_t kMaxReconnects = 3;
    // Leave requests a player may send in one game.
    static constexpr int16_t kMaxLeaveRequests = 2;

    CQorbPokePlayTableImp();
    ~CQorbPokePlayTableImp() override;

    void Init() override;
    void UpdateSettings() override {}
    BOOL Create(CWnd* pOwner, CWnd* pSecond) override;
    void Move(int x, int y, int cx, int cy) override;

    virtual void OnSocketData(CWnd* pOwner, std::span<const uint8_t> data) = 0;
    virtual void OnTimer(CWnd* pOwner, UINT_PTR nId) = 0;
    virtual BOOL HandleCommonTimer(CWnd* pOwner, UINT_PTR nId);
    virtual BOOL CreateTableControl(CWnd* pParent) = 0;
    virtual BOOL CreateRulesEngine(CWnd* pParent) = 0;
    virtual std::string GetImagePath() = 0;
    virtual void SetBoardParts(VRoomImp* pShowBoard, VRoomImp* pSecondBoard);
    virtual void SetupTableControl() = 0;
    virtual void SetupRulesEngine();
    virtual void LoadBitmaps() = 0;

    void SetPersonListImp(IQorbPersonList* pPersonList) { m_pPersonListImp = pPersonList; }
    void SetChatImp(IQorbChat* pChat) { m_pChatImp = pChat; }
    // The game manager's own reference to the socket control; null leaves the table unconnected.
    void SetSocket(IGameSocket* pSocket) { m_pSocket = CComPtr<IGameSocket>(pSocket); }
    void SetDialogColours(uint32_t c1, uint32_t c2, uint32_t text, uint32_t c4, uint32_t c5, uintptr_t brush);
    // The shell's skinned dialogs in place of the plain ones.
    void SetDialogs(std::unique_ptr<IPlayTableDialogs> pDialogs);
    IPlayTableDialogs& Dialogs() override { return *m_pDialogs; }
    void ShowMessageDialog(CWnd* pOwner, std::string_view text, bool bCloseMain) override;
    CWnd* GetOwner() const override { return m_pOwner; }
    // The card-table control's window; null before the control is made.
    CWnd* GetTableWnd() const { return m_pTableWnd; }
    void SetSoundOn(int bSoundOn) { m_bSoundOn = bSoundOn; }

    // The socket control's ConnectResult, handed on by the table window.
    void OnSocketConnect(CWnd* pOwner, int16_t nResult);

    int16_t GetReconnectCount() const { return m_nReconnectCount; }
    uint32_t GetRecvSequence() const { return m_nRecvSequence; }
    // The flags that the exit rules read.
    bool IsLeaving() const { return m_bLeaving; }
    bool IsGameStarted() const { return m_bGameStarted != 0; }
    bool IsReconnecting() const { return m_bReconnecting; }
    bool IsDealing() const { return m_bDealing != 0; }

    // IQorbPokePlayTable: persons and seats.
    TablePerson* FindPerson(int16_t nDesk, int16_t nSeat, int16_t nStatus) override;
    TablePerson* FindPersonBySeat(int16_t nSeat, int16_t nStatus);
    TablePerson& AppendPerson(std::unique_ptr<TablePerson> pPerson) override;
    void RetirePerson(TablePerson& person) override;
    int16_t GetHeadIconCount() override { return 0; }
    int16_t GetSeatNum() override;
    bool IsPlayer() override;
    void SetPlayer(bool bPlayer) override;
    int16_t DecodeWireSeat(int16_t nDesk, int16_t nWireSeat) override;

    // IQorbPokePlayTable: flags, leaving and the connection.
    bool IsStopped() const override { return m_bStop != 0; }
    void SetLeaving() override { m_bLeaving = 1; }
    void ClearReconnecting() override { m_bReconnecting = 0; }
    void OnGameOver(int16_t nReason) override;
    void OnPersonOffline(uint32_t nId) override;
    void OnPersonLeft(uint32_t nId, int16_t nReason) override;
    void OnLeaveRequest(uint32_t nId) override;
    void OnLeaveAnswer(uint32_t /*nId*/, int16_t /*nAnswer*/) override {}
    void SendLeave(int16_t nForce) override;
    // Before the game has started, players only; the server has no session for it yet.
    void SendLeaveBeforeStart();
    // A player asks the others to let him go: twice a game at most, 45 seconds apart. A
    // watcher simply leaves.
    void SendLeaveRequest();
    BOOL CanRequestLeave() const;
    // The question about another person's leave request; nAnswer is not read.
    void AskLeaveConsent(uint32_t nId, int16_t nAnswer);
    // The exit dialog, made once, over the owner.
    void ShowCloseDialog(CWnd* pOwner);
    // Non-zero nStop ends the dealing; zero shows the table's start button and deals.
    void StartDeal(int16_t nStop);
    bool IsSoundOn() const { return m_bSoundOn != 0; }
    // The notice colours (two) and the text colour of the play table's questions.
    COLORREF GetDialogColour1() const { return m_nDialogColour1; }
    COLORREF GetDialogColour2() const { return m_nDialogColour2; }
    COLORREF GetDialogTextColour() const { return m_nDialogTextColour; }
    void StoreSessionValues(const CSessionStartMessage_FromServer& message) override;
    void EndGameOnConnectFailure() override;
    void SendPacket(const uint8_t* pData, uint32_t nBytes) override;
    // A built packet of nBytes: body + 49.
    void SendPacket(const CPacketBuffer& packet, uint32_t nBytes);
    void CloseSocket() override;
    void StartHeartbeat() override;
    void SetTableTimer(UINT_PTR nId, UINT nMs) override;
    void KillTableTimer(UINT_PTR nId) override;

    // IQorbPokePlayTable: chat lines, sounds, notices and the components.
    void SendChatLine(const ChatLineFormat& format, int32_t nFlag, const std::string& text) override;
    void ShowChatLine(const ChatLineFormat& format, const std::string& text) override;
    void PlaySound(const char* name) override;
    IQorbPersonList& GetPersonListImp() override;

protected:
    // The seat count and desk style that the wire's desk and seat numbers depend on.
    static SeatContext WireContext();
    void ConnectServer(const ConnectSettings& settings);
    // FALSE when the header names a replayed sequence number: the connection is then gone.
    BOOL CheckIncomingSequence(const PacketHeader& header);
    // A broken line's way out: close, count, then reconnect after the back-off or end the game.
    void DropAndReconnect();
    void ReconnectStep(UINT_PTR nFiredTimer);
    void SendHeartbeat();
    void SendEnterDesk();
    void RequestData(int32_t nCount);
    // My id and wire seat with the value (3005, 3026, 3031); there must be a local person.
    void SendMyPersonId(uint16_t nType, int16_t nValue, TrailerKind kind);
    void DestroyTableWindow();

    CWnd* m_pOwner = nullptr;
    CComPtr<IGameSocket> m_pSocket;
    // The card-table control's window: the control owns it, so it is destroyed while the
    // control is still held.
    CWnd* m_pTableWnd = nullptr;
    CComPtr<ICommTable> m_pCommTable;
    CComPtr<ICommArithmetic> m_pCommArithmetic;
    VRoomImp* m_pShowBoard = nullptr;
    VRoomImp* m_pSecondBoard = nullptr;
    IQorbPersonList* m_pPersonListImp = nullptr;
    IQorbChat* m_pChatImp = nullptr;
    // Persons who left the table: out of the list, kept until the end of the run.
    std::vector<std::unique_ptr<TablePerson>> m_vecRetiredPersons;
    int16_t m_nReconnectCount = 0;
    int16_t m_nLeaveRequests = 0;
    int m_bStop = 0;
    int m_bGameStarted = 0;
    int m_bHandRunning = 0;
    int m_bDealing = 0;
    int m_bLeaving = 0;
    int m_bReconnecting = 0;
    int m_bSoundOn = 1;
    int m_bExpectHeader = 1;
    int m_bLeaveRequestFree = 1;
    std::unique_ptr<IPlayTableDialogs> m_pDialogs;
    uint32_t m_nRecvSequence = 0;
    uint32_t m_nDialogColour1 = 0xFFFFFF;
    uint32_t m_nDialogColour2 = 0xFCBF82;
    uint32_t m_nDialogTextColour = 0;
    uint32_t m_nDialogColour4 = 0xFFFFFF;
    uint32_t m_nDialogColour5 = 0;
    uintptr_t m_hDialogBrush = 0;
};
