// The socket control through real proxy servers on loopback: danted for SOCKS4 and SOCKS5,
// tinyproxy for HTTP CONNECT, and the fixtures' own proxy for SOCKS5 with user and password.

#include "platform/controls/QorbSock.h"

#include "platform/sys/Diagnostics.h"
#include "platform/ui/MessageLoop.h"
#include "tests/fixtures/net/Drain.h"
#include "tests/fixtures/net/EchoServer.h"
#include "tests/fixtures/net/LoopbackListener.h"
#include "tests/fixtures/net/ProxyProcess.h"
#include "tests/fixtures/net/ScopedBstr.h"
#include "tests/fixtures/net/SocketEventRecorder.h"
#include "tests/fixtures/net/Socks5PasswordProxy.h"

#include <gtest/gtest.h>

using namespace platform;
using fixtures::ProxyProcess;
using fixtures::ScopedBstr;
using Bytes = std::vector<uint8_t>;
using Lines = std::vector<std::string>;

namespace {

// Distinctive enough that finding it in the diagnostics can only mean that the password was
// written there.
constexpr char kPassword[] = "Pw-7f3a-secret";

// Shared base for the tests through a proxy: it owns the echo server, the socket under test and
// the recorder of its events. A test sets the proxy, connects with ConnectToEcho and then proves
// with ExpectTunnelEchoes that bytes pass both ways.
class ProxyTest : public testing::Test {
protected:
    // The proxies are real processes: the connect is bounded by their pace, not by the
    // virtual clock, which would jump past them while they work.
    void SetUp() override { socket->SetTimeOut(0); }
    // The tunnel ends before the proxy is stopped, so that none of its workers stays on.
    void TearDown() override
    {
        // TearDown runs before the fixture is destroyed, so a proxy held as a member of a derived
        // fixture is still there while the tunnel closes.
        socket->Close();
        fixtures::Drain();
    }

    // Connects to the echo server (or `host`) through the proxy set before; the result.
    Lines ConnectToEcho(const char* host = "127.0.0.1")
    {
        socket->Connect(ScopedBstr(host), echo.Port(), nullptr);
        MessageLoop::Main().RunUntil([&] { return !events.lines.empty(); });
        // Hands over the recorded lines and empties the list. The waits here end as soon as the
        // list is not empty, so a leftover line would end the next one at once.
        return std::exchange(events.lines, {});
    }
    // Needs an open tunnel and an empty event list. It fits once into a test, because events.data
    // is not cleared and must hold exactly one entry.
    void ExpectTunnelEchoes()
    {
        // Holds zero bytes and values above 0x7F, so a tunnel that treated the data as text would
        // damage it.
        const Bytes bytes{0x32, 0, 0, 1, 0xFE, 0x80, 7, 9};
        socket->SendData(bytes.data(), static_cast<int16_t>(bytes.size()), 0, nullptr);
        socket->RequestData(static_cast<int32_t>(bytes.size()), nullptr);
        MessageLoop::Main().RunUntil([&] { return !events.lines.empty(); });
        EXPECT_EQ(events.lines, Lines{"DataArrived 8"});
        ASSERT_EQ(events.data.size(), 1u);
        EXPECT_EQ(events.data[0], bytes);
    }

    fixtures::EchoServer echo;
    CComPtr<IGameSocket> socket = CreateQorbSock();
    // Declared after the socket it listens to: members are built in this order and destroyed in
    // reverse, so the recorder goes first.
    fixtures::SocketEventRecorder events{socket};
};

class DanteTest : public ProxyTest {
protected:
    void SetUp() override
    {
        ProxyTest::SetUp();
        const std::optional<std::string> program = ProxyProcess::FindProgram("danted");
        // A skip in SetUp keeps the test body from running, but TearDown still runs, which is why
        // the base SetUp comes first.
        if (!program)
            GTEST_SKIP() << "danted is not installed (Debian package dante-server; scripts/setup installs it)";
        // The port is chosen before the configuration is written, since danted reads it from there
        // and the tests pass the same number to SetProxy.
        port = fixtures::FreeLoopbackPort();
        const std::string config = dante.WriteFile("danted.conf", fixtures::DanteConfig(port));
        ASSERT_TRUE(dante.Start(*program, {"-f", config, "-p", dante.Folder() + "/danted.pid", "-N", "1"}, "running"))
            << dante.Output();
    }

    ProxyProcess dante;
    uint16_t port = 0;
};

// Unlike the danted fixture, SetUp only looks for the program. Each test starts the proxy itself,
// because some need it with a password and some without.
class TinyproxyTest : public ProxyTest {
protected:
    void SetUp() override
    {
        ProxyTest::SetUp();
        program = ProxyProcess::FindProgram("tinyproxy");
        if (!program)
            GTEST_SKIP() << "tinyproxy is not installed (Debian package tinyproxy; scripts/setup installs it)";
    }
    // With a password the proxy asks for Basic authentication.
    void StartProxy(const std::string& user = {}, const std::string& password = {})
    {
        port = fixtures::FreeLoopbackPort();
        const std::string config = tinyproxy.WriteFile("tinyproxy.conf", fixtures::TinyproxyConfig(port, user, password));
        // The program is dereferenced unchecked, which relies on SetUp having skipped the test
        // when it was not found.
        ASSERT_TRUE(tinyproxy.Start(*program, {"-d", "-c", config}, "Accepting connections")) << tinyproxy.Output();
    }

    std::optional<std::string> program;
    ProxyProcess tinyproxy;
    uint16_t port = 0;
};

} // namespace

TEST_F(DanteTest, Socks4CarriesTheConnection)
{
    // Proxy kinds as these tests use them: 1 is SOCKS4, 2 is SOCKS5, 3 is SOCKS5 with user and
    // password, and 4 is HTTP CONNECT.
    socket->SetProxy(1, ScopedBstr("127.0.0.1"), port);
    ASSERT_EQ(ConnectToEcho(), Lines{"ConnectResult 1"});
    ExpectTunnelEchoes();
}

TEST_F(DanteTest, Socks4ResolvesANamedTargetOnTheClient)
{
    socket->SetProxy(1, ScopedBstr("127.0.0.1"), port);
    // A SOCKS4 request carries a numeric address, so "localhost" has to be resolved before the
    // request is sent.
    ASSERT_EQ(ConnectToEcho("localhost"), Lines{"ConnectResult 1"});
    ExpectTunnelEchoes();
}

TEST_F(DanteTest, Socks5WithoutAuthenticationCarriesTheConnection)
{
    socket->SetProxyAuth(2, ScopedBstr("localhost"), port, ScopedBstr(""), ScopedBstr(""));
    ASSERT_EQ(ConnectToEcho(), Lines{"ConnectResult 1"});
    ExpectTunnelEchoes();
}

TEST_F(DanteTest, ATargetTheProxyCannotReachGivesResultZero)
{
    for (int16_t kind : {1, 2}) {
        socket->SetProxy(kind, ScopedBstr("127.0.0.1"), port);
        // The proxy itself is up, but nothing listens on the target port. The failure therefore
        // comes from the proxy's answer and not from the connection to the proxy.
        socket->Connect(ScopedBstr("127.0.0.1"), fixtures::FreeLoopbackPort(), nullptr);
        MessageLoop::Main().RunUntil([&] { return !events.lines.empty(); });
        EXPECT_EQ(std::exchange(events.lines, {}), Lines{"ConnectResult 0"}) << "kind " << kind;
    }
}

TEST_F(ProxyTest, Socks5WithUserAndPasswordCarriesTheConnection)
{
    fixtures::Socks5PasswordProxy proxy("alice", kPassword);
    ClearDiagnostics();
    socket->SetProxyAuth(3, ScopedBstr("127.0.0.1"), proxy.Port(), ScopedBstr("alice"), ScopedBstr(kPassword));
    ASSERT_EQ(ConnectToEcho(), Lines{"ConnectResult 1"});
    ExpectTunnelEchoes();
    // Shows that the echo came through the proxy and not over a direct connection.
    EXPECT_EQ(proxy.Tunnels(), 1);
    EXPECT_FALSE(DiagnosticsContain(kPassword));
}

TEST_F(ProxyTest, Socks5RefusesAWrongPassword)
{
    fixtures::Socks5PasswordProxy proxy("alice", kPassword);
    ClearDiagnostics();
    socket->SetProxyAuth(3, ScopedBstr("127.0.0.1"), proxy.Port(), ScopedBstr("alice"), ScopedBstr("Pw-wrong-guess"));
    EXPECT_EQ(ConnectToEcho(), Lines{"ConnectResult 0"});
    EXPECT_EQ(proxy.Refused(), 1);
    // A refusal must not lead to a direct connection to the target, so the echo server sees
    // nobody.
    EXPECT_EQ(echo.Accepted(), 0);
    EXPECT_TRUE(DiagnosticsContain("refused the user and password"));
    EXPECT_FALSE(DiagnosticsContain("Pw-wrong-guess"));
}

TEST_F(TinyproxyTest, HttpConnectCarriesTheConnection)
{
    StartProxy();
    socket->SetProxy(4, ScopedBstr("127.0.0.1"), port);
    ASSERT_EQ(ConnectToEcho(), Lines{"ConnectResult 1"});
    ExpectTunnelEchoes();
}

TEST_F(TinyproxyTest, HttpConnectAuthenticatesWithBasic)
{
    StartProxy("alice", kPassword);
    // Cleared after the proxy has started, so the last check covers what connecting and echoing
    // write.
    ClearDiagnostics();
    socket->SetProxyAuth(4, ScopedBstr("127.0.0.1"), port, ScopedBstr("alice"), ScopedBstr(kPassword));
    ASSERT_EQ(ConnectToEcho(), Lines{"ConnectResult 1"});
    ExpectTunnelEchoes();
    EXPECT_FALSE(DiagnosticsContain(kPassword));
}

TEST_F(TinyproxyTest, HttpConnectRefusesAWrongPasswordAndNone)
{
    StartProxy("alice", kPassword);
    socket->SetProxyAuth(4, ScopedBstr("127.0.0.1"), port, ScopedBstr("alice"), ScopedBstr("Pw-wrong-guess"));
    EXPECT_EQ(ConnectToEcho(), Lines{"ConnectResult 0"});
    // The second attempt sets the same proxy without credentials, which must be refused as well.
    socket->SetProxy(4, ScopedBstr("127.0.0.1"), port);
    EXPECT_EQ(ConnectToEcho(), Lines{"ConnectResult 0"});
    // 407 is the HTTP status with which a proxy demands authentication.
    EXPECT_TRUE(DiagnosticsContain("407"));
    EXPECT_EQ(echo.Accepted(), 0);
}
