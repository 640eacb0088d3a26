#pragma once
// The socket control's engine: one TCP connection to the game server at a time, direct or
// through a proxy, non-blocking on the UI loop, with a send queue and pull-driven reads.
// The connection sends without delay (TCP_NODELAY): every packet goes out as it is queued.
//
// Every result comes later from the loop, never inside the call that caused it. Close and
// Connect drop whatever the old connection still had pending. Sends and read requests
// without a connection are dropped silently; a peer's close is only logged (the receiver's
// watchdog notices the silence that follows), except that bytes which arrived before it can
// still be requested.

#include "platform/controls/HostResolver.h"
#include "platform/controls/ProxyHandshake.h"
#include "platform/ui/Message.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {

class GameSocket : private MessageTarget {
public:
    // The largest count that one read request may ask for.
    static constexpr int32_t kMaxRequest = 64 * 1024;
    static constexpr int32_t kDefaultTimeOutMs = 60000;

    struct Events {
        std::function<void(int16_t result)> connectResult; // 1 connected, 0 failed
        std::function<void(std::span<const uint8_t> data)> dataArrived;
    };

    explicit GameSocket(Events events);
    ~GameSocket() override;

    // Also forgets the proxy: the next Connect goes direct unless one is set again.
    void Close();
    // False when the request could not even start (the failure still comes as an event).
    bool Connect(const std::string& host, int32_t port);
    // Queued and sent in order; returns the bytes taken.
    int32_t SendData(std::span<const uint8_t> data);
    void SetProxy(int16_t kind, const std::string& host, int32_t port);
    void SetProxyAuth(int16_t kind, const std::string& host, int32_t port, const std::string& user,
                      const std::string& password);
    // Exactly `count` bytes in one data event once they are there; replaces an earlier
    // request still waiting.
    bool RequestData(int32_t count);
    // Bounds each later connect, proxy negotiation included; 0 or less: no bound.
    void SetTimeOut(int32_t ms) { m_nTimeOutMs = ms; }

private:
    enum class State { Idle, ResolvingTarget, Resolving, Connecting, Negotiating, Connected, PeerClosed };

    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Reset also makes every event still posted for the old connection stale.
    void Reset();
    void Teardown();
    void OnTargetResolved(std::vector<SocketAddress> addresses);
    void ResolvePeer();
    void TryNextAddress();
    void OnReady(bool readable, bool writable);
    void OnConnectFinished();
    void Negotiate();
    void Established();
    void Fail(const char* why);
    void ReadData();
    void Flush();
    void EndByPeer(const char* why);
    void Deliver();
    void UpdateInterest();
    void CloseFd();
    void PostToSelf(UINT message, LPARAM lParam = 0);

    Events m_events;
    State m_state = State::Idle;
    // Counts connections; a posted event of an older one is dropped on arrival.
    uint32_t m_nGeneration = 0;
    int32_t m_nTimeOutMs = kDefaultTimeOutMs;

    ProxySettings m_proxy;
    bool m_bProxyUnusable = false;
    std::string m_targetHost;
    uint16_t m_targetPort = 0;
    HostResolver m_resolver;
    std::vector<SocketAddress> m_addresses;
    size_t m_nNextAddress = 0;
    std::unique_ptr<ProxyHandshake> m_pHandshake;

    int m_fd = -1;
    int m_nWatch = 0;
    std::vector<uint8_t> m_send;
    std::vector<uint8_t> m_recv;
    int32_t m_nRequest = 0; // 0: no read asked for
};

} // namespace platform
