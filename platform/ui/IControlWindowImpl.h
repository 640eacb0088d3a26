#pragma once
// IControlWindow over a window that the control owns: a plain CWnd for a control that
// draws nothing yet, or the control's own window class. The window carries the control's
// name, as a container names the site of a control after its class.

#include "platform/com/IControlWindow.h"
#include "platform/ui/CWnd.h"

#include <string>
#include <string_view>

namespace platform {

class IControlWindowImpl : public IControlWindow {
public:
    HRESULT CreateControlWindow(CWnd* parent, const RECT& rect, UINT id) override;
    CWnd* GetControlWindow() override { return m_wnd.GetSafeHwnd(); }

protected:
    // `wnd` is a member of the control, bound before it is constructed.
    IControlWindowImpl(CWnd& wnd, std::string_view name) : m_wnd(wnd), m_name(name) {}
    ~IControlWindowImpl() = default;

private:
    CWnd& m_wnd;
    std::string m_name;
};

} // namespace platform
