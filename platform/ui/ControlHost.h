#pragma once
// The container's side of a hosted control: the control of a class is made, asked for its
// window and that window is made as a child of the host window. The host keeps the
// interface and moves, shows and destroys the window like any child; events still travel
// through the control's connection points.

#include "platform/com/CComPtr.h"
#include "platform/ui/CWnd.h"

template <class I>
struct HostedControl {
    CComPtr<I> pControl;
    CWnd* pWnd = nullptr;
};

namespace platform {

// The untyped form: *ppv and *ppWnd stay null, with a diagnostic, when the class cannot be
// created, does not answer `iid` or IControlWindow, or its window cannot be made.
HRESULT CreateControl(const CLSID& clsid, CWnd* parent, const RECT& rect, UINT id, const IID& iid, void** ppv,
                      CWnd** ppWnd);

} // namespace platform

// Both members are empty when the control cannot be had; every caller checks the interface.
template <class I>
HostedControl<I> CreateControl(const CLSID& clsid, CWnd* parent, const RECT& rect, UINT id)
{
    HostedControl<I> control;
    platform::CreateControl(clsid, parent, rect, id, I::iid, reinterpret_cast<void**>(&control.pControl),
                            &control.pWnd);
    return control;
}
