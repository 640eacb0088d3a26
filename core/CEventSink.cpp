/*
 * Routes the events of one COM source to a handler function. Advise finds the source's connection
 * point and registers a small dispatch object there; the source then calls that object's Invoke,
 * which passes the dispatch id and parameters straight on. Unadvise takes the registration back
 * with the cookie that Advise received.
 */
#include "core/CEventSink.h"

#include "platform/com/CComObject.h"
#include "platform/sys/Diagnostics.h"

namespace {

class CDispatchSink : public CComObjectRoot, public IDispatchImpl<IDispatch> {
public:
    struct InterfaceMap {
        static void* Find(CDispatchSink* pSink, const IID& iid)
        {
            // The event interface's own id gets the same IDispatch pointer, so a source may query
            // the sink for that interface as well.
            return iid == IUnknown::iid || iid == IDispatch::iid || iid == pSink->m_events
                       ? static_cast<IDispatch*>(pSink)
                       : nullptr;
        }
    };

    CDispatchSink(const IID& events, CEventSink::Handler handler) : m_events(events), m_handler(std::move(handler)) {}

    HRESULT Invoke(DISPID id, const IID&, LCID, uint16_t, DISPPARAMS* pParams, VARIANT*, EXCEPINFO*, UINT*) override
    {
        if (!pParams)
            return E_POINTER;
        m_handler(id, *pParams);
        return S_OK;
    }

private:
    IID m_events;
    CEventSink::Handler m_handler;
};

} // namespace

BOOL CEventSink::Advise(IUnknown* pSource, const IID& events, Handler handler)
{
    // Ends an earlier registration first, so one object holds at most one connection.
    Unadvise();
    CComPtr<IConnectionPointContainer> pContainer;
    if (!pSource || FAILED(pSource->QueryInterface(IConnectionPointContainer::iid, reinterpret_cast<void**>(&pContainer))) ||
        FAILED(pContainer->FindConnectionPoint(events, &m_pPoint))) {
        platform::Diag("event sink: the control has no connection point for its events");
        return FALSE;
    }
    m_pSink = CComPtr<IDispatch>(new CComObject<CDispatchSink>(nullptr, events, std::move(handler)));
    if (FAILED(m_pPoint->Advise(m_pSink, &m_dwCookie))) {
        platform::Diag("event sink: Advise failed");
        // Without the point, a later Unadvise passes it no cookie that was never issued.
        m_pPoint.Release();
        m_pSink.Release();
        return FALSE;
    }
    return TRUE;
}

void CEventSink::Unadvise()
{
    if (m_pPoint)
        m_pPoint->Unadvise(m_dwCookie);
    m_pPoint.Release();
    m_pSink.Release();
    m_dwCookie = 0;
}
