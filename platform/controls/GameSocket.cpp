/*
 * Runs one TCP connection as a state machine on the UI loop. Connect resolves the host or its
 * proxy, tries the addresses in turn and negotiates with the proxy if one is set; Established or
 * Fail then posts the result. Once connected, SendData fills m_send for Flush to empty, and
 * RequestData sets the count that ReadData and Deliver serve from m_recv. UpdateInterest derives
 * what the loop watches from the state, the send queue and the request. Posted events carry
 * m_nGeneration, so OnMessage can drop those from before the latest Reset. A proxy must be set
 * before Connect.
 */
#include "platform/controls/GameSocket.h"

#include "platform/sys/Diagnostics.h"
#include "platform/ui/MessageLoop.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr UINT kPostedConnectResult = WM_USER + 1;
constexpr UINT kPostedDeliver = WM_USER + 2;
constexpr UINT_PTR kTimeOutTimer = 1;
// Bytes read at a time; with one request of at most kMaxRequest outstanding and reads only
// while it is short, the receive buffer stays below the two together.
constexpr size_t kReadChunk = 16 * 1024;

MessageLoop& Loop() { return MessageLoop::Main(); }

// True for a dotted IPv4 address, false for a host name, which Connect must resolve first for
// SOCKS4.
bool IsIPv4(const std::string& host)
{
    in_addr address{};
    return inet_pton(AF_INET, host.c_str(), &address) == 1;
}

bool WouldBlock(int error) { return error == EAGAIN || error == EWOULDBLOCK; }

} // namespace

GameSocket::GameSocket(Events events) : m_events(std::move(events)) {}

// Stops the resolver, the timer and the watch, whose callbacks would otherwise reach a destroyed
// object.
GameSocket::~GameSocket()
{
    Reset();
}

void GameSocket::Close()
{
    Reset();
    m_proxy = {};
    m_bProxyUnusable = false;
}

bool GameSocket::Connect(const std::string& host, int32_t port)
{
    // Comes before the checks, so even a refused Connect ends the old connection.
    Reset();
    if (host.empty() || port < 1 || port > 65535) {
        Diag("GameSocket: cannot connect to \"%s\" port %d", host.c_str(), port);
        // Posted directly, because Fail would log the previous target: the new one is not stored
        // yet.
        PostToSelf(kPostedConnectResult, 0);
        return false;
    }
    m_targetHost = host;
    m_targetPort = static_cast<uint16_t>(port);
    if (m_bProxyUnusable) {
        Fail("the proxy cannot be used");
        return false;
    }
    if (m_proxy.kind == ProxyKind::None)
        Diag("GameSocket: connecting to %s:%d", host.c_str(), port);
    else
        Diag("GameSocket: connecting to %s:%d through proxy kind %d at %s:%u", host.c_str(), port,
             static_cast<int>(m_proxy.kind), m_proxy.host.c_str(), m_proxy.port);
    // One timer spans resolving, all address attempts and the proxy negotiation; Established or
    // Teardown stops it.
    if (m_nTimeOutMs > 0)
        Loop().SetTimer(this, kTimeOutTimer, static_cast<UINT>(m_nTimeOutMs));
    // SOCKS4 is given an IPv4 address here, so a host name is resolved before the proxy is
    // contacted. For the other kinds the handshake gets the host as the caller wrote it.
    if (m_proxy.kind == ProxyKind::Socks4 && !IsIPv4(host)) {
        m_state = State::ResolvingTarget;
        m_resolver.Resolve(host, m_targetPort, [this](std::vector<SocketAddress> a) { OnTargetResolved(std::move(a)); });
        return true;
    }
    ResolvePeer();
    return true;
}

// The count returned means queued, not sent: what the kernel does not take at once stays in m_send
// until the socket is writable. Outside Connected the result is 0.
int32_t GameSocket::SendData(std::span<const uint8_t> data)
{
    if (m_state != State::Connected || data.empty())
        return 0;
    m_send.insert(m_send.end(), data.begin(), data.end());
    Flush();
    return static_cast<int32_t>(data.size());
}

void GameSocket::SetProxy(int16_t kind, const std::string& host, int32_t port)
{
    SetProxyAuth(kind, host, port, {}, {});
}

void GameSocket::SetProxyAuth(int16_t kind, const std::string& host, int32_t port, const std::string& user,
                              const std::string& password)
{
    // A proxy that cannot be used fails the connect rather than being bypassed.
    m_bProxyUnusable = kind < 0 || kind > 4 || (kind != 0 && (host.empty() || port < 1 || port > 65535));
    if (m_bProxyUnusable) {
        Diag("GameSocket: proxy kind %d at %s:%d cannot be used", kind, host.c_str(), port);
        m_proxy = {};
        return;
    }
    m_proxy = {static_cast<ProxyKind>(kind), host, static_cast<uint16_t>(port), user, password};
}

bool GameSocket::RequestData(int32_t count)
{
    if (count < 1 || count > kMaxRequest) {
        Diag("GameSocket: request of %d bytes refused (at most %d)", count, kMaxRequest);
        return false;
    }
    // PeerClosed is allowed so that bytes received before the close can still be fetched.
    if (m_state != State::Connected && m_state != State::PeerClosed)
        return false;
    m_nRequest = count;
    // Enough bytes may be buffered already, and then no readiness event would bring them out, so
    // the delivery is posted. Two such requests in a row post twice: the first message serves the
    // newer count, and the second finds no request and does nothing.
    if (m_recv.size() >= static_cast<size_t>(count))
        PostToSelf(kPostedDeliver);
    UpdateInterest();
    return true;
}

LRESULT GameSocket::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Tested before the generation, because wParam holds the timer's id here and not a generation.
    if (message == WM_TIMER && wParam == kTimeOutTimer) {
        Fail("timed out");
        return 0;
    }
    if (wParam != m_nGeneration)
        return 0;
    if (message == kPostedConnectResult && m_events.connectResult)
        m_events.connectResult(static_cast<int16_t>(lParam));
    else if (message == kPostedDeliver)
        Deliver();
    return 0;
}

void GameSocket::Reset()
{
    // Raised before anything new is posted, so earlier messages no longer match while later ones
    // do.
    ++m_nGeneration;
    Teardown();
}

// Returns to Idle and drops both buffers, but leaves the generation, the proxy and the target
// alone. Fail relies on the target only for its log line, written before this call.
void GameSocket::Teardown()
{
    m_resolver.Cancel();
    Loop().KillTimer(this, kTimeOutTimer);
    CloseFd();
    m_pHandshake.reset();
    m_addresses.clear();
    m_send.clear();
    m_recv.clear();
    m_nRequest = 0;
    m_state = State::Idle;
}

void GameSocket::OnTargetResolved(std::vector<SocketAddress> addresses)
{
    // The first IPv4 address replaces the host name as the target, and the proxy itself is
    // resolved next. Other address families are passed over.
    for (const SocketAddress& a : addresses) {
        if (a.storage.ss_family != AF_INET)
            continue;
        char text[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(a.storage).sin_addr, text, sizeof text);
        m_targetHost = text;
        return ResolvePeer();
    }
    Fail("no IPv4 address for the SOCKS4 target");
}

void GameSocket::ResolvePeer()
{
    m_state = State::Resolving;
    const bool proxied = m_proxy.kind != ProxyKind::None;
    m_resolver.Resolve(proxied ? m_proxy.host : m_targetHost, proxied ? m_proxy.port : m_targetPort,
                       [this](std::vector<SocketAddress> addresses) {
                           m_addresses = std::move(addresses);
                           m_nNextAddress = 0;
                           TryNextAddress();
                       });
}

// Takes up where the last attempt stopped: the index moves on before the attempt, so a later
// failure in OnConnectFinished leads to the next address. CloseFd first discards the socket that
// failed.
void GameSocket::TryNextAddress()
{
    CloseFd();
    while (m_nNextAddress < m_addresses.size()) {
        const SocketAddress& address = m_addresses[m_nNextAddress++];
        const int fd = socket(address.storage.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            Diag("GameSocket: socket failed, errno %d", errno);
            continue;
        }
        m_fd = fd;
        // A game sends small packets that a person waits on: none is held back for the
        // acknowledgement of the one before.
        const int on = 1;
        if (setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on) != 0)
            Diag("GameSocket: TCP_NODELAY not set, errno %d", errno);
        if (connect(fd, reinterpret_cast<const sockaddr*>(&address.storage), address.length) == 0 || errno == EINPROGRESS) {
            // Even a connect that completed at once is finished from the loop.
            m_state = State::Connecting;
            m_nWatch = Loop().WatchFd(fd, false, true, [this](bool readable, bool writable) { OnReady(readable, writable); });
            return;
        }
        Diag("GameSocket: connect failed, errno %d", errno);
        CloseFd();
    }
    Fail(m_addresses.empty() ? "unknown host" : "refused or unreachable");
}

void GameSocket::OnReady(bool readable, bool writable)
{
    switch (m_state) {
    case State::Connecting:
        return OnConnectFinished();
    case State::Negotiating:
    case State::Connected:
        // Flush can end the connection, so the state is read again before reading; otherwise a
        // closed socket would be used.
        if (writable)
            Flush();
        if (readable && m_state == State::Negotiating)
            Negotiate();
        else if (readable && m_state == State::Connected)
            ReadData();
        return;
    default:
        return;
    }
}

void GameSocket::OnConnectFinished()
{
    int error = 0;
    socklen_t length = sizeof error;
    // Writability just says that the connect has ended; SO_ERROR tells whether it succeeded.
    if (getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
        error = errno;
    if (error) {
        Diag("GameSocket: connect failed, errno %d", error);
        return TryNextAddress();
    }
    if (m_proxy.kind == ProxyKind::None)
        return Established();
    m_pHandshake = std::make_unique<ProxyHandshake>(m_proxy, m_targetHost, m_targetPort);
    if (m_pHandshake->Start() == ProxyHandshake::Step::Failed)
        return Fail("proxy request cannot be made");
    // Set before Flush, so that a send error counts as a failed connect and UpdateInterest starts
    // watching for the proxy's answer.
    m_state = State::Negotiating;
    m_send = m_pHandshake->TakeOutput();
    Flush();
}

void GameSocket::Negotiate()
{
    uint8_t buffer[4096];
    const ssize_t n = recv(m_fd, buffer, sizeof buffer, 0);
    // Nothing was read, so the handshake waits for the next readiness. A result of 0 is the
    // proxy's close and fails the connect.
    if (n < 0 && (WouldBlock(errno) || errno == EINTR))
        return;
    if (n <= 0)
        return Fail("proxy closed the connection");
    size_t consumed = 0;
    const ProxyHandshake::Step step = m_pHandshake->Feed({buffer, static_cast<size_t>(n)}, consumed);
    if (step == ProxyHandshake::Step::Failed)
        return Fail("proxy refused");
    if (step == ProxyHandshake::Step::Done) {
        // A server that speaks first may already have sent through the tunnel.
        m_recv.assign(buffer + consumed, buffer + n);
        return Established();
    }
    std::vector<uint8_t> output = m_pHandshake->TakeOutput();
    m_send.insert(m_send.end(), output.begin(), output.end());
    Flush();
}

// No request can be waiting yet, so reading pauses until RequestData is called.
void GameSocket::Established()
{
    Loop().KillTimer(this, kTimeOutTimer);
    m_pHandshake.reset();
    m_state = State::Connected;
    UpdateInterest();
    PostToSelf(kPostedConnectResult, 1);
}

void GameSocket::Fail(const char* why)
{
    Diag("GameSocket: connect to %s:%u failed: %s", m_targetHost.c_str(), m_targetPort, why);
    Teardown();
    PostToSelf(kPostedConnectResult, 0);
}

void GameSocket::ReadData()
{
    // Reads until the request is covered or the socket has no more for now. If the peer closes
    // first, the bytes stay in m_recv; a request for more than that remains unanswered, while a
    // smaller one can still be served.
    while (m_nRequest > 0 && m_recv.size() < static_cast<size_t>(m_nRequest)) {
        uint8_t buffer[kReadChunk];
        const ssize_t n = recv(m_fd, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && WouldBlock(errno))
            break;
        if (n <= 0) {
            EndByPeer(n == 0 ? "closed by the peer" : "receive failed");
            break;
        }
        m_recv.insert(m_recv.end(), buffer, buffer + n);
    }
    UpdateInterest();
    Deliver();
}

void GameSocket::Flush()
{
    while (!m_send.empty()) {
        // MSG_NOSIGNAL turns a send on a broken connection into an error return instead of a
        // SIGPIPE that would end the process.
        const ssize_t n = send(m_fd, m_send.data(), m_send.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && WouldBlock(errno))
            break;
        if (n < 0) {
            if (m_state == State::Negotiating)
                return Fail("sending to the proxy failed");
            return EndByPeer("send failed");
        }
        // A send may take part of the queue: if 300 of 1000 bytes go out, the other 700 move to
        // the front and keep their order.
        m_send.erase(m_send.begin(), m_send.begin() + n);
    }
    UpdateInterest();
}

// Keeps m_recv and the request, unlike Teardown, and posts no event.
void GameSocket::EndByPeer(const char* why)
{
    Diag("GameSocket: connection to %s:%u ended: %s", m_targetHost.c_str(), m_targetPort, why);
    CloseFd();
    m_send.clear();
    m_state = State::PeerClosed;
}

void GameSocket::Deliver()
{
    if (m_nRequest < 1 || m_recv.size() < static_cast<size_t>(m_nRequest))
        return;
    // The bytes are copied out and the request cleared before the handler runs, so a Close or a
    // new request made inside it cannot disturb the data it was given.
    std::vector<uint8_t> data(m_recv.begin(), m_recv.begin() + m_nRequest);
    m_recv.erase(m_recv.begin(), m_recv.begin() + m_nRequest);
    m_nRequest = 0;
    UpdateInterest();
    // The handler may ask again, close or connect: nothing of this call follows it.
    if (m_events.dataArrived)
        m_events.dataArrived(data);
}

void GameSocket::UpdateInterest()
{
    if (!m_nWatch)
        return;
    const bool open = m_state == State::Negotiating || m_state == State::Connected;
    // Without an unmet request a connected socket is not read, so unread data stays in the kernel
    // and TCP slows the sender. While connecting, writability signals the outcome.
    const bool read = m_state == State::Negotiating
                      || (m_state == State::Connected && m_nRequest > 0 && m_recv.size() < static_cast<size_t>(m_nRequest));
    const bool write = m_state == State::Connecting || (open && !m_send.empty());
    Loop().SetFdInterest(m_nWatch, read, write);
}

void GameSocket::CloseFd()
{
    // Unwatched before closing, as the system may give the same descriptor number to the next
    // socket.
    if (m_nWatch)
        Loop().UnwatchFd(m_nWatch);
    m_nWatch = 0;
    if (m_fd >= 0)
        close(m_fd);
    m_fd = -1;
}

void GameSocket::PostToSelf(UINT message, LPARAM lParam)
{
    Loop().Post(this, message, m_nGeneration, lParam);
}

} // namespace platform
