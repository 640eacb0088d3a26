#pragma once
// The lobby's connection to a program it started as a local server: requests and their
// answers, the program's events for the lobby's sinks, and the program's process.

#include "platform/com/CComPtr.h"
#include "platform/com/CLocalServerChannel.h"
#include "platform/com/IDispatch.h"
#include "platform/com/LocalServerWire.h"

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>

class CLocalServerConnection {
public:
    // Takes over the connected socket and the process (its pid and a pidfd).
    CLocalServerConnection(int fd, int pid, int pidFd);
    ~CLocalServerConnection();
    CLocalServerConnection(const CLocalServerConnection&) = delete;
    CLocalServerConnection& operator=(const CLocalServerConnection&) = delete;

    struct Answer {
        HRESULT hr = RPC_E_DISCONNECTED;
        uint32_t object = 0;
        uint32_t member = 0;
    };
    // Sends a request and waits for its answer. Events that come meanwhile are delivered to
    // their sinks once the answer is in, before this returns.
    Answer Request(WireHeader header, std::string_view body = {});
    // The same for a packet as it is (callId read from its header where it has one).
    Answer Transact(std::string_view packet);

    void AddSink(uint32_t object, uint32_t cookie, CComPtr<IDispatch> sink);
    void RemoveSink(uint32_t object, uint32_t cookie);

    // Delivers events until the program ends (its exit status: the code, or 128 + the
    // signal that ended it) or, when `stopOnSignal`, until SIGINT, SIGTERM or SIGHUP arrives
    // (nothing).
    std::optional<int> WaitForExit(bool stopOnSignal);
    // The program's process, for looking at what it uses.
    int Pid() const { return m_pid; }

private:
    Answer AwaitAnswer(uint32_t callId);
    void DeliverEvents();
    void DeliverEvent(std::string_view packet);
    void Reap(bool wait);

    CLocalServerChannel m_channel;
    int m_pid = -1;
    int m_pidFd = -1;
    std::optional<int> m_exitStatus;
    uint32_t m_nextCallId = 1;
    std::deque<std::string> m_events;
    std::map<std::pair<uint32_t, uint32_t>, CComPtr<IDispatch>> m_sinks;
};
