/*
 * Lets the player choose how to leave and turns the choice into the message the table's state
 * calls for. ShowModeless makes or reuses the window and refreshes the request button; a button
 * press goes through OnCommand to OnExit. OnExit reads the table's state, may put a timed question
 * through Ask, sends a leave message where one is due, and sets m_bClose. That flag then decides
 * whether the main window is told to close.
 */
#include "shell/dialogs/CGameCloseDialog.h"

#include "core/CQorbPokeGameManager.h"
#include "core/CZarnelPlayTableImp.h"
#include "platform/sys/Text.h"
#include "shell/dialogs/CTimerDialog.h"

namespace {

constexpr DWORD kOwnerDrawnButton = WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW;

std::vector<CDialog::Item> CloseTemplate()
{
    return {{CGameCloseDialog::IDC_FORCE_EXIT, platform::gbk(u8"强制退出"), {20, 76, 100, 100}, kOwnerDrawnButton},
            {CGameCloseDialog::IDC_REQUEST_EXIT, platform::gbk(u8"请求退出"), {110, 76, 190, 100}, kOwnerDrawnButton},
            {IDCANCEL, platform::gbk(u8"取消"), {220, 76, 280, 100}, kOwnerDrawnButton}};
}

} // namespace

CGameCloseDialog::CGameCloseDialog(CZarnelPlayTableImp& playTable, CWnd* parent)
    : CSkinDialog(parent, {300, 120}, CloseTemplate(), "dlg_bk.png", CloseBox::Shown), m_playTable(playTable)
{
}

void CGameCloseDialog::AttachButtons()
{
    // This runs from OnInitDialog and again on each ShowModeless, so the handle check keeps the
    // buttons from being subclassed twice, while the enabling below is worked out afresh each
    // time.
    if (!m_btnForce.GetSafeHwnd()) {
        m_btnForce.SubclassDlgItem(IDC_FORCE_EXIT, this);
        m_btnRequest.SubclassDlgItem(IDC_REQUEST_EXIT, this);
        m_btnCancel.SubclassDlgItem(IDCANCEL, this);
        m_btnForce.LoadImages(ImagePath("force_color.png"), ImagePath("force_gray.png"));
        m_btnRequest.LoadImages(ImagePath("request_color.png"), ImagePath("request_gray.png"));
        m_btnCancel.LoadImages(ImagePath("cancel.png"), ImagePath("cancel.png"));
    }
    // The request stays offered only while none is pending and fewer than two were sent.
    m_btnRequest.EnableWindow(m_playTable.CanRequestLeave());
}

BOOL CGameCloseDialog::OnInitDialog()
{
    AttachButtons();
    const SIZE size = BackgroundSize();
    SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

void CGameCloseDialog::ShowModeless(CWnd* pWnd)
{
    if (!GetSafeHwnd() && !Create(nullptr))
        return;
    AttachButtons();
    const SIZE size = BackgroundSize();
    // The window's client area on the screen, so the dialog sits right over a main window
    // that is not maximised.
    RECT client{};
    if (pWnd && pWnd->GetSafeHwnd()) {
        pWnd->GetClientRect(&client);
        pWnd->ClientToScreen(&client);
    }
    // A client area at (100, 50) of 800 by 600 and a background of 300 by 120 give x = 100 + 500 /
    // 2 = 350 and y = 50 + 480 / 2 = 290.
    SetWindowPos(nullptr, client.left + (client.Width() - size.cx) / 2, client.top + (client.Height() - size.cy) / 2,
                 size.cx, size.cy, SWP_NOZORDER);
    ShowWindow(SW_SHOW);
}

BOOL CGameCloseDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IDC_FORCE_EXIT:
        OnExit(Exit::Force);
        return TRUE;
    case IDC_REQUEST_EXIT:
        OnExit(Exit::Request);
        return TRUE;
    }
    return CSkinDialog::OnCommand(wParam, lParam);
}

BOOL CGameCloseDialog::Ask(std::u8string_view question)
{
    CTimerDialog dialog;
    dialog.SetText(platform::gbk(question));
    dialog.SetColors(m_playTable.GetDialogColour1(), m_playTable.GetDialogColour2(), m_playTable.GetDialogTextColour());
    dialog.SetImageDir(GetImageDir());
    dialog.SetQuestion();
    dialog.SetTimeout(kQuestionTimeOutMs);
    // Blocks until the question is answered or times out, so OnExit can act on the result
    // directly.
    dialog.DoModal();
    return dialog.m_bOk;
}

void CGameCloseDialog::OnExit(Exit exit)
{
    // The order of the tests matters: forced and requested exit differ only once a player is in a
    // running hand. In the earlier cases both close the main window without a question.
    m_bClose = 1;
    if (g_bReview) {
        // A review is only left.
    } else if (!m_playTable.IsPlayer()) {
        m_playTable.SendLeave(0);
        m_playTable.SetLeaving();
    } else if (!m_playTable.IsGameStarted()) {
        m_playTable.SendLeaveBeforeStart();
        m_playTable.SetLeaving();
    } else if (!m_playTable.IsHandRunning()) {
        m_playTable.SendLeave(0);
        m_playTable.SetLeaving();
    } else if (exit == Exit::Request) {
        // The others are asked; the window stays until the server lets the player go.
        m_bClose = 0;
        if (Ask(u8"你想当逃兵吗？"))
            m_playTable.SendLeaveRequest();
    } else if (m_playTable.IsInPlay()) {
        // The server plays the seat on: nothing is sent.
        m_bClose = Ask(u8"将进入服务器托管状态，同意吗");
        if (m_bClose)
            m_playTable.SetLeaving();
    } else {
        m_bClose = Ask(u8"你想招惹众怒吗？");
        if (m_bClose) {
            m_playTable.SendLeave(1);
            m_playTable.SetLeaving();
        }
    }
    // This box closes on every path, also when a question was refused. WM_CLOSE is posted, not
    // sent, so the main window handles it after this handler has returned.
    EndDialog(IDOK);
    if (m_bClose)
        ::PostMessage(AfxGetMainWnd(), WM_CLOSE);
}
