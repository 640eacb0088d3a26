#pragma once
// A room component's hosted control: made in the parent by its class id, with the control
// id, at an empty rectangle (the table window moves it); the previous one released.

#include "platform/com/CComPtr.h"
#include "platform/ui/ControlHost.h"

// FALSE, with both left empty, when the control cannot be had.
template <class I>
BOOL HostRoomControl(CWnd* pParent, const CLSID& clsid, UINT nId, CComPtr<I>& pControl, CWnd*& pWnd)
{
    pControl.Release();
    pWnd = nullptr;
    HostedControl<I> control = ::CreateControl<I>(clsid, pParent, RECT{}, nId);
    if (!control.pControl)
        return FALSE;
    pControl = control.pControl;
    pWnd = control.pWnd;
    return TRUE;
}
