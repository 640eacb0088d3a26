#pragma once
// The question with which the player answers another player's request to leave the table:
// agree, refuse or let it time out (a refusal); a question sends the answer to the game
// server as the leave answer.

#include "shell/dialogs/CTimerDialog.h"

#include <cstdint>

class IQorbPokePlayTable;

class CExitTimerDialog : public CTimerDialog {
public:
    // With bNoticeOnly the box sends nothing.
    CExitTimerDialog(IQorbPokePlayTable* pPlayTable, BOOL bNoticeOnly, uint32_t nRequesterId, CWnd* parent);

protected:
    void OnOK() override;
    void OnCancel() override;
    // A time-out is a refusal.
    void OnTimeOut() override { OnCancel(); }

private:
    // 0 agrees, 1 refuses.
    void SendAnswer(int16_t nAnswer);

    IQorbPokePlayTable* m_pPlayTable = nullptr;
    BOOL m_bNoticeOnly = FALSE;
    uint32_t m_nRequesterId = 0;
};
