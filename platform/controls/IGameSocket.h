#pragma once
// The platform's socket control as the system calls it: the dispatch interface
// IGameSocket (methods in the order of their dispatch identifiers 2, 3, 5, 7, 8, 9, 10) and
// the event interface IGameSocketEvents.

#include "platform/com/IDispatch.h"

#include <cstdint>

struct IGameSocket : IDispatch {
    static constexpr IID iid = platform::MakeGuid("{DCC7608B-5F35-45D0-9797-16EEA2713CDE}");

    // Harmless when unconnected; forgets the proxy set for the next connect.
    virtual HRESULT Close() = 0;
    // The outcome arrives as ConnectResult; pResult (may be null) says whether it started.
    virtual HRESULT Connect(BSTR host, int32_t port, VARIANT_BOOL* pResult) = 0;
    // Queues nCount bytes (nFlags is 0); the caller may free them when the call returns.
    virtual HRESULT SendData(const uint8_t* pData, int16_t nCount, int16_t nFlags, int16_t* pResult) = 0;
    // Kind 1 SOCKS4, 2 SOCKS5, 4 HTTP CONNECT; for the next Connect.
    virtual HRESULT SetProxy(int16_t nKind, BSTR host, int32_t port) = 0;
    // Kind 3 SOCKS5 with user and password, 2 without, 4 HTTP CONNECT with Basic
    // authentication when a password is given.
    virtual HRESULT SetProxyAuth(int16_t nKind, BSTR host, int32_t port, BSTR user, BSTR password) = 0;
    // The next nCount received bytes in one DataArrived; at most 64 KiB.
    virtual HRESULT RequestData(int32_t nCount, VARIANT_BOOL* pResult) = 0;
    // Bounds each later connect, proxy negotiation included.
    virtual HRESULT SetTimeOut(int32_t nMilliseconds) = 0;
};

// Dispatch events: 1 ConnectResult(short result: 1 connected, 0 failed);
// 2 DataArrived(VARIANT data: the bytes' address, valid during the event; long length).
struct IGameSocketEvents : IDispatch {
    static constexpr IID iid = platform::MakeGuid("{DA2FAA7D-4221-44F3-8488-E5D82215792C}");
};

inline constexpr DISPID DISPID_ConnectResult = 1;
inline constexpr DISPID DISPID_DataArrived = 2;
