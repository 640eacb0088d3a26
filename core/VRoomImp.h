#pragma once
// A room component of the table window: created, set up, placed and deleted by the game
// manager through these slots, in this order.

#include "platform/com/CComError.h"
#include "platform/com/CComPtr.h"
#include "platform/sys/Diagnostics.h"
#include "platform/ui/CWnd.h"

#include <cstdint>
#include <utility>

class VRoomImp {
public:
    virtual ~VRoomImp() = default;
    // The first application of the settings, once all four components exist.
    virtual void Init() = 0;
    virtual void UpdateSettings() = 0;
    // Creates the hosted control in the parent window.
    virtual BOOL Create(CWnd* pParent, CWnd* pSecond) = 0;
    virtual void Move(int x, int y, int cx, int cy) = 0;
    // Nothing calls it.
    virtual int16_t QueryFlag() { return 0; }
};

// A call into a component's hosted control. A control that could not be created is skipped
// with a diagnostic naming the component, so the other components are still set up (the
// window closes at once then); a failed call raises the COM error.
template <class I, class Method, class... Args>
void RoomCall(const char* component, const CComPtr<I>& pControl, Method method, Args&&... args)
{
    if (!pControl) {
        platform::Diag("%s: no control, call skipped", component);
        return;
    }
    ComCall(pControl, method, std::forward<Args>(args)...);
}
