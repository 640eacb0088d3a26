/*
 * Carries requests to the started program one at a time and blocks until the matching answer
 * arrives. Events that turn up during the wait are queued in m_events and reach the sinks in
 * m_sinks only after the answer is in. When no request is running, WaitForExit polls the socket,
 * the process and optionally a signal descriptor, delivering events directly. The exit status is
 * collected once and kept in m_exitStatus.
 */
#include "platform/com/CLocalServerConnection.h"

#include "platform/sys/Diagnostics.h"

#include <cerrno>
#include <csignal>
#include <poll.h>
#include <sys/signalfd.h>
#include <sys/wait.h>
#include <unistd.h>

CLocalServerConnection::CLocalServerConnection(int fd, int pid, int pidFd) : m_channel(fd), m_pid(pid), m_pidFd(pidFd) {}

CLocalServerConnection::~CLocalServerConnection()
{
    // Collects the status only if the program has already ended, so destroying the connection does
    // not block on one still running.
    Reap(false);
    if (m_pidFd >= 0) ::close(m_pidFd);
}

CLocalServerConnection::Answer CLocalServerConnection::Request(WireHeader header, std::string_view body)
{
    // Replaces whatever call number the caller put in the header.
    header.callId = m_nextCallId++;
    CWireWriter w;
    PutHeader(w, header);
    w.PutBytes(body.data(), body.size());
    if (!m_channel.Send(w.Bytes())) return {};
    Answer answer = AwaitAnswer(header.callId);
    // Only now may sinks run: a sink can make a request of its own, and that nested wait would
    // drop this call's answer as unexpected if it were still outstanding.
    DeliverEvents();
    return answer;
}

CLocalServerConnection::Answer CLocalServerConnection::Transact(std::string_view packet)
{
    CWireReader r(packet);
    uint32_t kind = 0, callId = 0;
    // A packet too short to hold a call number waits for 0, the number the host also uses when it
    // cannot read one.
    if (!r.Get(kind) || !r.Get(callId)) callId = 0;
    if (!m_channel.Send(packet)) return {};
    Answer answer = AwaitAnswer(callId);
    DeliverEvents();
    return answer;
}

CLocalServerConnection::Answer CLocalServerConnection::AwaitAnswer(uint32_t callId)
{
    std::string packet;
    for (;;) {
        auto received = m_channel.Receive(packet);
        // The default Answer holds RPC_E_DISCONNECTED, so a lost connection reaches the caller as
        // a failed HRESULT.
        if (received == CLocalServerChannel::Received::Closed) return {};
        if (received != CLocalServerChannel::Received::Packet) {
            platform::Diag("LocalServer: oversized packet from the program dropped");
            continue;
        }
        CWireReader r(packet);
        auto header = GetHeader(r);
        if (header && header->kind == WireKind::Event) {
            m_events.push_back(packet);
            continue;
        }
        int32_t hr = 0;
        // An answer must be exactly a header and an HRESULT, and carry the awaited number;
        // anything else is skipped and the wait goes on.
        if (!header || header->kind != WireKind::Answer || !r.Get(hr) || !r.AtEnd() || header->callId != callId) {
            platform::Diag("LocalServer: unexpected packet of %zu bytes from the program dropped", packet.size());
            continue;
        }
        return {hr, header->object, header->member};
    }
}

void CLocalServerConnection::AddSink(uint32_t object, uint32_t cookie, CComPtr<IDispatch> sink)
{
    m_sinks[{object, cookie}] = std::move(sink);
}

void CLocalServerConnection::RemoveSink(uint32_t object, uint32_t cookie)
{
    // The sink may hold the last reference to the caller: keep it until the entry is gone.
    auto it = m_sinks.find({object, cookie});
    if (it == m_sinks.end()) return;
    CComPtr<IDispatch> gone = std::move(it->second);
    m_sinks.erase(it);
}

void CLocalServerConnection::DeliverEvents()
{
    while (!m_events.empty()) {
        std::string packet = std::move(m_events.front());
        // Taken off the queue before delivery, so a sink that re-enters this loop through its own
        // request continues with the next event and does not see this one again.
        m_events.pop_front();
        DeliverEvent(packet);
    }
}

void CLocalServerConnection::DeliverEvent(std::string_view packet)
{
    CWireReader r(packet);
    auto header = GetHeader(r);
    std::vector<VARIANT> values;
    if (!header || !GetEventArgs(r, values)) {
        platform::Diag("LocalServer: malformed event of %zu bytes dropped", packet.size());
    } else if (auto it = m_sinks.find({header->object, header->callId}); it != m_sinks.end()) {
        // In an event the callId field holds the cookie, which completes the key. The extra
        // reference keeps the sink alive if its handler unadvises itself during Invoke.
        CComPtr<IDispatch> sink = it->second;
        DISPPARAMS params{values.data(), nullptr, UINT(values.size()), 0};
        sink->Invoke(static_cast<DISPID>(header->member), IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params,
                     nullptr, nullptr, nullptr);
    }
    for (VARIANT& v : values) VariantClear(&v);
}

void CLocalServerConnection::Reap(bool wait)
{
    // After a successful wait the pid may belong to another process, so it is not waited for
    // again. Zero or a negative pid would make waitpid match a group of children or any child.
    if (m_exitStatus || m_pid <= 0) return;
    int status = 0;
    pid_t done = 0;
    do done = ::waitpid(m_pid, &status, wait ? 0 : WNOHANG);
    while (done < 0 && errno == EINTR);
    if (done != m_pid) return;
    // An exit code of 3 gives 3; death by SIGKILL (9) gives 128 + 9 = 137.
    m_exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : 1;
}

std::optional<int> CLocalServerConnection::WaitForExit(bool stopOnSignal)
{
    sigset_t signals, previous;
    sigemptyset(&signals);
    int signalFd = -1;
    if (stopOnSignal) {
        // The signals are blocked so that they stay pending for the signalfd instead of taking
        // their normal action; the previous mask is restored at the end.
        for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&signals, s);
        ::pthread_sigmask(SIG_BLOCK, &signals, &previous);
        signalFd = ::signalfd(-1, &signals, SFD_CLOEXEC);
    }
    bool stopped = false;
    while (!m_exitStatus && !stopped) {
        // poll ignores negative descriptors, so a closed channel or an unused signal slot drops
        // out while the indexes stay fixed.
        pollfd fds[3] = {{m_pidFd, POLLIN, 0}, {m_channel.IsClosed() ? -1 : m_channel.Fd(), POLLIN, 0},
                         {signalFd, POLLIN, 0}};
        if (::poll(fds, 3, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (fds[1].revents) {
            std::string packet;
            // A closed peer also makes the socket ready. Receive then marks the channel closed,
            // and the next round leaves it out instead of spinning on it.
            if (m_channel.Receive(packet, false) == CLocalServerChannel::Received::Packet) {
                CWireReader r(packet);
                auto header = GetHeader(r);
                if (header && header->kind == WireKind::Event) DeliverEvent(packet);
            }
        }
        if (fds[2].revents) {
            signalfd_siginfo info{};
            stopped = ::read(signalFd, &info, sizeof info) == sizeof info;
        }
        // A pidfd becomes readable when its process ends, so this blocking wait returns promptly.
        if (fds[0].revents) Reap(true);
    }
    if (stopOnSignal) {
        if (signalFd >= 0) ::close(signalFd);
        ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    }
    return stopped ? std::nullopt : m_exitStatus;
}
