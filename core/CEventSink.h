#pragma once
// One entry of the table window's event-sink table: advised on a hosted control's
// connection point for one event interface while it lives, it hands every event to its
// handler inside the call that raises it.

#include "platform/com/CComPtr.h"
#include "platform/com/IConnectionPoint.h"
#include "platform/com/IDispatch.h"

#include <functional>

class CEventSink {
public:
    using Handler = std::function<void(DISPID id, const DISPPARAMS& params)>;

    CEventSink() = default;
    CEventSink(const CEventSink&) = delete;
    CEventSink& operator=(const CEventSink&) = delete;
    ~CEventSink() { Unadvise(); }

    // FALSE, with a diagnostic line, when the source has no such connection point.
    BOOL Advise(IUnknown* pSource, const IID& events, Handler handler);
    void Unadvise();

private:
    CComPtr<IConnectionPoint> m_pPoint;
    CComPtr<IDispatch> m_pSink;
    DWORD m_dwCookie = 0;
};
