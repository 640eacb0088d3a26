/*
 * Tests the socket control against an echo server on loopback, with the message loop and its
 * virtual clock under the test's control. The calls on the socket return before their outcome is
 * known; connect results and data arrive later as events, which the recorder stores as lines and
 * byte vectors. A test therefore makes a call, runs the loop until enough lines have come, and
 * compares them. Where nothing may happen, it drains the loop, and in places moves the clock on,
 * before it looks at the list. RequestData asks for an exact number of bytes, and a delivery has
 * to match it.
 */
#include "platform/controls/QorbSock.h"

#include "platform/controls/GameSocket.h"
#include "platform/controls/HostResolver.h"
#include "platform/sys/Diagnostics.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/VirtualClock.h"
#include "tests/fixtures/net/Drain.h"
#include "tests/fixtures/net/EchoServer.h"
#include "tests/fixtures/net/LoopbackListener.h"
#include "tests/fixtures/net/ScopedBstr.h"
#include "tests/fixtures/net/SocketEventRecorder.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <numeric>
#include <sys/socket.h>
#include <unistd.h>

using namespace platform;
using fixtures::Drain;
using fixtures::ScopedBstr;
using Bytes = std::vector<uint8_t>;
using Lines = std::vector<std::string>;

namespace {

MessageLoop& Loop() { return MessageLoop::Main(); }
// The cast to a reference throws std::bad_cast if the loop runs on another kind of clock, so a
// wrong setup shows at once.
VirtualClock& TestClock() { return dynamic_cast<VirtualClock&>(Loop().GetClock()); }

// The values count up from first and wrap after 255, so a lost, doubled or swapped byte shows in a
// comparison.
Bytes Counting(size_t n, uint8_t first = 0)
{
    Bytes bytes(n);
    std::iota(bytes.begin(), bytes.end(), first);
    return bytes;
}

Bytes Slice(const Bytes& bytes, size_t from, size_t count)
{
    return Bytes(bytes.begin() + from, bytes.begin() + from + count);
}

class QorbSockTest : public testing::Test {
protected:
    void Connect(const char* host, int32_t port) { socket->Connect(ScopedBstr(host), port, nullptr); }
    // Leaves the event list empty, so that a test can count its own events from one.
    void ConnectToEcho()
    {
        Connect("127.0.0.1", echo.Port());
        WaitForEvents(1);
        ASSERT_EQ(events.lines, Lines{"ConnectResult 1"});
        events.lines.clear();
    }
    // The length parameter is 16 bits wide, so one call can carry at most 32767 bytes.
    void Send(const Bytes& bytes) { socket->SendData(bytes.data(), static_cast<int16_t>(bytes.size()), 0, nullptr); }
    void Request(int32_t count) { socket->RequestData(count, nullptr); }
    // The count is the total in the list, not the number of new events; a test that has not
    // cleared the list must include the earlier lines.
    void WaitForEvents(size_t count)
    {
        Loop().RunUntil([&] { return events.lines.size() >= count; });
    }

    fixtures::EchoServer echo;
    CComPtr<IGameSocket> socket = CreateQorbSock();
    fixtures::SocketEventRecorder events{socket};
};

} // namespace

TEST_F(QorbSockTest, DeliversExactlyTheRequestedCountOverSplitSegments)
{
    ConnectToEcho();
    const Bytes packet = Counting(81);
    Request(81);
    // Three writes, each one segment through the echo, the client at rest between them.
    Send(Slice(packet, 0, 10));
    // BytesEchoed counts up over the whole test, hence 10 here and 50 after the second piece.
    Loop().RunUntil([&] { return echo.BytesEchoed() == 10; });
    Drain();
    Send(Slice(packet, 10, 40));
    Loop().RunUntil([&] { return echo.BytesEchoed() == 50; });
    Drain();
    EXPECT_TRUE(events.lines.empty()) << "50 of 81 bytes are not a whole request";
    Send(Slice(packet, 50, 31));
    WaitForEvents(1);
    EXPECT_EQ(events.lines, Lines{"DataArrived 81"});
    EXPECT_EQ(events.data.at(0), packet);
}

TEST_F(QorbSockTest, CutsCoalescedSegmentsIntoTheRequestedParts)
{
    ConnectToEcho();
    // Header and body of two packets in one segment, read as 32, 49, 32, 17.
    const Bytes stream = Counting(130);
    Send(stream);
    // All 130 bytes have been echoed before the first request, and 32 + 49 + 32 + 17 = 130 uses
    // them up exactly.
    Loop().RunUntil([&] { return echo.BytesEchoed() == stream.size(); });
    size_t taken = 0;
    for (int32_t count : {32, 49, 32, 17}) {
        const size_t before = events.lines.size();
        Request(count);
        EXPECT_EQ(events.lines.size(), before) << "bytes already there still come later, not inside the call";
        WaitForEvents(before + 1);
        ASSERT_EQ(events.data.size(), before + 1);
        EXPECT_EQ(events.data.back(), Slice(stream, taken, count));
        taken += count;
    }
    EXPECT_EQ(events.lines, (Lines{"DataArrived 32", "DataArrived 49", "DataArrived 32", "DataArrived 17"}));
}

TEST_F(QorbSockTest, SendsSmallPacketsWithoutWaitingForTheAcknowledgement)
{
    ConnectToEcho();
    const int fd = fixtures::ConnectedSocketTo(echo.Port());
    ASSERT_GE(fd, 0);
    // Starts at 0, so the 1 expected below must have come from the socket. TCP_NODELAY switches
    // off the algorithm that holds small segments back while earlier data is unacknowledged.
    int on = 0;
    socklen_t length = sizeof on;
    ASSERT_EQ(getsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, &length), 0);
    EXPECT_EQ(on, 1);
}

TEST_F(QorbSockTest, ReconnectsAfterCloseOnAFreshConnection)
{
    ConnectToEcho();
    // These eight bytes are echoed but never requested. If they survived Close, the request
    // further down would get 0 to 3 instead of 100 to 103.
    Send(Counting(8));
    Drain();
    socket->Close();
    Connect("127.0.0.1", echo.Port());
    WaitForEvents(1);
    EXPECT_EQ(events.lines, Lines{"ConnectResult 1"});
    EXPECT_EQ(echo.Accepted(), 2);
    Request(4);
    Send(Counting(4, 100));
    // The connect result is still in the list, so the delivery is the second event.
    WaitForEvents(2);
    EXPECT_EQ(events.data.at(0), Counting(4, 100)) << "nothing of the old connection is left over";
}

TEST_F(QorbSockTest, AFailedConnectGivesResultZeroLater)
{
    struct Case {
        const char* host;
        int32_t port;
    };
    // The last three cases cannot name a target at all: port 0, a port above 65535, and an empty
    // host. They must fail by the same later event as a refused connection.
    const Case cases[] = {
        {"127.0.0.1", fixtures::FreeLoopbackPort()}, // nothing listens
        {"127.0.0.1", 0},
        {"127.0.0.1", 70000},
        {"", 6000},
    };
    for (const Case& c : cases) {
        events.lines.clear();
        Connect(c.host, c.port);
        EXPECT_TRUE(events.lines.empty()) << "not inside the call: " << c.host << ":" << c.port;
        WaitForEvents(1);
        EXPECT_EQ(events.lines, Lines{"ConnectResult 0"}) << c.host << ":" << c.port;
    }
}

TEST_F(QorbSockTest, CloseAndConnectDropEveryPendingEventOfTheOldConnection)
{
    // A connect result still to come.
    Connect("127.0.0.1", echo.Port());
    socket->Close();
    Drain();
    // A second connect replaces the first: one result only.
    Connect("127.0.0.1", echo.Port());
    Connect("127.0.0.1", echo.Port());
    WaitForEvents(1);
    // Waiting stops at the first result; draining afterwards gives a wrong second one the chance
    // to appear.
    Drain();
    EXPECT_EQ(events.lines, Lines{"ConnectResult 1"});
    events.lines.clear();

    // A delivery already posted: the echo's 20 bytes are read at once, the second half
    // waits in the buffer for a request that Close cancels.
    Send(Counting(20));
    Request(10);
    WaitForEvents(1);
    Request(10);
    socket->Close();
    Drain();
    // A request whose bytes are still in the kernel.
    Connect("127.0.0.1", echo.Port());
    // Two events, because "DataArrived 10" from the step before is still in the list.
    WaitForEvents(2);
    Send(Counting(5));
    Drain();
    Request(5);
    socket->Close();
    Drain();
    // Moves the clock far on, so that a timer left over from a closed connection would fire and
    // show up in the list.
    TestClock().advance(2 * 60000);
    EXPECT_EQ(events.lines, (Lines{"DataArrived 10", "ConnectResult 1"}));
}

TEST_F(QorbSockTest, SendsAndRequestsWithoutAConnectionAreDroppedSilently)
{
    // Starts at -1, so that the 0 expected below must have been written by the call.
    int16_t sent = -1;
    const Bytes bytes = Counting(6);
    socket->SendData(bytes.data(), 6, 0, &sent);
    Request(6);
    EXPECT_EQ(sent, 0);
    // Connecting afterwards shows that neither the six bytes nor the request had been kept for a
    // later connection.
    ConnectToEcho();
    Drain();
    EXPECT_EQ(echo.BytesEchoed(), 0u);
    EXPECT_TRUE(events.lines.empty());
}

TEST_F(QorbSockTest, RefusesARequestAboveTheBoundAndServesOneAtIt)
{
    ConnectToEcho();
    ClearDiagnostics();
    VARIANT_BOOL accepted = VARIANT_TRUE;
    // One byte above the bound of 65536. The refusal is reported at once through the out
    // parameter, not by an event.
    socket->RequestData(GameSocket::kMaxRequest + 1, &accepted);
    EXPECT_EQ(accepted, VARIANT_FALSE);
    EXPECT_TRUE(DiagnosticsContain("request of 65537 bytes refused"));

    const Bytes big = Counting(GameSocket::kMaxRequest, 7);
    Request(GameSocket::kMaxRequest);
    // The 65536 bytes go out as four pieces of 16384, because a single send cannot express the
    // whole length.
    for (size_t at = 0; at < big.size(); at += 16384)
        Send(Slice(big, at, 16384));
    WaitForEvents(1);
    EXPECT_EQ(events.lines, Lines{"DataArrived 65536"});
    EXPECT_EQ(events.data.at(0), big);
}

TEST_F(QorbSockTest, APeerCloseRaisesNoEventButLeavesWhatCameBefore)
{
    ConnectToEcho();
    Send(Counting(5));
    Loop().RunUntil([&] { return echo.BytesEchoed() == 5; });
    // The peer closes only after the five bytes have been echoed, and the request comes later
    // still; they must be delivered all the same.
    echo.DropAll();
    Request(5);
    WaitForEvents(1);
    EXPECT_EQ(events.data.at(0), Counting(5));
    ClearDiagnostics();
    // Nothing is left to deliver now, so this request and the send must bring no event, even after
    // the clock has moved on.
    Request(1);
    Send(Counting(3));
    Drain();
    TestClock().advance(60000);
    EXPECT_EQ(events.lines, Lines{"DataArrived 5"});
    EXPECT_TRUE(DiagnosticsContain("closed by the peer"));
}

TEST_F(QorbSockTest, TheTimeOutBoundsAProxyThatNeverAnswers)
{
    std::vector<int> held;
    // Accepts the connection and keeps the descriptor, but never answers, so the handshake cannot
    // get beyond waiting.
    fixtures::LoopbackListener silent([&](int fd) { held.push_back(fd); });
    socket->SetTimeOut(5000);
    socket->SetProxy(2, ScopedBstr("127.0.0.1"), silent.Port());
    Connect("127.0.0.1", echo.Port());
    // The clock may move only once the proxy connection stands, so that the time runs out during
    // the handshake.
    Loop().RunUntil([&] { return held.size() == 1; });
    // One short of the limit of 5000 nothing may happen; the next single step reaches it.
    TestClock().advance(4999);
    EXPECT_TRUE(events.lines.empty());
    TestClock().advance(1);
    Drain();
    EXPECT_EQ(events.lines, Lines{"ConnectResult 0"});
    for (int fd : held)
        close(fd);
}

TEST_F(QorbSockTest, ResolvesHostNamesOffTheLoop)
{
    // No bound: the clock must not jump past the resolver's real time.
    socket->SetTimeOut(0);
    Connect("localhost", echo.Port());
    EXPECT_TRUE(events.lines.empty());
    WaitForEvents(1);
    EXPECT_EQ(events.lines, Lines{"ConnectResult 1"});
}

TEST_F(QorbSockTest, AProxyThatCannotBeUsedFailsTheConnect)
{
    struct Case {
        int16_t kind;
        const char* host;
        int32_t port;
    };
    // Two kinds outside the range 1 to 4, then a valid kind with port 0 and one with an empty
    // host.
    const Case cases[] = {{5, "127.0.0.1", 1080}, {-1, "127.0.0.1", 1080}, {2, "127.0.0.1", 0}, {4, "", 8080}};
    for (const Case& c : cases) {
        events.lines.clear();
        socket->SetProxy(c.kind, ScopedBstr(c.host), c.port);
        Connect("127.0.0.1", echo.Port());
        WaitForEvents(1);
        EXPECT_EQ(events.lines, Lines{"ConnectResult 0"}) << c.kind << " " << c.host << ":" << c.port;
    }
    EXPECT_EQ(echo.Accepted(), 0) << "never bypassed";
}

TEST_F(QorbSockTest, CloseForgetsTheProxy)
{
    std::vector<int> held;
    fixtures::LoopbackListener silent([&](int fd) { held.push_back(fd); });
    // Points to a listener that never answers. Were the proxy kept after Close, the connection
    // would land there and held would not stay empty.
    socket->SetProxy(1, ScopedBstr("127.0.0.1"), silent.Port());
    socket->Close();
    ConnectToEcho();
    EXPECT_TRUE(held.empty());
}

TEST_F(QorbSockTest, CloseDuringNameResolutionRaisesNothing)
{
    socket->SetTimeOut(0);
    Connect("localhost", echo.Port());
    socket->Close();
    // Two later look-ups of the same name, one after the other, outlast the first.
    for (int i = 0; i < 2; ++i) {
        bool done = false;
        HostResolver resolver;
        // The callback writes to a local by reference, so the loop has to run until it is set
        // before this round ends.
        resolver.Resolve("localhost", 1, [&](std::vector<SocketAddress>) { done = true; });
        Loop().RunUntil([&] { return done; });
    }
    Drain();
    EXPECT_TRUE(events.lines.empty());
    EXPECT_EQ(echo.Accepted(), 0);
}
