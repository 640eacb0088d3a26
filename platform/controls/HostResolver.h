#pragma once
// Turns a host and port into TCP addresses without blocking the UI loop: numeric addresses
// at once, names through getaddrinfo on a worker thread. The answer always comes later, as
// a task on the main loop; Cancel (or the destructor) makes sure it never comes.

#include <sys/socket.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct SocketAddress {
    sockaddr_storage storage{};
    socklen_t length = 0;
};

class HostResolver {
public:
    using Done = std::function<void(std::vector<SocketAddress>)>;

    HostResolver() = default;
    HostResolver(const HostResolver&) = delete;
    HostResolver& operator=(const HostResolver&) = delete;
    ~HostResolver() { Cancel(); }

    // Replaces any resolution still running. An empty list means the name is unknown.
    void Resolve(const std::string& host, uint16_t port, Done done);
    void Cancel();

private:
    // Shared with the worker; `done` is touched on the loop thread only.
    struct Pending {
        Done done;
    };

    std::shared_ptr<Pending> m_pending;
};

} // namespace platform
