/*
 * Wraps the GameSocket engine in a COM object, so that callers work through interfaces and hear of
 * results through events. Calls go inward: each method converts its COM arguments and hands them
 * to the engine, and the ones with a result pointer report the outcome there while returning S_OK
 * either way. Events go outward: two callbacks given to the engine at construction end in Fire,
 * which raises them on the connection point.
 */
#include "platform/controls/QorbSock.h"

#include "platform/com/CComConnectionPoint.h"
#include "platform/com/CComObject.h"
#include "platform/controls/GameSocket.h"
#include "platform/sys/Diagnostics.h"

#include <string>

namespace platform {

class QorbSock : public CComObjectRoot, public IDispatchImpl<IGameSocket>, public CComConnectionPointContainer {
public:
    using InterfaceMap = ComInterfaceMap<IGameSocket, IDispatch, IConnectionPointContainer>;

    QorbSock();

    HRESULT Close() override;
    HRESULT Connect(BSTR host, int32_t port, VARIANT_BOOL* pResult) override;
    HRESULT SendData(const uint8_t* pData, int16_t nCount, int16_t nFlags, int16_t* pResult) override;
    HRESULT SetProxy(int16_t nKind, BSTR host, int32_t port) override;
    HRESULT SetProxyAuth(int16_t nKind, BSTR host, int32_t port, BSTR user, BSTR password) override;
    HRESULT RequestData(int32_t nCount, VARIANT_BOOL* pResult) override;
    HRESULT SetTimeOut(int32_t nMilliseconds) override;

private:
    void Fire(DISPID dispid, std::initializer_list<VARIANT> args);

    // The engine's callbacks capture this object's address; being a member, the engine is
    // destroyed together with the object they point to.
    GameSocket m_socket;
};

namespace {

// Takes the length from the BSTR itself rather than from a terminator, so embedded zero bytes
// survive. A null BSTR becomes an empty string.
std::string Text(BSTR text)
{
    return text ? std::string(text, SysStringLen(text)) : std::string();
}

} // namespace

QorbSock::QorbSock()
    : CComConnectionPointContainer({IGameSocketEvents::iid}),
      m_socket({.connectResult = [this](int16_t result) { Fire(DISPID_ConnectResult, {VariantOf(result)}); },
                .dataArrived =
                    [this](std::span<const uint8_t> data) {
                        // The sink receives the address of the engine's own bytes and their count,
                        // not a copy of them.
                        Fire(DISPID_DataArrived, {VariantOf(static_cast<const void*>(data.data())),
                                                  VariantOf(static_cast<int32_t>(data.size()))});
                    }})
{
}

HRESULT QorbSock::Close()
{
    m_socket.Close();
    return S_OK;
}

HRESULT QorbSock::Connect(BSTR host, int32_t port, VARIANT_BOOL* pResult)
{
    // The Boolean tells only whether the attempt started; its outcome arrives later through the
    // ConnectResult event.
    const bool started = m_socket.Connect(Text(host), port);
    if (pResult)
        *pResult = started ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

HRESULT QorbSock::SendData(const uint8_t* pData, int16_t nCount, int16_t, int16_t* pResult)
{
    // Stays 0 for a count of zero or less and for a null address, so neither reaches the engine.
    // The flags argument is ignored.
    int16_t sent = 0;
    if (nCount > 0 && !pData)
        Diag("QorbSock: SendData of %d bytes without an address", nCount);
    else if (nCount > 0)
        sent = static_cast<int16_t>(m_socket.SendData({pData, static_cast<size_t>(nCount)}));
    if (pResult)
        *pResult = sent;
    return S_OK;
}

HRESULT QorbSock::SetProxy(int16_t nKind, BSTR host, int32_t port)
{
    m_socket.SetProxy(nKind, Text(host), port);
    return S_OK;
}

HRESULT QorbSock::SetProxyAuth(int16_t nKind, BSTR host, int32_t port, BSTR user, BSTR password)
{
    m_socket.SetProxyAuth(nKind, Text(host), port, Text(user), Text(password));
    return S_OK;
}

HRESULT QorbSock::RequestData(int32_t nCount, VARIANT_BOOL* pResult)
{
    const bool accepted = m_socket.RequestData(nCount);
    if (pResult)
        *pResult = accepted ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

HRESULT QorbSock::SetTimeOut(int32_t nMilliseconds)
{
    m_socket.SetTimeOut(nMilliseconds);
    return S_OK;
}

void QorbSock::Fire(DISPID dispid, std::initializer_list<VARIANT> args)
{
    // A sink may release the last outside reference inside the event.
    CComPtr<IGameSocket> keepAlive(this);
    ConnectionPoint(IGameSocketEvents::iid).Fire(dispid, args);
}

CComPtr<IGameSocket> CreateQorbSock()
{
    // The class is local to this source file, so this function is how other code obtains the
    // control.
    return CComObject<QorbSock>::Create<IGameSocket>(nullptr);
}

} // namespace platform
