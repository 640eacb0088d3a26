#pragma once
// The tooltip tools of a widget kept as a list, until the platform's tooltip window shows
// them: tools are added, removed and looked up; relayed messages show nothing.

#include "shell/widgets/IToolTipCtrl.h"

#include <string>
#include <vector>

class CToolList final : public IToolTipCtrl {
public:
    BOOL Create(CWnd* parent, DWORD style) override;
    void Activate(BOOL) override {}
    BOOL AddTool(CWnd* wnd, UINT_PTR id, const RECT& rect) override;
    void DelTool(CWnd* wnd, UINT_PTR id) override;
    int GetToolCount() const override { return int(m_tools.size()); }
    BOOL GetToolRect(CWnd* wnd, UINT_PTR id, RECT* rect) const override;
    void RelayEvent(CWnd*, UINT, WPARAM, LPARAM) override {}

private:
    struct Tool {
        CWnd* wnd = nullptr;
        UINT_PTR id = 0;
        RECT rect;
    };

    std::vector<Tool> m_tools;
    bool m_bCreated = false;
};
