/*
 * Negotiates a tunnel to the target through a SOCKS4, SOCKS5 or HTTP proxy, without doing any
 * socket work itself. Start queues the first request and sets m_expect to the reply that must
 * follow; the caller sends what TakeOutput returns and passes received bytes to Feed. Feed gathers
 * one whole reply in m_reply and lets OnReply judge it, which ends the handshake or queues the
 * next request. SOCKS5 takes two exchanges, or three with a password; the others take one.
 */
#include "platform/controls/ProxyHandshake.h"

#include "platform/sys/Diagnostics.h"

#include <arpa/inet.h>
#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <utility>

namespace platform {
namespace {

// A proxy that sends more than this before the blank line is not an HTTP proxy.
constexpr size_t kMaxHttpReply = 8192;

// Turns three bytes into four digits of 6 bits each. A short last group is filled with zero bits,
// and its n bytes give n + 1 digits before the padding: "ab" is the group 0x616200 and becomes
// "YWI=".
std::string Base64(std::string_view text)
{
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < text.size(); i += 3) {
        const size_t n = std::min<size_t>(3, text.size() - i);
        uint32_t group = 0;
        for (size_t k = 0; k < 3; ++k)
            group = group << 8 | (k < n ? static_cast<uint8_t>(text[i + k]) : 0);
        for (size_t k = 0; k < 4; ++k)
            out += k <= n ? kDigits[group >> (18 - 6 * k) & 63] : '=';
    }
    return out;
}

const char* KindName(ProxyKind kind)
{
    switch (kind) {
    case ProxyKind::Socks4: return "SOCKS4";
    case ProxyKind::Socks5: return "SOCKS5";
    case ProxyKind::Socks5Password: return "SOCKS5 (user and password)";
    case ProxyKind::HttpConnect: return "HTTP";
    case ProxyKind::None: break;
    }
    return "no";
}

} // namespace

ProxyHandshake::ProxyHandshake(const ProxySettings& proxy, std::string targetHost, uint16_t targetPort)
    : m_proxy(proxy), m_targetHost(std::move(targetHost)), m_targetPort(targetPort)
{
}

// Builds the opening request for the proxy kind. Failed means that the settings or the target
// cannot be expressed in that protocol, and nothing has been queued.
ProxyHandshake::Step ProxyHandshake::Start()
{
    // Ports travel high byte first: 8080 is 0x1F90, sent as 31, 144.
    const uint8_t portHigh = m_targetPort >> 8, portLow = m_targetPort & 0xFF;
    switch (m_proxy.kind) {
    case ProxyKind::Socks4: {
        std::array<uint8_t, 4> ip{};
        // The request has room for four address bytes only, so a host name or an IPv6 address ends
        // here; names must be resolved beforehand.
        if (inet_pton(AF_INET, m_targetHost.c_str(), ip.data()) != 1) {
            Diag("ProxyHandshake: SOCKS4 needs an IPv4 target, not %s", m_targetHost.c_str());
            return Step::Failed;
        }
        // Version, CONNECT, port, address, and an empty user id with its terminator.
        m_output = {4, 1, portHigh, portLow, ip[0], ip[1], ip[2], ip[3], 0};
        m_expect = Expect::Socks4Reply;
        return Step::Wait;
    }
    case ProxyKind::Socks5:
        // Version 5, one method offered, method 0 (no authentication).
        m_output = {5, 1, 0};
        m_expect = Expect::Socks5Method;
        return Step::Wait;
    case ProxyKind::Socks5Password:
        // OnReply sends each length in a single byte, hence the limit of 255. An empty password is
        // allowed, an empty user name is not.
        if (m_proxy.user.empty() || m_proxy.user.size() > 255 || m_proxy.password.size() > 255) {
            Diag("ProxyHandshake: SOCKS5 user name of %zu bytes or password too long", m_proxy.user.size());
            return Step::Failed;
        }
        // Offers method 2 (user and password) alone, so the proxy cannot settle for an open
        // connection.
        m_output = {5, 1, 2};
        m_expect = Expect::Socks5Method;
        return Step::Wait;
    case ProxyKind::HttpConnect: {
        // The colons of an IPv6 address would run into the port, so it is bracketed: "::1" with
        // port 443 becomes "[::1]:443".
        const bool ipv6 = m_targetHost.find(':') != std::string::npos;
        const std::string authority = (ipv6 ? "[" + m_targetHost + "]" : m_targetHost) + ":" + std::to_string(m_targetPort);
        Append("CONNECT " + authority + " HTTP/1.1\r\nHost: " + authority + "\r\n");
        // The password decides: a user name without one sends no credentials.
        if (!m_proxy.password.empty())
            Append("Proxy-Authorization: Basic " + Base64(m_proxy.user + ":" + m_proxy.password) + "\r\n");
        Append("\r\n");
        m_expect = Expect::HttpReply;
        return Step::Wait;
    }
    case ProxyKind::None: break;
    }
    Diag("ProxyHandshake: no proxy kind %d", static_cast<int>(m_proxy.kind));
    return Step::Failed;
}

// Empties the queue, so the same bytes are not sent twice. Call it after Start and after Feed,
// since a later SOCKS5 request overwrites m_output.
std::vector<uint8_t> ProxyHandshake::TakeOutput()
{
    return std::exchange(m_output, {});
}

// Takes bytes singly to stop exactly at the end of a reply: after Done, the bytes from `consumed`
// on belong to the tunnelled connection and are left to the caller. A reply may be split over
// several calls, as m_reply keeps the part already received.
ProxyHandshake::Step ProxyHandshake::Feed(std::span<const uint8_t> in, size_t& consumed)
{
    consumed = 0;
    while (consumed < in.size()) {
        m_reply.push_back(in[consumed++]);
        bool complete = false;
        switch (m_expect) {
        case Expect::Socks4Reply: complete = m_reply.size() == 8; break;
        case Expect::Socks5Method:
        case Expect::Socks5AuthStatus: complete = m_reply.size() == 2; break;
        case Expect::Socks5Reply: {
            // Version, reply, reserved, address type, the bound address and port.
            if (m_reply.size() < 5)
                break;
            // The type is byte 3, but a name's length is byte 4, hence the wait for five bytes.
            // Type 1 makes a reply of 4 + 4 + 2 = 10 bytes; type 3 with a name of 11 has 1 + 11
            // address bytes and makes 18.
            const uint8_t type = m_reply[3];
            const size_t address = type == 1 ? 4 : type == 4 ? 16 : type == 3 ? 1 + m_reply[4] : 0;
            if (!address) {
                Diag("ProxyHandshake: SOCKS5 reply with address type %u", type);
                return Step::Failed;
            }
            complete = m_reply.size() == 4 + address + 2;
            break;
        }
        case Expect::HttpReply: {
            const std::string_view text(reinterpret_cast<const char*>(m_reply.data()), m_reply.size());
            // Tested after each byte, so the first blank line ends the reply and nothing behind it
            // is swallowed.
            complete = text.ends_with("\r\n\r\n");
            if (!complete && m_reply.size() >= kMaxHttpReply) {
                Diag("ProxyHandshake: HTTP proxy reply longer than %zu bytes", kMaxHttpReply);
                return Step::Failed;
            }
            break;
        }
        case Expect::Nothing:
            Diag("ProxyHandshake: %s proxy sent a byte out of turn", KindName(m_proxy.kind));
            return Step::Failed;
        }
        if (!complete)
            continue;
        const Step step = OnReply();
        // Cleared only now because OnReply reads the reply in place; the next one must start at
        // index 0.
        m_reply.clear();
        if (step != Step::Wait)
            return step;
    }
    return Step::Wait;
}

// Judges a complete reply. The fixed indexes rely on Feed having gathered the full length for the
// current m_expect.
ProxyHandshake::Step ProxyHandshake::OnReply()
{
    const std::vector<uint8_t>& r = m_reply;
    switch (m_expect) {
    case Expect::Socks4Reply:
        if (r[0] != 0 || r[1] != 0x5A) {
            Diag("ProxyHandshake: SOCKS4 proxy refused, version %u code 0x%02X", r[0], r[1]);
            return Step::Failed;
        }
        return Step::Done;
    case Expect::Socks5Method: {
        // Must equal the one method Start offered; a proxy that accepts none answers 0xFF and
        // fails here too.
        const uint8_t offered = m_proxy.kind == ProxyKind::Socks5Password ? 2 : 0;
        if (r[0] != 5 || r[1] != offered) {
            Diag("ProxyHandshake: SOCKS5 proxy chose method 0x%02X (version %u), not 0x%02X", r[1], r[0], offered);
            return Step::Failed;
        }
        if (offered == 0)
            return Socks5Request();
        // The login message has its own version, 1, followed by user name and password, each
        // behind its length byte.
        m_output = {1, static_cast<uint8_t>(m_proxy.user.size())};
        Append(m_proxy.user);
        m_output.push_back(static_cast<uint8_t>(m_proxy.password.size()));
        Append(m_proxy.password);
        m_expect = Expect::Socks5AuthStatus;
        return Step::Wait;
    }
    case Expect::Socks5AuthStatus:
        if (r[0] != 1 || r[1] != 0) {
            Diag("ProxyHandshake: SOCKS5 proxy refused the user and password (status %u)", r[1]);
            return Step::Failed;
        }
        return Socks5Request();
    case Expect::Socks5Reply:
        if (r[0] != 5 || r[1] != 0) {
            Diag("ProxyHandshake: SOCKS5 proxy refused the connection, version %u code %u", r[0], r[1]);
            return Step::Failed;
        }
        return Step::Done;
    case Expect::HttpReply: {
        // "HTTP/1.x 2xx": any success code opens the tunnel.
        const std::string_view text(reinterpret_cast<const char*>(r.data()), r.size());
        const std::string_view status = text.substr(0, text.find("\r\n"));
        // "HTTP/1.1 200" is 12 characters, with the space at index 8 and the first digit of the
        // code at 9. The length is tested before either is read.
        if (!status.starts_with("HTTP/1.") || status.size() < 12 || status[8] != ' ' || status[9] != '2') {
            Diag("ProxyHandshake: HTTP proxy answered \"%.*s\"", static_cast<int>(std::min<size_t>(status.size(), 80)),
                 status.data());
            return Step::Failed;
        }
        return Step::Done;
    }
    case Expect::Nothing: break;
    }
    return Step::Failed;
}

// Queues the CONNECT request once the proxy has accepted the method or the login. An address
// literal goes out in binary; anything else is sent as a name for the proxy to resolve.
ProxyHandshake::Step ProxyHandshake::Socks5Request()
{
    m_output = {5, 1, 0};
    std::array<uint8_t, 16> ip{};
    if (inet_pton(AF_INET, m_targetHost.c_str(), ip.data()) == 1) {
        m_output.push_back(1);
        // The buffer is sized for IPv6; an IPv4 address fills just its first four bytes.
        m_output.insert(m_output.end(), ip.begin(), ip.begin() + 4);
    } else if (inet_pton(AF_INET6, m_targetHost.c_str(), ip.data()) == 1) {
        m_output.push_back(4);
        m_output.insert(m_output.end(), ip.begin(), ip.end());
    } else {
        // The name follows a one-byte length, so it must have 1 to 255 bytes.
        if (m_targetHost.empty() || m_targetHost.size() > 255) {
            Diag("ProxyHandshake: SOCKS5 target name of %zu bytes", m_targetHost.size());
            return Step::Failed;
        }
        m_output.push_back(3);
        m_output.push_back(static_cast<uint8_t>(m_targetHost.size()));
        Append(m_targetHost);
    }
    m_output.push_back(static_cast<uint8_t>(m_targetPort >> 8));
    m_output.push_back(static_cast<uint8_t>(m_targetPort & 0xFF));
    m_expect = Expect::Socks5Reply;
    return Step::Wait;
}

void ProxyHandshake::Append(std::string_view bytes)
{
    m_output.insert(m_output.end(), bytes.begin(), bytes.end());
}

} // namespace platform
