#pragma once
// A widget window with one tooltip tool per cell: the tips in tool order (tool id = index
// + 1), the tooltip control that shows them, and every message relayed to it first.

#include "platform/ui/CWnd.h"
#include "shell/widgets/IToolTipCtrl.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CTipWnd : public CWnd, public IToolTipTextSource {
public:
    // The tip of the next tool.
    void AddTip(std::string_view text) { m_tips.emplace_back(text); }
    const IToolTipCtrl* GetToolTip() const { return m_pToolTip.get(); }
    // The tip of the tool, cut to the request's buffer on a character boundary; no answer
    // for tool 0 or one past the tips.
    BOOL OnToolTipNeedText(TOOLTIPTEXT* text) override;

protected:
    // A new, active tooltip control; null when it cannot be made.
    IToolTipCtrl* MakeToolTip();
    IToolTipCtrl* ToolTip() { return m_pToolTip.get(); }
    void ClearTips() { m_tips.clear(); }
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    std::vector<std::string> m_tips;
    std::unique_ptr<IToolTipCtrl> m_pToolTip;
};
