/*
 * Keeps the sinks of an event source and calls them when an event is raised. A client finds the
 * point by event interface, passes its sink to Advise and keeps the cookie for Unadvise. The
 * source gets the same point through ConnectionPoint and calls Fire on it. References taken on a
 * point are counted by its container.
 */
#include "platform/com/CComConnectionPoint.h"

#include <algorithm>
#include <stdexcept>

CComConnectionPoint::CComConnectionPoint(IConnectionPointContainer& container, const IID& eventIid)
    : m_container(container), m_eventIid(eventIid)
{
}

HRESULT CComConnectionPoint::QueryInterface(const IID& iid, void** ppv)
{
    if (!ppv) return E_POINTER;
    // The source's other interfaces are not answered here; GetConnectionPointContainer leads back
    // to them.
    if (iid != IUnknown::iid && iid != IConnectionPoint::iid) {
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    *ppv = static_cast<IConnectionPoint*>(this);
    AddRef();
    return S_OK;
}

ULONG CComConnectionPoint::AddRef()
{
    // A client that holds just the point thus keeps the whole source alive, and the point needs no
    // deletion of its own.
    return m_container.AddRef();
}

ULONG CComConnectionPoint::Release()
{
    return m_container.Release();
}

HRESULT CComConnectionPoint::GetConnectionInterface(IID* pIID)
{
    if (!pIID) return E_POINTER;
    *pIID = m_eventIid;
    return S_OK;
}

HRESULT CComConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** ppCPC)
{
    if (!ppCPC) return E_POINTER;
    *ppCPC = &m_container;
    m_container.AddRef();
    return S_OK;
}

HRESULT CComConnectionPoint::Advise(IUnknown* pUnkSink, DWORD* pdwCookie)
{
    if (!pUnkSink || !pdwCookie) return E_POINTER;
    *pdwCookie = 0;
    // The sink is asked for the event interface itself, and the answer is held as IDispatch
    // because Fire reaches it through Invoke alone.
    CComPtr<IDispatch> sink;
    if (FAILED(pUnkSink->QueryInterface(m_eventIid, reinterpret_cast<void**>(&sink))) || !sink)
        return CONNECT_E_CANNOTCONNECT;
    *pdwCookie = m_nextCookie++;
    m_sinks.push_back({*pdwCookie, std::move(sink)});
    return S_OK;
}

HRESULT CComConnectionPoint::Unadvise(DWORD dwCookie)
{
    auto it = std::find_if(m_sinks.begin(), m_sinks.end(), [&](const Sink& s) { return s.cookie == dwCookie; });
    if (it == m_sinks.end()) return CONNECT_E_NOCONNECTION;
    // The sink may be the last holder of its own object, which may be the caller itself:
    // take it out of the list before the reference goes.
    CComPtr<IDispatch> gone = std::move(it->sink);
    m_sinks.erase(it);
    return S_OK;
}

bool CComConnectionPoint::IsAdvised(DWORD cookie) const
{
    return std::any_of(m_sinks.begin(), m_sinks.end(), [&](const Sink& s) { return s.cookie == cookie; });
}

void CComConnectionPoint::Fire(DISPID dispid, std::initializer_list<VARIANT> args)
{
    std::vector<VARIANT> reversed(args.begin(), args.end());
    // DISPPARAMS holds arguments last first: a call with {a, b} puts b at index 0.
    std::reverse(reversed.begin(), reversed.end());
    // The source itself stays alive while its sinks run, whatever they release.
    CComPtr<IConnectionPointContainer> keepSource(&m_container);
    // The copy holds a reference to each sink, so one that unadvises itself during its call is not
    // destroyed while running. A sink added meanwhile first hears the next event.
    std::vector<Sink> sinks = m_sinks;
    for (const Sink& s : sinks) {
        // The live list is asked again by cookie, as an earlier sink may have removed this one.
        if (!IsAdvised(s.cookie)) continue;
        // Each sink gets its own copy of the arguments, so none sees what another changed.
        std::vector<VARIANT> values = reversed;
        DISPPARAMS params{values.data(), nullptr, UINT(values.size()), 0};
        s.sink->Invoke(dispid, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
    }
}

CComConnectionPointContainer::CComConnectionPointContainer(std::initializer_list<IID> eventIids)
{
    // Clients hold raw addresses of these points, so the vector must not reallocate or change
    // after construction.
    m_points.reserve(eventIids.size());
    for (const IID& iid : eventIids) m_points.emplace_back(*this, iid);
}

HRESULT CComConnectionPointContainer::FindConnectionPoint(const IID& riid, IConnectionPoint** ppCP)
{
    if (!ppCP) return E_POINTER;
    *ppCP = nullptr;
    for (CComConnectionPoint& point : m_points) {
        if (point.EventInterface() == riid) {
            *ppCP = &point;
            point.AddRef();
            return S_OK;
        }
    }
    return CONNECT_E_NOCONNECTION;
}

CComConnectionPoint& CComConnectionPointContainer::ConnectionPoint(const IID& eventIid)
{
    for (CComConnectionPoint& point : m_points)
        if (point.EventInterface() == eventIid) return point;
    // Unlike FindConnectionPoint, which answers clients with a result code, this treats an unknown
    // interface as a programming error.
    throw std::logic_error("ConnectionPoint: event interface not offered");
}
