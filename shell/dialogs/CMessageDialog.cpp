/*
 * Shows a one-button notice sized to its text, and can close the main window when OK is pressed.
 * Show and DoModal store that choice before the box appears, and OnOK reads it.
 */
#include "shell/dialogs/CMessageDialog.h"

#include "platform/sys/Text.h"
#include "platform/ui/WindowManager.h"

namespace {

constexpr SIZE kButtonSize{50, 20};
constexpr int kButtonBottom = 73;

std::vector<CDialog::Item> MessageTemplate()
{
    return {{IDOK, platform::gbk(u8"确定"), {50, 53, 100, 73}, WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW}};
}

} // namespace

// 宋体 10 points: 13 pixels.
CMessageDialog::CMessageDialog(CWnd* parent)
    : CSkinNoticeDialog(parent, {150, kHeight}, MessageTemplate(), platform::gbk(u8"宋体"), 13)
{
}

void CMessageDialog::Place(UINT flags)
{
    // Text 200 pixels wide gives a box of 250 and a button at (250 - 50) / 2 = 100. On a screen
    // 768 high, y is (768 - 85) / 2 + 85 = 426.
    const int w = MeasureText() + 50;
    const int x = (GetSystemMetrics(SM_CXSCREEN) - w) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - kHeight) / 2 + kHeight;
    SetWindowPos(&wndTop, x, y, w, kHeight, flags);
    if (CWnd* ok = GetDlgItem(IDOK)) {
        ok->MoveWindow((w - kButtonSize.cx) / 2, kButtonBottom - kButtonSize.cy, kButtonSize.cx, kButtonSize.cy);
        SetDefID(IDOK);
        ok->SetFocus();
    }
}

BOOL CMessageDialog::OnInitDialog()
{
    m_btnOk.SubclassDlgItem(IDOK, this);
    m_btnOk.LoadImages(ImagePath("ok.png"), ImagePath("ok.png"));
    m_btnOk.ShowWindow(SW_SHOW);
    Place(SWP_NOACTIVATE);
    // FALSE because Place has already set the focus to OK; TRUE would let the dialog manager
    // choose the focus itself.
    return FALSE;
}

void CMessageDialog::Show(CWnd* /*owner*/, BOOL bCloseMainOnOk)
{
    m_bCloseMainOnOk = bCloseMainOnOk;
    if (!GetSafeHwnd() && !Create(nullptr))
        return;
    Place(0);
    SetActiveWindow();
    ShowWindow(SW_SHOW);
}

intptr_t CMessageDialog::DoModal(BOOL bCloseMainOnOk)
{
    m_bCloseMainOnOk = bCloseMainOnOk;
    return CSkinNoticeDialog::DoModal();
}

void CMessageDialog::OnOK()
{
    if (m_bCloseMainOnOk)
        ::PostMessage(AfxGetMainWnd(), WM_CLOSE);
    m_bCloseMainOnOk = TRUE;
    EndDialog(IDOK);
}
