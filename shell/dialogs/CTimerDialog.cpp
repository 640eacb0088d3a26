/*
 * Runs a notice or a question that ends itself. OnInitDialog starts two timers: one ends the box,
 * the other counts seconds and redraws the counter. ShowModeless makes the window if needed,
 * centres it and lays it out again. A press on either button, the time-out and Close all stop the
 * timers before EndDialog, and the answer is left in m_bOk and m_bCancel for the caller.
 */
#include "shell/dialogs/CTimerDialog.h"

#include "platform/sys/Text.h"
#include "platform/ui/WindowManager.h"

#include <cstdio>

namespace {

constexpr DWORD kOwnerDrawnButton = WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW;
constexpr SIZE kButtonSize{50, 20};

std::vector<CDialog::Item> TimerTemplate()
{
    return {{IDOK, platform::gbk(u8"同意"), {10, 50, 60, 70}, kOwnerDrawnButton},
            {IDCANCEL, platform::gbk(u8"不同意"), {90, 50, 140, 70}, kOwnerDrawnButton}};
}

} // namespace

// Arial 9 points: 12 pixels.
CTimerDialog::CTimerDialog(CWnd* parent) : CSkinNoticeDialog(parent, {150, 85}, TimerTemplate(), "Arial", 12) {}

CTimerDialog::~CTimerDialog()
{
    // The timers belong to the window, so there is nothing to stop once it is gone.
    if (GetSafeHwnd())
        KillTimers();
}

void CTimerDialog::KillTimers()
{
    KillTimer(TIMER_DLG_TIMEOUT);
    KillTimer(TIMER_DLG_COUNTER);
}

void CTimerDialog::AttachButtons()
{
    // Both OnInitDialog and ShowModeless come here, and a button may be subclassed only once.
    if (m_btnOk.GetSafeHwnd())
        return;
    m_btnOk.SubclassDlgItem(IDOK, this);
    m_btnCancel.SubclassDlgItem(IDCANCEL, this);
    m_btnOk.LoadImages(ImagePath("ok.png"), ImagePath("ok.png"));
    m_btnCancel.LoadImages(ImagePath("off.png"), ImagePath("off.png"));
}

SIZE CTimerDialog::BoxSize(int nTextWidth) const
{
    // The added 50 pixels leave 30 before the text, where kTextOrigin puts it, and 20 after it.
    // Text 120 wide gives a notice of 170 x 60 or a question of 170 x 85.
    return {nTextWidth + 50, m_bNoticeOnly ? kNoticeHeight : kQuestionHeight};
}

void CTimerDialog::LayOut(int nButtonTop)
{
    const SIZE box = BoxSize(MeasureText());
    SetWindowPos(nullptr, 0, 0, box.cx, box.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CWnd* ok = GetDlgItem(IDOK);
    CWnd* cancel = GetDlgItem(IDCANCEL);
    if (!ok || !cancel)
        return;
    if (m_bNoticeOnly) {
        ok->ShowWindow(SW_HIDE);
        cancel->ShowWindow(SW_HIDE);
        return;
    }
    const int w = box.cx;
    // The pair spans 150 pixels: two buttons of 50 with a gap of 50. At width 200 they start at 25
    // and 125, leaving 25 on both sides. At width 130 they start at 10 and 70, leaving 10 on both
    // sides.
    const POINT okAt = w > 150 ? POINT{(w - 150) / 2, nButtonTop} : POINT{10, 50};
    const POINT cancelAt = w > 150 ? POINT{(w - 150) / 2 + 100, nButtonTop} : POINT{w - 60, 50};
    ok->MoveWindow(okAt.x, okAt.y, kButtonSize.cx, kButtonSize.cy);
    cancel->MoveWindow(cancelAt.x, cancelAt.y, kButtonSize.cx, kButtonSize.cy);
    ok->ShowWindow(SW_SHOW);
    cancel->ShowWindow(SW_SHOW);
    // Refusing is the default button and has the focus, so Enter pressed at once does not agree.
    SetDefID(IDCANCEL);
    cancel->SetFocus();
}

BOOL CTimerDialog::OnInitDialog()
{
    if (!m_bNoticeOnly)
        AttachButtons();
    LayOut(60);
    m_nElapsed = 0;
    SetTimer(TIMER_DLG_TIMEOUT, m_nTimeOut);
    SetTimer(TIMER_DLG_COUNTER, 1000);
    // The focus is placed by the layout.
    return FALSE;
}

void CTimerDialog::ShowModeless(CWnd* over)
{
    if (!GetSafeHwnd() && !Create(nullptr))
        return;
    m_nElapsed = 0;
    if (!m_bNoticeOnly)
        AttachButtons();
    // The final size is worked out beforehand, because the window is centred here but resized only
    // in LayOut, which keeps the position. An area 400 wide starting at x 100 puts a box 170 wide
    // at 100 + 115 = 215.
    const SIZE box = BoxSize(MeasureText());
    RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (IsWindow(over)) {
        RECT window, client;
        over->GetWindowRect(&window);
        over->GetClientRect(&client);
        area = {window.left, window.top, window.left + client.Width(), window.top + client.Height()};
    }
    SetWindowPos(&wndTopMost, area.left + (area.Width() - box.cx) / 2, area.top + (area.Height() - box.cy) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOACTIVATE);
    LayOut(50);
    ShowWindow(SW_SHOWNA);
    RedrawWindow();
}

void CTimerDialog::Close()
{
    // The answer is cleared even when no window is up, so an old one cannot be read later.
    m_bOk = FALSE;
    m_bCancel = FALSE;
    if (!GetSafeHwnd())
        return;
    KillTimers();
    EndDialog(IDCANCEL);
}

void CTimerDialog::OnOK()
{
    KillTimers();
    m_bOk = TRUE;
    EndDialog(IDOK);
}

void CTimerDialog::OnCancel()
{
    KillTimers();
    m_bCancel = TRUE;
    EndDialog(IDCANCEL);
}

void CTimerDialog::OnTimeOut()
{
    // A window timer repeats until it is killed, so both stop before the box ends.
    KillTimers();
    // m_bCancel is not set here, unlike in OnCancel, though both end with IDCANCEL.
    m_bOk = FALSE;
    EndDialog(IDCANCEL);
}

void CTimerDialog::OnTimer(UINT_PTR id)
{
    if (id == TIMER_DLG_TIMEOUT) {
        OnTimeOut();
    } else if (id == TIMER_DLG_COUNTER) {
        ++m_nElapsed;
        InvalidateRect(&kCounterRect);
    } else {
        CSkinNoticeDialog::OnTimer(id);
    }
}

BOOL CTimerDialog::OnEraseBkgnd(CDC* dc)
{
    CSkinNoticeDialog::OnEraseBkgnd(dc);
    // Nothing is drawn during the first second; the first tick shows "[1]". The longest int16_t
    // value in brackets still fits the buffer.
    if (m_nElapsed > 0) {
        char counter[16];
        std::snprintf(counter, sizeof counter, "[%d]", int(m_nElapsed));
        DrawLine(*dc, kCounterOrigin, counter);
    }
    return TRUE;
}
