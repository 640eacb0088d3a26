#pragma once
// The play table's notices in their plain form, for a play table outside the game window:
// the message dialog is the platform's message box, the timed and wait notices are
// diagnostic lines, a leave request is not asked (which counts as a refusal) and there is
// no exit dialog.

#include "protocol/IPlayTableDialogs.h"

class CPlayTableDialogs final : public IPlayTableDialogs {
public:
    void SetColours(const DialogColours&) override {}
    void ShowWaitNotice(std::string_view text, uint32_t nTimeOutMs) override;
    void CloseWaitNotice() override;
    bool IsWaitNoticeShown() const override { return m_bWaitShown; }
    void ShowTimedNotice(std::string_view text, uint32_t nTimeOutMs) override;
    void ShowMessage(CWnd* pOwner, std::string_view text, bool bCloseMain) override;
    void ShowMessageDialog(CWnd* pOwner, std::string_view text, bool bCloseMain) override;
    void AskLeaveConsent(IQorbPokePlayTable& playTable, uint32_t nRequesterId, std::string_view text) override;
    void ShowCloseDialog(CWnd* pOwner, std::string_view imageFolder) override;
    void ShowMessageBox(std::string_view text) override;
    // Without the shell there is no exit dialog: a diagnostic line.

private:
    bool m_bWaitShown = false;
};
