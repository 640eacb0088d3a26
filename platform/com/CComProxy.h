#pragma once
// The lobby's side of an object served by a local server: the common part of every
// interface proxy. Calls go to the program and wait for its answer; the proxy's one
// connection point advises the lobby's sinks with the program's object; the proxy's last
// release releases the program's object.

#include "platform/com/CComObject.h"
#include "platform/com/CLocalServerConnection.h"
#include "platform/com/ComMarshal.h"
#include "platform/com/IConnectionPoint.h"

#include <memory>
#include <vector>

// Answered by every proxy: the connection behind it.
struct IComProxy : IUnknown {
    static constexpr IID iid = platform::MakeGuid("{6A1F2E3D-5C4B-4A39-8877-665544332211}");
    virtual std::shared_ptr<CLocalServerConnection> Connection() = 0;
};

class CComProxy : public CComObjectRoot, public IConnectionPointContainer, public IComProxy {
public:
    HRESULT FindConnectionPoint(const IID& riid, IConnectionPoint** ppCP) override;
    std::shared_ptr<CLocalServerConnection> Connection() override { return m_connection; }

protected:
    CComProxy(std::shared_ptr<CLocalServerConnection> connection, uint32_t object, const IID& eventIid);
    ~CComProxy();

    template <class Table, auto Method, class... Args>
    HRESULT Call(Args... args)
    {
        CWireWriter w;
        Table::WriteArgs(w, Method, args...);
        return Request(Table::template IndexOf<Method>(), w.Bytes());
    }

private:
    class CPoint final : public IConnectionPoint {
    public:
        explicit CPoint(CComProxy& proxy) : m_proxy(proxy) {}
        HRESULT QueryInterface(const IID& iid, void** ppv) override;
        ULONG AddRef() override { return m_proxy.Container().AddRef(); }
        ULONG Release() override { return m_proxy.Container().Release(); }
        HRESULT GetConnectionInterface(IID* pIID) override;
        HRESULT GetConnectionPointContainer(IConnectionPointContainer** ppCPC) override;
        HRESULT Advise(IUnknown* pUnkSink, DWORD* pdwCookie) override;
        HRESULT Unadvise(DWORD dwCookie) override;

    private:
        CComProxy& m_proxy;
    };

    HRESULT Request(uint32_t method, std::string_view args);
    IConnectionPointContainer& Container() { return *this; }

    std::shared_ptr<CLocalServerConnection> m_connection;
    uint32_t m_object = 0;
    IID m_eventIid{};
    CPoint m_point{*this};
    std::vector<DWORD> m_cookies;
};
