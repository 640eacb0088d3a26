/*
 * Connects the table window to the room: the window calls the ITableWndTarget interface and this
 * adapter picks the component behind the manager, so the window need not know which one does the
 * work. It keeps no state of its own besides the reference to the manager.
 */
#pragma once
// The table window's routing target over the game manager's room components. Operations
// that the components do not offer yet end in one diagnostic line naming them.

#include "shell/components/CGameManager.h"
#include "shell/frame/ITableWndTarget.h"

class CGameManagerTarget final : public ITableWndTarget {
public:
    // The manager is borrowed, not owned, and must outlive this object.
    explicit CGameManagerTarget(CGameManager& manager) : m_manager(manager) {}

    void OnSocketData(CWnd* pOwner, std::span<const uint8_t> data) override;
    void OnSocketConnect(CWnd* pOwner, int16_t nResult) override;
    void CheckAndSendCards(int16_t nCount, const card* pCards) override;
    void OnTimeOut(int16_t nLoc) override;
    void RequestDeal() override;
    void SendPass() override;
    void ShowNextTrick() override;
    void SaveReview() override;
    void ReviewStepBack() override;
    void ReviewStepForward() override;
    // Both flags are ignored; the call only logs, as OnExitOneHand does.
    void OnPause(int16_t nFlag1, int16_t nFlag2) override;
    void StartAutoReview() override;
    // Dropped with a diagnostic line when the play table has no card-table control.
    void PlayFlash(int16_t nSendLoc, int16_t nRecvLoc, CActionItem* pItem) override;
    void OnStartNewHand(int16_t nFirstLoc) override;
    void OnExitOneHand() override;
    void OnStartNewTrick(int16_t nLoc) override;
    void LightSend(int16_t nFlag) override;
    void LightGuoPai(int16_t nFlag) override;
    void PlaySound(const char* name) override;
    void OnPersonMenu(TablePerson* pPerson) override;
    void SetSelectedPerson(const TablePerson* pPerson) override;
    void ShowActionPicker(CWnd* pOwner) override;
    void SetChatTarget(std::string_view nickname) override;
    void OnChatEvent2() override;
    void OnChatEvent3() override;
    void SendPhrase(const ChatLineFormat& format, int32_t nSecond, std::string_view key) override;
    void ExportChatLog() override;
    // False also when the play table has no own person yet.
    bool IsChatForbidden() override;
    bool IsGameStarted() override;
    void StartHeartbeat() override;
    void SendChat(const ChatLineFormat& format, int32_t nSecond, std::string_view text) override;
    void SendChatOnStart(const ChatLineFormat& format, int32_t nSecond, std::string_view text) override;
    void ShowTimedNotice(std::string_view text, uint32_t nTimeOutMs) override;

private:
    // Static because it needs no component, only the operation's name.
    static void NotOffered(const char* what);

    // Components are fetched through this at each call and never cached.
    CGameManager& m_manager;
};
