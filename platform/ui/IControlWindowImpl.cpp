/*
 * Creates a control's visible child window under an existing parent and reports the outcome as an
 * HRESULT.
 */
#include "platform/ui/IControlWindowImpl.h"

#include "platform/sys/Diagnostics.h"

namespace platform {

HRESULT IControlWindowImpl::CreateControlWindow(CWnd* parent, const RECT& rect, UINT id)
{
    if (!parent || !parent->GetSafeHwnd())
        return E_INVALIDARG;
    // An existing window is kept; a repeated call fails.
    if (m_wnd.GetSafeHwnd())
        return E_UNEXPECTED;
    if (!m_wnd.Create(m_name, WS_CHILD | WS_VISIBLE, rect, parent, id)) {
        Diag("%s: the control's window cannot be made", m_name.c_str());
        return E_FAIL;
    }
    return S_OK;
}

} // namespace platform
