/*
 * Creates the top-level window at three quarters of the screen size and hands its messages on to
 * the table window that fills it. LoadFrame creates the window, OnCreate then builds the table
 * window and loads its skin, and m_bCreated finally lets OnSize lay it out. A close request goes
 * to the application, while CloseNow destroys the window directly.
 */
#include "shell/frame/CMainFrame.h"

#include "core/CTaveloApp.h"
#include "platform/sys/Text.h"
#include "shell/frame/ShellIds.h"

CMainFrame::CMainFrame(CTaveloApp& app, ITableWndTarget* pTarget) : m_app(app), m_wndTable(app, pTarget) {}

CMainFrame::~CMainFrame()
{
    DestroyWindow();
}

BOOL CMainFrame::LoadFrame()
{
    // The overlapped window's caption (border and dialog frame) is cleared: the table window
    // draws its own.
    const int cx = GetSystemMetrics(SM_CXSCREEN);
    const int cy = GetSystemMetrics(SM_CYSCREEN);
    return CWnd::Create("", WS_OVERLAPPED | WS_CLIPCHILDREN, RECT{10, 10, 10 + cx * 3 / 4, 10 + cy * 3 / 4}, nullptr);
}

int CMainFrame::OnCreate()
{
    if (m_app.m_pMe)
        SetWindowText(platform::ReadTextField(m_app.m_pMe->username));
    if (!m_wndTable.Create(IDC_TABLEWND, this))
        return -1;
    m_wndTable.LoadSkin(m_app.GetResDll(), nullptr);
    m_bCreated = 1;
    return 0;
}

void CMainFrame::OnSize(UINT type, int cx, int cy)
{
    // A size message can arrive during creation, before the table window has its skin. A minimized
    // window has no client worth laying out.
    if (!m_bCreated || type == SIZE_MINIMIZED)
        return;
    if (type == SIZE_RESTORED) {
        WINDOWPLACEMENT placement;
        GetWindowPlacement(&placement);
        const RECT& normal = placement.rcNormalPosition;
        // A restored window goes back to (10, 10) with its size kept: a normal position of (200,
        // 150) is offset by (-190, -140).
        if (normal.left != 10 || normal.top != 10) {
            placement.rcNormalPosition = normal.Offset(10 - normal.left, 10 - normal.top);
            SetWindowPlacement(&placement);
        }
    }
    m_wndTable.SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOZORDER);
    m_wndTable.RecalcLayout(0, 0, cx, cy);
    m_wndTable.RedrawFrame();
}

void CMainFrame::OnTimer(UINT_PTR id)
{
    m_wndTable.GetGameManager().GetPlayTable().OnTimer(this, id);
}

void CMainFrame::OnClose()
{
    m_app.OnAppExit();
}

void CMainFrame::CloseNow()
{
    DestroyWindow();
}

void CMainFrame::OnLButtonDown(UINT /*flags*/, POINT point)
{
    // Reported as a press on the caption, so the system starts its own window move.
    PostMessage(WM_NCLBUTTONDOWN, static_cast<WPARAM>(HTCAPTION), MAKELPARAM(point.x, point.y));
}

void CMainFrame::OnMoving(UINT /*side*/, RECT* /*rect*/)
{
    m_wndTable.DrawTitle();
}

void CMainFrame::OnActivate(UINT /*state*/, CWnd* /*other*/, BOOL /*minimized*/)
{
    m_wndTable.ClearMouseDown();
    m_wndTable.DrawTitle();
}

void CMainFrame::OnGetMinMaxInfo(MINMAXINFO* info)
{
    info->ptMinTrackSize = m_app.IsLargeLayout() ? POINT{800, 600} : POINT{640, 480};
    info->ptMaxPosition = {0, 0};
}

BOOL CMainFrame::OnEraseBkgnd(CDC* /*dc*/)
{
    // An erase can come before the table window exists, hence the handle test.
    if (IsZoomed() && m_wndTable.GetSafeHwnd()) {
        RECT client;
        GetClientRect(&client);
        m_wndTable.SetWindowPos(nullptr, 0, 0, client.Width(), client.Height(), SWP_NOZORDER);
    }
    return TRUE;
}

void CMainFrame::PostNcDestroy()
{
    // The handler may delete this frame: nothing after it.
    if (m_onDestroyed)
        m_onDestroyed();
}
