#pragma once
// The window of a hosted control: the one interface of our own that every control with a
// window answers besides its system interfaces. The container asks the control to make its
// window as a child of the container's window, then moves, shows and destroys that window
// like any child; the window object belongs to the control and goes with it.

#include "platform/com/IUnknown.h"
#include "platform/gfx/Geometry.h"

namespace platform {
class CWnd;
}

struct IControlWindow : IUnknown {
    static constexpr IID iid = platform::MakeGuid("{6FCA454C-7FA5-4733-9506-97315073BE24}");

    // A visible child of `parent` at `rect` (the parent's client coordinates) with the
    // control id. E_INVALIDARG without a parent, E_UNEXPECTED when the control's window
    // exists already, E_FAIL when the window cannot be made.
    virtual HRESULT CreateControlWindow(platform::CWnd* parent, const RECT& rect, UINT id) = 0;
    // The control's window; null while it does not exist.
    virtual platform::CWnd* GetControlWindow() = 0;
};
