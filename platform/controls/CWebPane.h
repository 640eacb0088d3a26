#pragma once
// The web pane: IWebBrowser2 over a window that shows the address it was sent to as a
// link. It fetches nothing; the link opens in the user's browser.

#include "platform/com/CComObject.h"
#include "platform/controls/CWebPaneWnd.h"
#include "platform/controls/IWebBrowser2.h"
#include "platform/ui/IControlWindowImpl.h"

namespace platform {

class CWebPane : public CComObjectRoot, public IDispatchImpl<IWebBrowser2>, public IControlWindowImpl {
public:
    using InterfaceMap = ComInterfaceMap<IWebBrowser2, IDispatch, IControlWindow>;

    CWebPane() : IControlWindowImpl(m_wnd, kWebBrowserName) {}

    HRESULT Navigate(BSTR url, VARIANT* flags, VARIANT* targetFrame, VARIANT* postData, VARIANT* headers) override;
    HRESULT get_LocationURL(BSTR* url) override;

private:
    CWebPaneWnd m_wnd;
};

} // namespace platform
