#pragma once
// The generic card-table controller (CQorbPokePlayTableImp) as the platform's message
// records and the list messages act on it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "protocol/IPlayTableDialogs.h"
#include "platform/ui/Message.h"

struct CSessionStartMessage_FromServer;
class IAction_Manager;
class IAvact_Manager;
class IQorbPersonList;
struct ChatLineFormat;
struct SystemLineRecord;
struct TablePerson;

class IQorbPokePlayTable {
public:
    // Persons: the set-up store's list (m_persons), which owns its records.
    virtual TablePerson* FindPersonById(uint32_t id) = 0;
    virtual TablePerson* FindPerson(int16_t nDesk, int16_t nSeat, int16_t nStatus) = 0;
    virtual TablePerson* GetMe() = 0;
    virtual int16_t GetMySeat() = 0;
    virtual TablePerson& AppendPerson(std::unique_ptr<TablePerson> pPerson) = 0;
    // Takes the person out of the list into the retired records, kept until the end of the
    // run, and clears every pointer to it that the catalogues hold.
    virtual void RetirePerson(TablePerson& person) = 0;
    // The number of head icons of the person-list skin element.
    virtual int16_t GetHeadIconCount() = 0;
    virtual void ShowPersonAtLocation(int16_t nLoc) = 0;

    // Seats: g_nSeatNum, g_bIsPlayer and the conversions with the play table's context.
    virtual int16_t GetSeatNum() = 0;
    virtual bool IsPlayer() = 0;
    virtual void SetPlayer(bool bPlayer) = 0;
    virtual int16_t DecodeWireSeat(int16_t nDesk, int16_t nWireSeat) = 0;
    virtual int16_t GetLocFromSeatNo(int16_t nSeat) = 0;

    // Flags: m_bStop, m_bLeaving, m_bReconnecting.
    virtual bool IsStopped() const = 0;
    virtual void SetLeaving() = 0;
    virtual void ClearReconnecting() = 0;

    virtual void OnGameOver(int16_t nReason) = 0;
    virtual void OnPersonOffline(uint32_t id) = 0;
    virtual void OnPersonLeft(uint32_t id, int16_t nReason) = 0;
    virtual void OnLeaveRequest(uint32_t id) = 0;
    virtual void OnLeaveAnswer(uint32_t id, int16_t nAnswer) = 0;
    virtual void SendLeave(int16_t nForce) = 0;
    virtual void CloseGame() = 0;

    // Connection: the socket control's SendData, Close and the play table's Connect.
    virtual void StoreSessionValues(const CSessionStartMessage_FromServer& message) = 0;
    virtual void EndGameOnConnectFailure() = 0;
    // The whole packet: header, body and trailer.
    virtual void SendPacket(const uint8_t* pData, uint32_t nBytes) = 0;
    virtual void CloseSocket() = 0;
    virtual void Connect() = 0;
    virtual void StartHeartbeat() = 0;
    // Window timers of the owner window.
    virtual void SetTableTimer(UINT_PTR nId, UINT nMs) = 0;
    virtual void KillTableTimer(UINT_PTR nId) = 0;

    virtual void SendChatLine(const ChatLineFormat& format, int32_t nFlag, const std::string& text) = 0;
    virtual void ShowChatLine(const ChatLineFormat& format, const std::string& text) = 0;
    virtual void ShowSystemMessage(const SystemLineRecord& record) = 0;
    virtual void PlaySound(const char* name) = 0;

    // The play table's message dialog, for the failures and the game over.
    virtual void ShowMessageDialog(CWnd* pOwner, std::string_view text, bool bCloseMain) = 0;
    virtual CWnd* GetOwner() const = 0;
    virtual IPlayTableDialogs& Dialogs() = 0;
    virtual IQorbPersonList& GetPersonListImp() = 0;
    virtual IAvact_Manager& GetAvactManager() = 0;
    virtual IAction_Manager& GetActionManager() = 0;

protected:
    ~IQorbPokePlayTable() = default;
};
