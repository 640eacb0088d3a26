#pragma once
// The program's top-level window: no menu and no frame of its own, its client filled by the
// table window, which draws the title bar and the caption buttons. It keeps the table window
// sized, forwards its timers to the play table, lets the user drag it by any point and
// applies the exit rules when it is asked to close.

#include "shell/frame/CTableWnd.h"

#include <functional>

class CTaveloApp;

class CMainFrame : public CWnd {
public:
    explicit CMainFrame(CTaveloApp& app, ITableWndTarget* pTarget = nullptr);
    ~CMainFrame() override;

    // The overlapped window of resource 102, without a caption; its WM_CREATE makes the
    // table window and every room component.
    BOOL LoadFrame();
    // The framework's close, without the exit rules.
    void CloseNow();

    CTableWnd& GetTableWnd() { return m_wndTable; }
    // Called last when the window is gone: the frame may then be deleted.
    void SetOnDestroyed(std::function<void()> onDestroyed) { m_onDestroyed = std::move(onDestroyed); }

protected:
    int OnCreate() override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnTimer(UINT_PTR id) override;
    void OnClose() override;
    void OnLButtonDown(UINT flags, POINT point) override;
    void OnMoving(UINT side, RECT* rect) override;
    void OnActivate(UINT state, CWnd* other, BOOL minimized) override;
    void OnGetMinMaxInfo(MINMAXINFO* info) override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void PostNcDestroy() override;

private:
    std::function<void()> m_onDestroyed;
    CTaveloApp& m_app;
    int m_bCreated = 0;
    CTableWnd m_wndTable;
};
