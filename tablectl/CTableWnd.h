#pragma once
// The card-table control's window: the table is painted on it, its timers run on it and the
// player's clicks arrive on it; each message goes to the control.
// The control's dialog template IDD_TABLE (its four button items) will make this window.

#include "platform/ui/CWnd.h"

class CTable;

class CTableWnd : public CWnd {
public:
    explicit CTableWnd(CTable& table) : m_table(table) {}

protected:
    void OnSize(UINT type, int cx, int cy) override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnTimer(UINT_PTR id) override;
    void OnLButtonDown(UINT flags, POINT point) override;

private:
    CTable& m_table;
};
