#pragma once
// The play table's notices as the game window shows them: the skinned timed notices, the
// leave question and the message dialog, in the play table's dialog colours and the skin's
// image folder; and the magic-action picker with its send box, which the play table keeps
// for the whole game.

#include "protocol/IPlayTableDialogs.h"
#include "shell/dialogs/CActionSelectDlg.h"
#include "shell/dialogs/CActionWordDlg.h"
#include "shell/dialogs/CExitTimerDialog.h"
#include "shell/dialogs/CGameCloseDialog.h"
#include "shell/dialogs/CMessageDialog.h"
#include "shell/dialogs/CTimerDialog.h"

#include <memory>
#include <string>

class CSkinPlayTableDialogs final : public IPlayTableDialogs {
public:
    // The exit dialog's buttons act on the play table.
    CSkinPlayTableDialogs(CZarnelPlayTableImp& playTable, std::string imageFolder)
        : m_playTable(playTable), m_strImageFolder(std::move(imageFolder))
    {
    }

    void SetColours(const DialogColours& colours) override { m_colours = colours; }
    void ShowWaitNotice(std::string_view text, uint32_t nTimeOutMs) override;
    void CloseWaitNotice() override;
    bool IsWaitNoticeShown() const override;
    void ShowTimedNotice(std::string_view text, uint32_t nTimeOutMs) override;
    void ShowMessage(CWnd* pOwner, std::string_view text, bool bCloseMain) override;
    void ShowMessageDialog(CWnd* pOwner, std::string_view text, bool bCloseMain) override;
    void AskLeaveConsent(IQorbPokePlayTable& playTable, uint32_t nRequesterId, std::string_view text) override;
    void ShowCloseDialog(CWnd* pOwner, std::string_view imageFolder) override;
    void ShowMessageBox(std::string_view text) override;
    // Made at its first showing, then shown and hidden.
    void ShowActionPicker(CWnd* pOwner) override;

    CTimerDialog* GetWaitDialog() const { return m_pWaitDialog.get(); }
    CExitTimerDialog* GetLeaveDialog() const { return m_pLeaveDialog.get(); }
    CMessageDialog* GetMessageDialog() const { return m_pMessageDialog.get(); }
    CGameCloseDialog* GetCloseDialog() const { return m_pCloseDialog.get(); }
    CActionSelectDlg& GetActionSelectDlg() { return m_actionSelectDlg; }
    CActionWordDlg& GetActionWordDlg() { return m_actionWordDlg; }

private:
    // Text, colours and image folder of a new notice.
    void Prepare(CSkinNoticeDialog& dialog, std::string_view text, bool bAllColours) const;

    CZarnelPlayTableImp& m_playTable;
    std::string m_strImageFolder;
    DialogColours m_colours;
    std::unique_ptr<CTimerDialog> m_pWaitDialog;
    std::unique_ptr<CExitTimerDialog> m_pLeaveDialog;
    std::unique_ptr<CMessageDialog> m_pMessageDialog;
    std::unique_ptr<CGameCloseDialog> m_pCloseDialog;
    CActionWordDlg m_actionWordDlg{m_playTable};
    CActionSelectDlg m_actionSelectDlg{m_playTable, m_actionWordDlg};
};
