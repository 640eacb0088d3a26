#pragma once
// The socket control QorbSock: IGameSocket over the GameSocket engine, raising
// IGameSocketEvents on its connection point from the UI loop.

#include "platform/com/CComConnectionPoint.h"
#include "platform/com/CComObject.h"
#include "platform/controls/GameSocket.h"
#include "platform/controls/IGameSocket.h"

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

    GameSocket m_socket;
};

// A new socket control with its first reference.
CComPtr<IGameSocket> CreateQorbSock();

} // namespace platform
