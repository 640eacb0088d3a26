#pragma once
// The card-table control's window, a child dialog made from the template IDD_TABLE of the
// control's own resource library: the table is painted on it, its timers run on it and the
// player's clicks and button presses arrive on it; each message goes to the control. Its four
// button items (send, pass, start and the control strip) are the painter's.

#include "platform/ui/CDialog.h"

class CTable;

constexpr UINT IDD_TABLE = 104;

class CTableWnd : public CDialog {
public:
    explicit CTableWnd(CTable& table) : m_table(table) {}

protected:
    BOOL OnInitDialog() override { return FALSE; }
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnSize(UINT type, int cx, int cy) override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnTimer(UINT_PTR id) override;
    void OnLButtonDown(UINT flags, POINT point) override;
    void OnRButtonDown(UINT flags, POINT point) override;

private:
    CTable& m_table;
};
