#pragma once
// The client side of one proxy negotiation (SOCKS4, SOCKS5 with or without user and
// password, HTTP CONNECT), as bytes in and bytes out: no socket of its own.

#include "platform/controls/ProxySettings.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class ProxyHandshake {
public:
    enum class Step { Wait, Done, Failed };

    // For SOCKS4 the target host must be a numeric IPv4 address (the caller resolves it);
    // the others pass names on to the proxy.
    ProxyHandshake(const ProxySettings& proxy, std::string targetHost, uint16_t targetPort);

    // Prepares the first request; Failed when the target or credentials cannot be sent.
    Step Start();
    // The bytes to send now; empty when the proxy's turn.
    std::vector<uint8_t> TakeOutput();
    // Consumes the proxy's reply bytes from the front of `in`, never more than its replies
    // take: what follows belongs to the tunnel.
    Step Feed(std::span<const uint8_t> in, size_t& consumed);

private:
    enum class Expect { Nothing, Socks4Reply, Socks5Method, Socks5AuthStatus, Socks5Reply, HttpReply };

    Step OnReply();
    Step Socks5Request();
    void Append(std::string_view bytes);

    ProxySettings m_proxy;
    std::string m_targetHost;
    uint16_t m_targetPort = 0;
    Expect m_expect = Expect::Nothing;
    std::vector<uint8_t> m_output;
    std::vector<uint8_t> m_reply;
};

} // namespace platform
