/*
 * Serves the play table's notices without any window of its own beyond the message box. The wait
 * notice is just a flag, set by ShowWaitNotice and cleared by CloseWaitNotice; its time-out is
 * logged and does not clear it.
 */
#include "core/CPlayTableDialogs.h"

#include "platform/sys/Diagnostics.h"
#include "platform/ui/CMessageBox.h"

#include <string>

void CPlayTableDialogs::ShowWaitNotice(std::string_view text, uint32_t nTimeOutMs)
{
    m_bWaitShown = true;
    // A string_view need not end in a zero, which %s relies on, hence the copy.
    platform::Diag("wait notice (%u ms): %s", nTimeOutMs, std::string(text).c_str());
}

void CPlayTableDialogs::CloseWaitNotice()
{
    m_bWaitShown = false;
}

void CPlayTableDialogs::ShowTimedNotice(std::string_view text, uint32_t nTimeOutMs)
{
    platform::Diag("notice (%u ms): %s", nTimeOutMs, std::string(text).c_str());
}

void CPlayTableDialogs::ShowMessage(CWnd* /*pOwner*/, std::string_view text, bool bCloseMain)
{
    AfxMessageBox(text);
    // Posted after the message box has returned, so the user has answered the text before the main
    // window gets the close.
    if (bCloseMain)
        PostMessage(AfxGetMainWnd(), WM_CLOSE);
}

void CPlayTableDialogs::ShowMessageDialog(CWnd* pOwner, std::string_view text, bool bCloseMain)
{
    ShowMessage(pOwner, text, bCloseMain);
}

void CPlayTableDialogs::AskLeaveConsent(IQorbPokePlayTable& /*playTable*/, uint32_t nRequesterId, std::string_view /*text*/)
{
    platform::Diag("play table: leave request of %u not asked", nRequesterId);
}

void CPlayTableDialogs::ShowCloseDialog(CWnd* /*pOwner*/, std::string_view /*imageFolder*/)
{
    platform::Diag("play table: no exit dialog to show");
}

void CPlayTableDialogs::ShowMessageBox(std::string_view text)
{
    AfxMessageBox(text);
}

