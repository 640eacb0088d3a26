#pragma once
// A platform control whose operations and look come with the component that uses it: its
// system interface and a window of its own that draws nothing yet.

#include "platform/com/CComObject.h"
#include "platform/com/IDispatch.h"
#include "platform/ui/IControlWindowImpl.h"

namespace platform {

template <class I, const char* Name>
class CBlankControl : public CComObjectRoot, public IDispatchImpl<I>, public IControlWindowImpl {
public:
    using InterfaceMap = ComInterfaceMap<I, IDispatch, IControlWindow>;

    CBlankControl() : IControlWindowImpl(m_wnd, Name) {}

private:
    CWnd m_wnd;
};

} // namespace platform
