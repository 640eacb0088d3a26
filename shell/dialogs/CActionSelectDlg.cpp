/*
 * Shows the action catalogue as a paged grid and hands the clicked action to the send box. ShowAt
 * makes the window on first use; Create binds the grid to the play table's item list and registers
 * this window as the send box's picker. Grid clicks and page buttons come back as messages in
 * OnMessage, which turns the page or calls OnSelect. Closing hides this window and the send box
 * instead of destroying them, so a later ShowAt can reuse it.
 */
#include "shell/dialogs/CActionSelectDlg.h"

#include "core/CZarnelPlayTableImp.h"
#include "platform/sys/Diagnostics.h"
#include "platform/sys/Text.h"
#include "shell/dialogs/CActionWordDlg.h"
#include "shell/widgets/WidgetMessages.h"

namespace {

constexpr RECT kGrid{12, 33, 258, 207};
constexpr RECT kPages{188, 212, 248, 232};

} // namespace

CActionSelectDlg::CActionSelectDlg(CZarnelPlayTableImp& playTable, CActionWordDlg& wordDlg, CWnd* parent)
    : CSkinDialog(parent, kSize, {}, "select_dlg.png", CloseBox::Shown), m_playTable(playTable), m_wordDlg(wordDlg)
{
}

BOOL CActionSelectDlg::Create(CWnd* parent)
{
    SetImageDir(m_playTable.GetImagePath());
    if (!CSkinDialog::Create(parent))
        return FALSE;
    m_preview.Create({}, WS_CHILD | WS_VISIBLE, kGrid, this, IDC_ACTION_PREVIEW);
    // 40-pixel cells: 6 columns and 4 rows, 24 actions a page.
    m_preview.SetItems(&m_playTable.GetActionManager().GetItems(), kGrid, 40, 40);
    m_preview.SetOwner(this);
    m_preview.SetBkImage(ImagePath("select_bk.png"));
    CreatePageButtons(m_pageButtons, IDC_ACTION_PAGE, kPages, "page_button_gray.png", "page_button_color.png",
                      u8"上一页", u8"下一页");
    m_wordDlg.SetPicker(this);
    return TRUE;
}

void CActionSelectDlg::ShowAt(CWnd* pOwner)
{
    if (!GetSafeHwnd() && !Create(nullptr))
        return;
    if (pOwner && pOwner->GetSafeHwnd()) {
        RECT owner;
        pOwner->GetClientRect(&owner);
        // For an owner client area of 1024 by 768 this is x = 1024 - 275 = 749 and y = 768 - 234 =
        // 534: 5 pixels from the right edge and flush with the bottom. Without a usable owner the
        // position is left as it was.
        POINT at{owner.Width() - 275, owner.Height() - kSize.cy};
        // The owner's client point on the screen, also when the main window is not maximised.
        pOwner->ClientToScreen(&at);
        SetWindowPos(&wndTopMost, at.x, at.y, kSize.cx, kSize.cy, 0);
        m_preview.SetWindowPos(nullptr, kGrid.left, kGrid.top, kGrid.Width(), kGrid.Height(), SWP_NOZORDER);
        m_pageButtons.SetWindowPos(nullptr, kPages.left, kPages.top, 60, 20, SWP_NOZORDER);
    }
    ShowWindow(SW_SHOW);
}

void CActionSelectDlg::OnSelect(int nIndex)
{
    // The index counts through the whole catalogue, not the visible page. The send box gets a bare
    // pointer that it keeps for painting and sending, so the item must outlive its use there.
    const auto& items = m_playTable.GetActionManager().GetItems();
    if (nIndex < 0 || size_t(nIndex) >= items.size())
        return;
    if (m_wordDlg.GetSafeHwnd() && m_wordDlg.IsWindowVisible())
        m_wordDlg.SetAction(items[size_t(nIndex)].get());
    else
        m_wordDlg.ShowFor(m_playTable.GetTableWnd(), items[size_t(nIndex)].get());
}

LRESULT CActionSelectDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAGE_PREV:
    case WM_PAGE_NEXT:
        if (message == WM_PAGE_PREV ? m_preview.PrevPage() : m_preview.NextPage()) {
            m_preview.Invalidate(TRUE);
            m_preview.UpdateWindow();
        }
        return 0;
    case WM_PREVIEW_SELECT:
        OnSelect(int(LOWORD(wParam)));
        return 0;
    }
    return CSkinDialog::OnMessage(message, wParam, lParam);
}

void CActionSelectDlg::OnOK()
{
    ShowWindow(SW_HIDE);
    if (m_wordDlg.GetSafeHwnd())
        m_wordDlg.ShowWindow(SW_HIDE);
}

BOOL CActionSelectDlg::OnEraseBkgnd(CDC* dc)
{
    platform::Diag("action select dialog: %s", ImagePath("select_dlg.png").c_str());
    return CSkinDialog::OnEraseBkgnd(dc);
}
