/*
 * Drives the proxy handshake as a plain state machine, with byte vectors in place of a socket.
 * Start begins the exchange, TakeOutput hands over the bytes meant for the proxy, and Feed takes
 * the proxy's answer and says whether to wait, go on as a tunnel or give up. The tests compare the
 * output byte for byte for SOCKS4, SOCKS5 and HTTP CONNECT, and feed replies whole, split, with
 * tunnel data behind them, or malformed. Feed also reports through its second argument how many
 * bytes belonged to the handshake.
 */
#include "platform/controls/ProxyHandshake.h"

#include "platform/sys/Diagnostics.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace platform;
using Bytes = std::vector<uint8_t>;
using Step = ProxyHandshake::Step;

namespace {

Bytes B(std::string_view text) { return Bytes(text.begin(), text.end()); }

// The left operand is taken by value, so the append works on a copy and chains such as a + b + c
// leave the named operands unchanged.
Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

ProxySettings Proxy(ProxyKind kind, std::string user = {}, std::string password = {})
{
    return {kind, "proxy.example", 1080, std::move(user), std::move(password)};
}

} // namespace

TEST(ProxyHandshakeTest, Socks4RequestsConnectToTheNumericTarget)
{
    ProxyHandshake h(Proxy(ProxyKind::Socks4), "192.168.1.20", 6000);
    ASSERT_EQ(h.Start(), Step::Wait);
    // The port comes high byte first: 0x17 * 256 + 0x70 = 5888 + 112 = 6000. The last 0 ends the
    // user id, which is empty here.
    EXPECT_EQ(h.TakeOutput(), (Bytes{4, 1, 0x17, 0x70, 192, 168, 1, 20, 0}));
    size_t consumed = 0;
    const Bytes reply{0, 0x5A, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(h.Feed(reply + Bytes{0xAB}, consumed), Step::Done);
    EXPECT_EQ(consumed, 8u) << "the byte after the reply belongs to the tunnel";
}

TEST(ProxyHandshakeTest, Socks4NeedsAnIPv4Target)
{
    // The plain SOCKS4 request has room for a four-byte address only, so a name fails at Start,
    // before anything is exchanged.
    ProxyHandshake h(Proxy(ProxyKind::Socks4), "game.example", 6000);
    EXPECT_EQ(h.Start(), Step::Failed);
}

TEST(ProxyHandshakeTest, Socks5WithoutAuthenticationSendsNamesToTheProxy)
{
    ProxyHandshake h(Proxy(ProxyKind::Socks5), "game.example", 443);
    ASSERT_EQ(h.Start(), Step::Wait);
    EXPECT_EQ(h.TakeOutput(), (Bytes{5, 1, 0}));
    size_t consumed = 0;
    EXPECT_EQ(h.Feed(Bytes{5, 0}, consumed), Step::Wait);
    // The address type 3 announces a name, and 12 is the length of "game.example"; 0x01BB is port
    // 443.
    EXPECT_EQ(h.TakeOutput(), (Bytes{5, 1, 0, 3, 12} + B("game.example") + Bytes{0x01, 0xBB}));
    // A reply bound to a name, arriving a byte at a time.
    const Bytes reply = Bytes{5, 0, 0, 3, 4} + B("host") + Bytes{0, 80};
    // The reply is 5 + 4 + 2 = 11 bytes long. The first ten must each give Wait, so the handshake
    // has to keep what it got between calls; only the eleventh completes it.
    for (size_t i = 0; i + 1 < reply.size(); ++i)
        ASSERT_EQ(h.Feed(std::span(reply).subspan(i, 1), consumed), Step::Wait) << i;
    EXPECT_EQ(h.Feed(std::span(reply).last(1), consumed), Step::Done);
}

TEST(ProxyHandshakeTest, Socks5RequestCarriesNumericAddressesAsSuch)
{
    struct Case {
        const char* host;
        Bytes address;
    };
    // The first byte of each address is its type: 1 is followed by four bytes of IPv4, 4 by
    // sixteen bytes of IPv6.
    const Case cases[] = {
        {"10.0.0.7", Bytes{1, 10, 0, 0, 7}},
        {"::1", Bytes{4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        ProxyHandshake h(Proxy(ProxyKind::Socks5), c.host, 6000);
        ASSERT_EQ(h.Start(), Step::Wait);
        // Takes the greeting away, so that the next TakeOutput holds the connect request alone.
        h.TakeOutput();
        size_t consumed = 0;
        ASSERT_EQ(h.Feed(Bytes{5, 0}, consumed), Step::Wait);
        EXPECT_EQ(h.TakeOutput(), (Bytes{5, 1, 0} + c.address + Bytes{0x17, 0x70})) << c.host;
    }
}

TEST(ProxyHandshakeTest, Socks5WithPasswordAuthenticatesAsRfc1929Says)
{
    ProxyHandshake h(Proxy(ProxyKind::Socks5Password, "alice", "s3cret"), "10.0.0.7", 6000);
    ASSERT_EQ(h.Start(), Step::Wait);
    // Only method 2, user and password, is offered; the proxy has no unauthenticated method to
    // pick.
    EXPECT_EQ(h.TakeOutput(), (Bytes{5, 1, 2}));
    size_t consumed = 0;
    ASSERT_EQ(h.Feed(Bytes{5, 2}, consumed), Step::Wait);
    // Each text is preceded by its length in one byte, 5 for the user and 6 for the password; the
    // leading 1 is the version of this sub-negotiation, not of SOCKS.
    EXPECT_EQ(h.TakeOutput(), (Bytes{1, 5} + B("alice") + Bytes{6} + B("s3cret")));
    ASSERT_EQ(h.Feed(Bytes{1, 0}, consumed), Step::Wait);
    EXPECT_EQ(h.TakeOutput(), (Bytes{5, 1, 0, 1, 10, 0, 0, 7, 0x17, 0x70}));
    EXPECT_EQ(h.Feed(Bytes{5, 0, 0, 1, 0, 0, 0, 0, 0, 0}, consumed), Step::Done);
}

TEST(ProxyHandshakeTest, HttpConnectAddsBasicAuthenticationOnlyWithAPassword)
{
    ProxyHandshake plain(Proxy(ProxyKind::HttpConnect), "10.0.0.7", 6000);
    ASSERT_EQ(plain.Start(), Step::Wait);
    EXPECT_EQ(plain.TakeOutput(), B("CONNECT 10.0.0.7:6000 HTTP/1.1\r\nHost: 10.0.0.7:6000\r\n\r\n"));

    // An IPv6 target needs brackets, because its own colons could not be told from the one before
    // the port.
    ProxyHandshake authenticated(Proxy(ProxyKind::HttpConnect, "alice", "s3cret"), "::1", 6000);
    ASSERT_EQ(authenticated.Start(), Step::Wait);
    EXPECT_EQ(authenticated.TakeOutput(), B("CONNECT [::1]:6000 HTTP/1.1\r\nHost: [::1]:6000\r\n"
                                            "Proxy-Authorization: Basic YWxpY2U6czNjcmV0\r\n\r\n"));
    size_t consumed = 0;
    const Bytes reply = B("HTTP/1.0 200 Connection established\r\nProxy-agent: x\r\n\r\n");
    EXPECT_EQ(authenticated.Feed(reply + B("tunnel"), consumed), Step::Done);
    // The count stops after the blank line that ends the header, so "tunnel" is left for the
    // caller to pass on.
    EXPECT_EQ(consumed, reply.size());
}

TEST(ProxyHandshakeTest, RefusalsAndGarbageFail)
{
    struct Case {
        const char* name;
        ProxySettings proxy;
        std::vector<Bytes> replies; // the last one must fail
    };
    const Case cases[] = {
        {"SOCKS4 rejected", Proxy(ProxyKind::Socks4), {{0, 0x5B, 0, 0, 0, 0, 0, 0}}},
        {"SOCKS4 reply version", Proxy(ProxyKind::Socks4), {{4, 0x5A, 0, 0, 0, 0, 0, 0}}},
        {"SOCKS5 no acceptable method", Proxy(ProxyKind::Socks5), {{5, 0xFF}}},
        {"SOCKS5 asks for a password not offered", Proxy(ProxyKind::Socks5), {{5, 2}}},
        {"SOCKS5 wrong password", Proxy(ProxyKind::Socks5Password, "alice", "wrong"), {{5, 2}, {1, 1}}},
        {"SOCKS5 connection refused", Proxy(ProxyKind::Socks5), {{5, 0}, {5, 5, 0, 1, 0, 0, 0, 0, 0, 0}}},
        {"SOCKS5 bad address type", Proxy(ProxyKind::Socks5), {{5, 0}, {5, 0, 0, 9, 0}}},
        {"HTTP proxy authentication required", Proxy(ProxyKind::HttpConnect),
         {B("HTTP/1.0 407 Proxy Authentication Required\r\n\r\n")}},
        {"HTTP garbage", Proxy(ProxyKind::HttpConnect), {B("SSH-2.0-OpenSSH\r\n\r\n")}},
        {"HTTP reply without end", Proxy(ProxyKind::HttpConnect), {Bytes(9000, 'x')}},
    };
    for (const Case& c : cases) {
        ProxyHandshake h(c.proxy, "10.0.0.7", 6000);
        ASSERT_EQ(h.Start(), Step::Wait) << c.name;
        size_t consumed = 0;
        // Every reply but the last must be accepted, which proves that the failure comes from the
        // step the case names. With a single reply this loop does nothing.
        for (size_t i = 0; i + 1 < c.replies.size(); ++i)
            ASSERT_EQ(h.Feed(c.replies[i], consumed), Step::Wait) << c.name;
        EXPECT_EQ(h.Feed(c.replies.back(), consumed), Step::Failed) << c.name;
    }
}

TEST(ProxyHandshakeTest, CredentialsTooLongForRfc1929AreNotSent)
{
    // RFC 1929 gives the password length one byte, so 255 is the longest that fits and 256 is one
    // too many.
    ProxyHandshake h(Proxy(ProxyKind::Socks5Password, "alice", std::string(256, 'p')), "10.0.0.7", 6000);
    ClearDiagnostics();
    EXPECT_EQ(h.Start(), Step::Failed);
    // The failure may be reported, but not with the password in the text.
    EXPECT_FALSE(DiagnosticsContain("ppp"));
}
