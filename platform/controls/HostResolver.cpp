/*
 * Runs getaddrinfo for a host and port and hands the addresses to a callback on the main loop.
 * Resolve puts the callback in a shared Pending record, and the finished lookup posts a task that
 * calls whatever callback the record still holds. Cancelling empties the record, which is how a
 * lookup already under way goes unheard.
 */
#include "platform/controls/HostResolver.h"

#include "platform/sys/Diagnostics.h"
#include "platform/ui/MessageLoop.h"

#include <cstring>
#include <netdb.h>
#include <thread>
#include <utility>

namespace platform {
namespace {

std::vector<SocketAddress> Lookup(const std::string& host, uint16_t port, int flags)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    // The service is a decimal port, so no service name needs looking up.
    hints.ai_flags = flags | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    if (const int error = getaddrinfo(host.c_str(), service.c_str(), &hints, &found)) {
        Diag("HostResolver: %s: %s", host.c_str(), gai_strerror(error));
        return {};
    }
    std::vector<SocketAddress> addresses;
    for (const addrinfo* a = found; a; a = a->ai_next) {
        if (a->ai_addrlen > sizeof(sockaddr_storage))
            continue;
        SocketAddress address;
        std::memcpy(&address.storage, a->ai_addr, a->ai_addrlen);
        address.length = a->ai_addrlen;
        addresses.push_back(address);
    }
    freeaddrinfo(found);
    return addresses;
}

// AI_NUMERICHOST rules out a name lookup, so this can run on the loop thread.
bool IsNumeric(const std::string& host)
{
    addrinfo hints{};
    hints.ai_flags = AI_NUMERICHOST;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0)
        return false;
    freeaddrinfo(found);
    return true;
}

} // namespace

void HostResolver::Resolve(const std::string& host, uint16_t port, Done done)
{
    Cancel();
    m_pending = std::make_shared<Pending>(Pending{std::move(done)});
    // Captures the record and not the resolver, which may be gone when the lookup ends.
    auto finish = [pending = m_pending](std::vector<SocketAddress> addresses) {
        MessageLoop::Main().PostTask([pending, addresses = std::move(addresses)]() mutable {
            // Takes the callback out before calling it, so it runs once and may itself call
            // Resolve or Cancel.
            if (Done done = std::exchange(pending->done, nullptr))
                done(std::move(addresses));
        });
    };
    if (IsNumeric(host))
        return finish(Lookup(host, port, AI_NUMERICHOST));
    // Detached: a lookup cannot be interrupted, so a cancelled one finishes unheard.
    std::thread([finish = std::move(finish), host, port]() mutable { finish(Lookup(host, port, 0)); }).detach();
}

void HostResolver::Cancel()
{
    // The worker holds its own share of the record, so dropping m_pending alone would not silence
    // it.
    if (m_pending)
        m_pending->done = nullptr;
    m_pending.reset();
}

} // namespace platform
