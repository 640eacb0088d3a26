#pragma once
// What the table window's event routing calls: the play table's operations, the chat's and
// the person list's, and the magic-action receiver. One narrow seam, so the routing is
// tested against a recording target and runs against the game manager's components.

#include "common/CActionItem.h"
#include "common/ChatLineFormat.h"
#include "common/card.h"
#include "platform/ui/CWnd.h"
#include "protocol/TablePerson.h"

#include <cstdint>
#include <span>
#include <string_view>

class ITableWndTarget {
public:
    virtual ~ITableWndTarget() = default;

    // The socket control.
    virtual void OnSocketData(CWnd* pOwner, std::span<const uint8_t> data) = 0;
    virtual void OnSocketConnect(CWnd* pOwner, int16_t nResult) = 0;
    // The card-table control.
    virtual void CheckAndSendCards(int16_t nCount, const card* pCards) = 0;
    virtual void OnTimeOut(int16_t nLoc) = 0;
    virtual void RequestDeal() = 0;
    virtual void SendPass() = 0;
    virtual void ShowNextTrick() = 0;
    virtual void SaveReview() = 0;
    virtual void ReviewStepBack() = 0;
    virtual void ReviewStepForward() = 0;
    virtual void OnPause(int16_t nFlag1, int16_t nFlag2) = 0;
    virtual void StartAutoReview() = 0;
    virtual void PlayFlash(int16_t nSendLoc, int16_t nRecvLoc, CActionItem* pItem) = 0;
    // The rules engine.
    virtual void OnStartNewHand(int16_t nFirstLoc) = 0;
    virtual void OnExitOneHand() = 0;
    virtual void OnStartNewTrick(int16_t nLoc) = 0;
    virtual void LightSend(int16_t nFlag) = 0;
    virtual void LightGuoPai(int16_t nFlag) = 0;
    virtual void PlaySound(const char* name) = 0;
    // The person list and the magic actions.
    virtual void OnPersonMenu(TablePerson* pPerson) = 0;
    virtual void SetSelectedPerson(const TablePerson* pPerson) = 0;
    virtual void ShowActionPicker(CWnd* pOwner) = 0;
    // The chat.
    virtual void SetChatTarget(std::string_view nickname) = 0;
    virtual void OnChatEvent2() = 0;
    virtual void OnChatEvent3() = 0;
    virtual void SendPhrase(const ChatLineFormat& format, int32_t nSecond, std::string_view key) = 0;
    virtual void ExportChatLog() = 0;
    // A chat line: barred persons are refused, the rest sent as 3021 once the game has
    // started (with the heartbeat restarted), as 3009 before.
    virtual bool IsChatForbidden() = 0;
    virtual bool IsGameStarted() = 0;
    virtual void StartHeartbeat() = 0;
    virtual void SendChat(const ChatLineFormat& format, int32_t nSecond, std::string_view text) = 0;
    virtual void SendChatOnStart(const ChatLineFormat& format, int32_t nSecond, std::string_view text) = 0;
    virtual void ShowTimedNotice(std::string_view text, uint32_t nTimeOutMs) = 0;
};
