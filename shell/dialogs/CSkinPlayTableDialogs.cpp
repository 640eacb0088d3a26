/*
 * Fills the play table's notices with text, colours and image folder, and decides how long each
 * one lives. The wait notice and the leave question are made anew for each showing, while the
 * message dialog and the close dialog are made once and reused. The timed notice and ShowMessage
 * use a local dialog run modally, so those calls return only after it has ended.
 */
#include "shell/dialogs/CSkinPlayTableDialogs.h"

#include "platform/sys/Diagnostics.h"
#include "platform/ui/CMessageBox.h"
#include "protocol/IQorbPokePlayTable.h"

// The colours are handed over at each preparation, so a later SetColours reaches a dialog only
// when it is prepared again.
void CSkinPlayTableDialogs::Prepare(CSkinNoticeDialog& dialog, std::string_view text, bool bAllColours) const
{
    dialog.SetText(text);
    dialog.SetColors(m_colours.m_nColour1, m_colours.m_nColour2, m_colours.m_nTextColour);
    if (bAllColours) {
        dialog.SetColors2(m_colours.m_nColour4, m_colours.m_nColour5);
        dialog.AttachBrush(m_colours.m_hBrush);
    }
    // The folder must be set before the dialog is shown, since the pictures are loaded from it
    // then.
    dialog.SetImageDir(m_strImageFolder);
}

void CSkinPlayTableDialogs::ShowWaitNotice(std::string_view text, uint32_t nTimeOutMs)
{
    // The previous notice is ended first, so at most one wait notice exists.
    CloseWaitNotice();
    m_pWaitDialog = std::make_unique<CTimerDialog>();
    Prepare(*m_pWaitDialog, text, true);
    m_pWaitDialog->SetTimeout(nTimeOutMs);
    // This comes before the showing, which reads the flag to choose the height and to hide the
    // buttons.
    m_pWaitDialog->SetNoticeOnly();
    m_pWaitDialog->ShowModeless(nullptr);
}

void CSkinPlayTableDialogs::CloseWaitNotice()
{
    if (!m_pWaitDialog)
        return;
    m_pWaitDialog->Close();
    m_pWaitDialog.reset();
}

bool CSkinPlayTableDialogs::IsWaitNoticeShown() const
{
    return m_pWaitDialog && m_pWaitDialog->IsWindowVisible();
}

void CSkinPlayTableDialogs::ShowTimedNotice(std::string_view text, uint32_t nTimeOutMs)
{
    CTimerDialog notice;
    Prepare(notice, text, false);
    notice.SetTimeout(nTimeOutMs);
    notice.SetNoticeOnly();
    notice.DoModal();
}

void CSkinPlayTableDialogs::ShowMessage(CWnd* /*pOwner*/, std::string_view text, bool bCloseMain)
{
    CMessageDialog message;
    Prepare(message, text, true);
    message.DoModal(bCloseMain);
}

void CSkinPlayTableDialogs::ShowMessageDialog(CWnd* pOwner, std::string_view text, bool bCloseMain)
{
    if (!m_pMessageDialog)
        m_pMessageDialog = std::make_unique<CMessageDialog>();
    Prepare(*m_pMessageDialog, text, true);
    m_pMessageDialog->Show(pOwner, bCloseMain);
}

void CSkinPlayTableDialogs::AskLeaveConsent(IQorbPokePlayTable& playTable, uint32_t nRequesterId, std::string_view text)
{
    // An earlier question is closed before its object is replaced, so only the newest requester
    // can be answered.
    if (m_pLeaveDialog)
        m_pLeaveDialog->Close();
    m_pLeaveDialog = std::make_unique<CExitTimerDialog>(&playTable, FALSE, nRequesterId, playTable.GetOwner());
    Prepare(*m_pLeaveDialog, text, true);
    m_pLeaveDialog->SetTimeout(4000);
    m_pLeaveDialog->SetQuestion();
    m_pLeaveDialog->ShowModeless(playTable.GetOwner());
}

void CSkinPlayTableDialogs::ShowCloseDialog(CWnd* pOwner, std::string_view imageFolder)
{
    if (!m_pCloseDialog) {
        m_pCloseDialog = std::make_unique<CGameCloseDialog>(m_playTable);
        // The folder is taken only when the dialog is made; on later calls the argument has no
        // effect.
        m_pCloseDialog->SetImageDir(imageFolder);
    }
    m_pCloseDialog->ShowModeless(pOwner);
}

void CSkinPlayTableDialogs::ShowMessageBox(std::string_view text)
{
    AfxMessageBox(text);
}


void CSkinPlayTableDialogs::ShowActionPicker(CWnd* pOwner)
{
    m_actionSelectDlg.ShowAt(pOwner);
}
