#pragma once
// The proxy of the socket control's next connection, as the caller set it.

#include <cstdint>
#include <string>

namespace platform {

enum class ProxyKind : int16_t {
    None = 0,
    Socks4 = 1,
    Socks5 = 2,
    Socks5Password = 3, // user and password, RFC 1929
    HttpConnect = 4,    // Basic authentication when a password is set
};

struct ProxySettings {
    ProxyKind kind = ProxyKind::None;
    std::string host;
    uint16_t port = 0;
    std::string user;
    std::string password; // never written to diagnostics
};

} // namespace platform
