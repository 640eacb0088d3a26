/*
 * Turns calls on a lobby-side proxy into wire requests that name the program's object by number,
 * and hands back the HRESULT from the answer. Advising stores the sink in the shared connection
 * under the cookie the program chose, so that events can be routed to it. The proxy remembers
 * those cookies, and its destructor uses them to drop the remaining sinks before releasing the
 * remote object.
 */
#include "platform/com/CComProxy.h"

#include <algorithm>

CComProxy::CComProxy(std::shared_ptr<CLocalServerConnection> connection, uint32_t object, const IID& eventIid)
    : m_connection(std::move(connection)), m_object(object), m_eventIid(eventIid)
{
}

CComProxy::~CComProxy()
{
    // Sinks go first: events delivered during the Release request then find no entry and are
    // dropped.
    for (DWORD cookie : m_cookies) m_connection->RemoveSink(m_object, cookie);
    m_connection->Request({WireKind::Release, 0, m_object, 0});
}

HRESULT CComProxy::Request(uint32_t method, std::string_view args)
{
    return m_connection->Request({WireKind::Call, 0, m_object, method}, args).hr;
}

HRESULT CComProxy::FindConnectionPoint(const IID& riid, IConnectionPoint** ppCP)
{
    if (!ppCP) return E_POINTER;
    *ppCP = nullptr;
    if (riid != m_eventIid || m_eventIid == IID_NULL) return CONNECT_E_NOCONNECTION;
    *ppCP = &m_point;
    // The point has no count of its own; this lands on the proxy, so a held point keeps the proxy
    // alive.
    m_point.AddRef();
    return S_OK;
}

HRESULT CComProxy::CPoint::QueryInterface(const IID& iid, void** ppv)
{
    if (!ppv) return E_POINTER;
    *ppv = iid == IUnknown::iid || iid == IConnectionPoint::iid ? static_cast<IConnectionPoint*>(this) : nullptr;
    if (!*ppv) return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

HRESULT CComProxy::CPoint::GetConnectionInterface(IID* pIID)
{
    if (!pIID) return E_POINTER;
    *pIID = m_proxy.m_eventIid;
    return S_OK;
}

HRESULT CComProxy::CPoint::GetConnectionPointContainer(IConnectionPointContainer** ppCPC)
{
    if (!ppCPC) return E_POINTER;
    *ppCPC = &m_proxy.Container();
    AddRef();
    return S_OK;
}

HRESULT CComProxy::CPoint::Advise(IUnknown* pUnkSink, DWORD* pdwCookie)
{
    if (!pUnkSink || !pdwCookie) return E_POINTER;
    *pdwCookie = 0;
    CComPtr<IDispatch> sink;
    // The pointer obtained for the event interface is used as an IDispatch, so that interface must
    // derive from it.
    if (FAILED(pUnkSink->QueryInterface(m_proxy.m_eventIid, reinterpret_cast<void**>(&sink))) || !sink)
        return CONNECT_E_CANNOTCONNECT;
    CWireWriter body;
    PutGuid(body, m_proxy.m_eventIid);
    auto answer = m_proxy.m_connection->Request({WireKind::Advise, 0, m_proxy.m_object, 0}, body.Bytes());
    if (FAILED(answer.hr)) return answer.hr;
    m_proxy.m_connection->AddSink(m_proxy.m_object, answer.member, std::move(sink));
    m_proxy.m_cookies.push_back(answer.member);
    *pdwCookie = answer.member;
    return S_OK;
}

HRESULT CComProxy::CPoint::Unadvise(DWORD dwCookie)
{
    auto& cookies = m_proxy.m_cookies;
    auto it = std::find(cookies.begin(), cookies.end(), dwCookie);
    if (it == cookies.end()) return CONNECT_E_NOCONNECTION;
    cookies.erase(it);
    // Removed before the request, so events delivered with its answer no longer reach this sink.
    m_proxy.m_connection->RemoveSink(m_proxy.m_object, dwCookie);
    return m_proxy.m_connection->Request({WireKind::Unadvise, 0, m_proxy.m_object, dwCookie}).hr;
}
