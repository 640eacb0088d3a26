#pragma once
// The web pane's window: the address it was sent to, drawn as a link; a click on the link
// opens the address through the URL opener.

#include "platform/ui/CWnd.h"

#include <string>
#include <string_view>

namespace platform {

class CWebPaneWnd : public CWnd {
public:
    void SetAddress(std::string_view url);
    const std::string& Address() const { return m_address; }
    // Where the link lies in the client area (empty without an address).
    RECT LinkRect();

protected:
    void OnPaint() override;
    void OnLButtonUp(UINT flags, POINT point) override;
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) override;

private:
    std::string m_address;
};

} // namespace platform
