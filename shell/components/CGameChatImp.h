#pragma once
// The game's chat component: the platform's chat control made in the table window as
// IDC_CHAT, and the framework's questions answered from the application's persons.

#include "shell/components/CQorbChatImp.h"

class CGameChatImp : public CQorbChatImp {
public:
    BOOL CreateControl(CWnd* pParent) override;
    CChatShowElements& GetShowElements() override;
    void OnChatEvent3() override {}
    void OnChatEvent2() override {}
    TablePerson* GetMe() override;
    TablePerson* FindPlayer(int16_t nDesk, int16_t nSeat, int16_t nStatus) override;
    BOOL IsChatEnabled() override { return TRUE; }
    // This game filters nobody.
    std::vector<uint32_t> GetFilterIdList() override { return {}; }
};
