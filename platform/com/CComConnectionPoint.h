#pragma once
// One connection point of an event source, for one dispatch event interface. It lives
// inside its source and shares the source's reference count.

#include "platform/com/CComPtr.h"
#include "platform/com/IConnectionPoint.h"
#include "platform/com/IDispatch.h"

#include <initializer_list>
#include <vector>

class CComConnectionPoint final : public IConnectionPoint {
public:
    CComConnectionPoint(IConnectionPointContainer& container, const IID& eventIid);

    HRESULT QueryInterface(const IID& iid, void** ppv) override;
    ULONG AddRef() override;
    ULONG Release() override;

    HRESULT GetConnectionInterface(IID* pIID) override;
    HRESULT GetConnectionPointContainer(IConnectionPointContainer** ppCPC) override;
    // The sink must answer the event interface; cookies are never reused.
    HRESULT Advise(IUnknown* pUnkSink, DWORD* pdwCookie) override;
    HRESULT Unadvise(DWORD dwCookie) override;

    const IID& EventInterface() const { return m_eventIid; }

    // Raises an event synchronously on every sink in the order of connection: Invoke with
    // the DISPID, IID_NULL, the user-default locale and DISPATCH_METHOD; args in
    // declaration order; the sinks' results are ignored. The sinks are taken from a copy
    // of the list, so a sink may advise, unadvise or call back into the source meanwhile;
    // one unadvised before its turn is not called.
    void Fire(DISPID dispid, std::initializer_list<VARIANT> args = {});

private:
    struct Sink {
        DWORD cookie = 0;
        CComPtr<IDispatch> sink;
    };

    bool IsAdvised(DWORD cookie) const;

    IConnectionPointContainer& m_container;
    IID m_eventIid{};
    std::vector<Sink> m_sinks;
    DWORD m_nextCookie = 1;
};

// The container part of an event source: derive from it, name it in the InterfaceMap as
// IConnectionPointContainer and give it the event interfaces that the source offers.
class CComConnectionPointContainer : public IConnectionPointContainer {
public:
    HRESULT FindConnectionPoint(const IID& riid, IConnectionPoint** ppCP) override;

protected:
    explicit CComConnectionPointContainer(std::initializer_list<IID> eventIids);
    ~CComConnectionPointContainer() = default;

    // The point for an event interface that was named at construction.
    CComConnectionPoint& ConnectionPoint(const IID& eventIid);

private:
    std::vector<CComConnectionPoint> m_points;
};
