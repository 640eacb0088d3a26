/*
 * Passes the browser's address calls on to the pane's window, which holds the address; a null
 * pointer gets E_POINTER.
 */
#include "platform/controls/CWebPane.h"

namespace platform {

HRESULT CWebPane::Navigate(BSTR url, VARIANT*, VARIANT*, VARIANT*, VARIANT*)
{
    if (!url)
        return E_POINTER;
    m_wnd.SetAddress({url, SysStringLen(url)});
    return S_OK;
}

HRESULT CWebPane::get_LocationURL(BSTR* url)
{
    if (!url)
        return E_POINTER;
    *url = SysAllocString(m_wnd.Address());
    return S_OK;
}

} // namespace platform
