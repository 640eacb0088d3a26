/*
 * Builds a control in three steps, any of which can end the call: create the object, query the
 * interface the caller wants, have it make its window. The out pointers are set only after all
 * three succeed, so an interface never comes back without its window.
 */
#include "platform/ui/ControlHost.h"

#include "platform/com/ComActivation.h"
#include "platform/com/IControlWindow.h"
#include "platform/sys/Diagnostics.h"

namespace platform {

HRESULT CreateControl(const CLSID& clsid, CWnd* parent, const RECT& rect, UINT id, const IID& iid, void** ppv,
                      CWnd** ppWnd)
{
    if (!ppv || !ppWnd)
        return E_POINTER;
    *ppv = nullptr;
    *ppWnd = nullptr;
    const std::string name = FormatGuid(clsid);
    CComPtr<IControlWindow> pWindow;
    HRESULT hr = CoCreateInstance(clsid, CLSCTX_INPROC_SERVER, pWindow);
    if (FAILED(hr)) {
        Diag("CreateControl: %s has no control with a window (0x%08X)", name.c_str(), unsigned(hr));
        return hr;
    }
    // Holds the reference for `iid`, so that a failed window step releases it; Detach passes it to
    // the caller.
    CComPtr<IUnknown> pControl;
    hr = pWindow->QueryInterface(iid, reinterpret_cast<void**>(&pControl));
    if (FAILED(hr)) {
        Diag("CreateControl: %s lacks the asked interface", name.c_str());
        return hr;
    }
    hr = pWindow->CreateControlWindow(parent, rect, id);
    CWnd* pWnd = pWindow->GetControlWindow();
    if (FAILED(hr) || !pWnd) {
        Diag("CreateControl: the window of %s cannot be made (0x%08X)", name.c_str(), unsigned(hr));
        // A success code without a window becomes E_FAIL.
        return FAILED(hr) ? hr : E_FAIL;
    }
    *ppv = pControl.Detach();
    *ppWnd = pWnd;
    return S_OK;
}

} // namespace platform
