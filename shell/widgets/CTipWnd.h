#pragma once
// A widget window with one tooltip tool per cell: the tips in tool order (tool id = index
// + 1), the tooltip control that shows them and asks for their text, and every message
// relayed to it first.

#include "platform/ui/CToolTipCtrl.h"
#include "platform/ui/CWnd.h"

#include <string>
#include <string_view>
#include <vector>

class CTipWnd : public CWnd {
public:
    // The tip of the next tool.
    void AddTip(std::string_view text) { m_tips.emplace_back(text); }
    const CToolTipCtrl& GetToolTip() const { return m_ToolTip; }

protected:
    // Creates the tooltip control (once) and activates it; FALSE when it cannot be made.
    BOOL MakeToolTip();
    // Null until MakeToolTip made the control.
    CToolTipCtrl* ToolTip() { return m_ToolTip.IsCreated() ? &m_ToolTip : nullptr; }
    void ClearTips() { m_tips.clear(); }
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The tip of the tool, cut to the request's buffer on a character boundary; no answer
    // for tool 0 or one past the tips.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    std::vector<std::string> m_tips;
    CToolTipCtrl m_ToolTip;
};
