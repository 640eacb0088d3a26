/*
 * Places the trick board panel at the table's upper right and lets the player page through the
 * tricks. ShowOnTable makes the window and its page buttons on first use, then lays out the panel,
 * the board and the buttons, in that order, from one size. Page messages go to the play table, and
 * OnOK hides the panel together with the window in m_pHideWith.
 */
#include "shell/dialogs/CShowBoardDialog.h"

#include "core/CZarnelPlayTableImp.h"
#include "core/CZarnelShowBoardImp.h"
#include "platform/sys/Diagnostics.h"
#include "platform/sys/Text.h"
#include "platform/ui/WindowManager.h"
#include "shell/widgets/WidgetMessages.h"

namespace {

// On a narrower screen the panel is this wide, this far from the table's right edge.
constexpr int kNarrowScreen = 1024;
constexpr int kNarrowWidth = 240;
constexpr int kNarrowOffset = 230;
constexpr int kTop = 27;

} // namespace

CShowBoardDialog::CShowBoardDialog(CZarnelPlayTableImp* pPlayTable, CZarnelShowBoardImp* pShowBoard, CWnd* pTableWnd)
    : CSkinDialog(pTableWnd, kDefaultSize, {}, "board_dlg.png", CloseBox::Shown), m_pPlayTable(pPlayTable),
      m_pShowBoard(pShowBoard)
{
}

void CShowBoardDialog::ShowOnTable(CWnd* pTableWnd)
{
    if (!GetSafeHwnd() && !Create(pTableWnd))
        return;
    SIZE size;
    // Missing page buttons mark the first show, which takes the background's size; later shows
    // start from the size the window has.
    if (!m_pageButtons.GetSafeHwnd()) {
        CreatePageButtons(m_pageButtons, IDC_BOARD_PAGE, RECT{}, "trick_button_gray.png", "trick_button_color.png",
                          u8"上一轮", u8"下一轮");
        platform::Diag("board dialog: %s", ImagePath("board_dlg.png").c_str());
        size = BackgroundSize();
    } else {
        RECT client;
        GetClientRect(&client);
        size = {client.Width(), client.Height()};
    }
    if (pTableWnd && pTableWnd->GetSafeHwnd()) {
        RECT table;
        pTableWnd->GetClientRect(&table);
        POINT at{table.Width() - size.cx - 4, kTop};
        if (GetSystemMetrics(SM_CXSCREEN) < kNarrowScreen) {
            at.x = table.Width() - kNarrowOffset;
            // Changed before the layout below, so the board and the buttons follow: at 240 the
            // board is 240 - 29 = 211 wide and the buttons start at 240 - 100 = 140.
            size.cx = kNarrowWidth;
        }
        // The table window's client point on the screen: right also when the main window
        // is not maximised.
        pTableWnd->ClientToScreen(&at);
        SetWindowPos(&wndTopMost, at.x, at.y, size.cx, size.cy, 0);
    }
    if (m_pShowBoard)
        m_pShowBoard->Move(15, 42, size.cx - 29, size.cy - 80);
    m_pageButtons.SetWindowPos(nullptr, size.cx - 100, size.cy - 22, 60, 18, SWP_NOZORDER);
    ShowWindow(SW_SHOW);
}

void CShowBoardDialog::OnOK()
{
    ShowWindow(SW_HIDE);
    if (m_pHideWith && m_pHideWith->GetSafeHwnd())
        m_pHideWith->ShowWindow(SW_HIDE);
}

LRESULT CShowBoardDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Without a play table the page messages fall through to the base.
    if (message == WM_PAGE_PREV && m_pPlayTable) {
        m_pPlayTable->ShowPrevTrick();
        return 0;
    }
    if (message == WM_PAGE_NEXT && m_pPlayTable) {
        m_pPlayTable->ShowNextTrick();
        return 0;
    }
    return CSkinDialog::OnMessage(message, wParam, lParam);
}
