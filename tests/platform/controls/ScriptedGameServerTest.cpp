// The scripted game server against the real socket control and a client harness that does
// what the play table's receive path does for the login, the session start and the
// heartbeat.

#include "tests/fixtures/net/ScriptedGameServer.h"

#include "platform/controls/QorbSock.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/VirtualClock.h"
#include "protocol/ByteOrder.h"
#include "protocol/CPacketBuffer.h"
#include "protocol/PacketCounters.h"
#include "protocol/PacketTrailer.h"
#include "tests/fixtures/net/Drain.h"
#include "tests/fixtures/net/ScopedBstr.h"
#include "tests/fixtures/net/SocketEventRecorder.h"

#include <cstring>
#include <gtest/gtest.h>

using namespace platform;
using fixtures::ScriptedGameServer;
using Lines = std::vector<std::string>;
using Bytes = std::vector<uint8_t>;

namespace {

// The control, the timers and the scripted server all make progress only while a test runs this
// loop, so each test ends its setup with RunUntil.
MessageLoop& Loop() { return MessageLoop::Main(); }
// Casting to a reference throws std::bad_cast if the main loop has some other clock, so a wrong
// setup stops the test here.
VirtualClock& TestClock() { return dynamic_cast<VirtualClock&>(Loop().GetClock()); }

constexpr UINT_PTR kHeartbeatTimer = 201;

// Logs "header <type> <sequence>" and "body <type>" for what it takes, and
// "replayed <sequence>", "bad trailer <type>", "refused <length>" for what it rejects.
class HarnessClient : public MessageTarget {
public:
    // The handlers capture this and are called while the loop runs, so a client has to stay at one
    // address for as long as its events can fire.
    explicit HarnessClient(uint16_t port) : m_port(port)
    {
        // The session key and the send sequence are globals that outlive a client. Resetting them
        // here lets each client's first login go out with sequence 1, whatever the test before it
        // left behind.
        ResetPacketCounters();
        events.onConnectResult = [this](int16_t result) { OnConnectResult(result); };
        events.onDataArrived = [this](std::span<const uint8_t> data) { OnData(data); };
    }
    // The timer holds this as its target, so it has to go before the client does. Some scripts end
    // before a heartbeat has set it, and the call is made then too.
    ~HarnessClient() override { Loop().KillTimer(this, kHeartbeatTimer); }

    void Connect()
    {
        // Closing first lets the same client connect a second time after the server has dropped
        // it.
        m_socket->Close();
        m_socket->Connect(fixtures::ScopedBstr("127.0.0.1"), m_port, nullptr);
    }

    Lines log;
    // The last sequence taken from the server. A header must exceed it unless its own sequence is
    // 0, and the session start's body overwrites it.
    uint32_t m_nRecvSequence = 0;

private:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM) override
    {
        if (message == WM_TIMER && wParam == kHeartbeatTimer)
            SendHeartbeat();
        return 0;
    }

    // Only result 1 leads to a login; any other result is logged and nothing is sent or requested.
    void OnConnectResult(int16_t result)
    {
        log.push_back("connected " + std::to_string(result));
        if (result != 1)
            return;
        m_socket->SetTimeOut(60000);
        // A reconnect may follow a packet that was only half read, so the reader starts again at a
        // header.
        m_bExpectHeader = true;
        // The enter-desk message: id, wire desk, wire seat, watch number, three types.
        Bytes body(16);
        StoreNet32(&body[0], 70001);
        StoreNet16(&body[4], 12);
        // The header's length counts body and trailer but not the header itself, here 16 +
        // kPacketTrailerSize.
        PacketHeader header{.m_nType = 3001, .m_nLength = static_cast<uint32_t>(body.size() + kPacketTrailerSize)};
        CPacketBuffer buffer;
        header.Encode(buffer);
        buffer.SetBodyPreSession(header, body, true);
        Send(buffer, body.size());
        // Data arrives only in answer to a request, and this one asks for exactly one header. It
        // starts the chain that OnData keeps going.
        m_socket->RequestData(sizeof(PacketHeader), nullptr);
    }

    // Called in turn for a header and for the rest of the same packet, with m_bExpectHeader
    // telling which. The header's type and length are kept in members because the second call gets
    // only body and trailer. Each call asks for the next piece, so a path that returns without
    // asking ends the reading.
    void OnData(std::span<const uint8_t> data)
    {
        if (m_bExpectHeader) {
            PacketHeader header;
            // The bytes are copied into a real header object, and its fields are in network order
            // until NetToHost has run.
            std::memcpy(&header, data.data(), sizeof header);
            header.NetToHost();
            m_nType = header.m_nType;
            m_nLength = header.m_nLength;
            log.push_back("header " + std::to_string(m_nType) + " " + std::to_string(header.m_nSequence));
            // An equal sequence counts as a replay too: after 9001 has been taken, a second 9001
            // is logged and m_nRecvSequence stays. The body is still requested below, which keeps
            // the stream in step, so "body 612" follows "replayed 9001".
            if (header.m_nSequence != 0 && header.m_nSequence <= m_nRecvSequence)
                log.push_back("replayed " + std::to_string(header.m_nSequence));
            else if (header.m_nSequence != 0)
                m_nRecvSequence = header.m_nSequence;
            // Starts as false so that only the control's own answer can turn it true. After a
            // refusal no body comes, and the log ends with the "refused" line.
            VARIANT_BOOL accepted = VARIANT_FALSE;
            m_socket->RequestData(static_cast<int32_t>(m_nLength), &accepted);
            if (!accepted)
                log.push_back("refused " + std::to_string(m_nLength));
            m_bExpectHeader = false;
            return;
        }
        m_bExpectHeader = true;
        // Rebuilt from the saved fields for the trailer check. For a repeated 9001 the saved
        // sequence is still 9001, so the replayed packet verifies as well.
        const PacketHeader header{.m_nType = m_nType, .m_nLength = m_nLength, .m_nSequence = m_nRecvSequence};
        if (!VerifyTrailer(header, data)) {
            log.push_back("bad trailer " + std::to_string(m_nType));
            // No further header is requested, so "bad trailer" is the last line such a connection
            // logs.
            return;
        }
        log.push_back("body " + std::to_string(m_nType));
        // The session start carries the key at byte 8, the send sequence at 16 and the receive
        // sequence at 24. All three must be stored before the heartbeat is built: with a send
        // sequence of 500 that heartbeat goes out as 501.
        if (m_nType == 3010) {
            g_nSessionKey = LoadNet32(&data[8]);
            g_nSendSequence = LoadNet32(&data[16]);
            m_nRecvSequence = LoadNet32(&data[24]);
            SendHeartbeat();
        }
        m_socket->RequestData(sizeof(PacketHeader), nullptr);
    }

    // Sends a packet whose length covers the trailer alone, then sets the timer again for 30
    // seconds. OnMessage calls back here, so one call from the session start keeps the heartbeats
    // going.
    void SendHeartbeat()
    {
        PacketHeader header{.m_nType = 3011, .m_nLength = kPacketTrailerSize};
        CPacketBuffer buffer;
        header.EncodeEmpty(buffer);
        Send(buffer, 0);
        Loop().SetTimer(this, kHeartbeatTimer, 30000);
    }

    void Send(const CPacketBuffer& buffer, size_t body)
    {
        m_socket->SendData(buffer.GetData(), static_cast<int16_t>(body + kPacketFrameSize), 0, nullptr);
    }

    uint16_t m_port = 0;
    CComPtr<IGameSocket> m_socket = CreateQorbSock();

public:
    // Declared after m_socket because it is initialised from it; members are built in order of
    // declaration and destroyed in reverse, so the recorder also goes first.
    fixtures::SocketEventRecorder events{m_socket};

private:
    bool m_bExpectHeader = true;
    uint16_t m_nType = 0;
    uint32_t m_nLength = 0;
};

struct Expected {
    uint16_t type;
    uint32_t sequence;
    ScriptedGameServer::Trailer trailer;
};

// The size check is an ASSERT, which leaves this helper at once and so keeps the loop from
// indexing past a short list. The caller carries on after it.
void ExpectReceived(const ScriptedGameServer& server, const std::vector<Expected>& expected)
{
    ASSERT_EQ(server.Received().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(server.Received()[i].type, expected[i].type) << i;
        EXPECT_EQ(server.Received()[i].sequence, expected[i].sequence) << i;
        EXPECT_EQ(server.Received()[i].trailer, expected[i].trailer) << i;
    }
}

// Login and session start, as every script begins.
ScriptedGameServer& LoggedIn(ScriptedGameServer& server)
{
    // The closing Expect(3011) takes the heartbeat the client sends on reading the session start.
    // Whatever a test chains on is therefore played after that heartbeat.
    return server.Expect(3001).SessionStart(0x5EED, 500, 9000).Expect(3011);
}

} // namespace

TEST(ScriptedGameServerTest, DrivesLoginSessionStartAndHeartbeat)
{
    ScriptedGameServer server;
    LoggedIn(server).Send(3011).Expect(3011).GoSilent();
    HarnessClient client(server.Port());
    const int64_t start = TestClock().Now();
    client.Connect();
    Loop().RunUntil([&] { return server.Finished(); });

    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(server.Failures().empty()) << server.Failures().front();
    using T = ScriptedGameServer::Trailer;
    // 3001 first with sequence 1; the heartbeats count on from the value the session gave.
    ExpectReceived(server, {{3001, 1, T::PreSession}, {3011, 501, T::Session}, {3011, 502, T::Session}});
    EXPECT_EQ(server.Received()[0].body.size(), 16u);
    // The server's own count starts from the 9000 given to SessionStart, so its first numbered
    // packet carries 9001. The session start itself has sequence 0.
    EXPECT_EQ(client.log, (Lines{"connected 1", "header 3010 0", "body 3010", "header 3011 9001", "body 3011"}));
    EXPECT_EQ(client.m_nRecvSequence, 9001u);
    EXPECT_GE(TestClock().Now() - start, 30000) << "the second heartbeat is the timer's, on the virtual clock";
}

TEST(ScriptedGameServerTest, SendsEachFaultAsTheClientSeesIt)
{
    const Bytes body(28, 0x11);
    struct Case {
        const char* name;
        std::function<void(ScriptedGameServer&)> fault;
        Lines tail; // the client's log after the login
    };
    // In the raw bytes case every field is made of 0x01 bytes: the type reads 0x0101, which is
    // 257, and length and sequence read 0x01010101, which is 16843009. A claimed length of 3 is
    // not refused, yet no body follows it.
    const Case cases[] = {
        {"replayed sequence", [&](ScriptedGameServer& s) { s.Send(612, body).SendReplayed(612, body); },
         {"header 612 9001", "body 612", "header 612 9001", "replayed 9001", "body 612"}},
        {"bad trailer", [&](ScriptedGameServer& s) { s.SendBadTrailer(612, body); },
         {"header 612 9001", "bad trailer 612"}},
        {"truncated packet", [&](ScriptedGameServer& s) { s.SendTruncated(612, body, 40); },
         {"header 612 9001"}},
        {"oversized length", [&](ScriptedGameServer& s) { s.SendHeaderClaiming(612, 1 << 20); },
         {"header 612 9001", "refused 1048576"}},
        {"length below the trailer", [&](ScriptedGameServer& s) { s.SendHeaderClaiming(612, 3); },
         {"header 612 9001"}},
        {"raw bytes", [&](ScriptedGameServer& s) { s.SendRaw(Bytes(32, 0x01)); },
         {"header 257 16843009", "refused 16843009"}},
        {"dropped connection", [&](ScriptedGameServer& s) { s.Drop(); }, {}},
        {"delayed packet", [&](ScriptedGameServer& s) { s.Delay(1000).Send(612, body); },
         {"header 612 9001", "body 612"}},
    };
    for (const Case& c : cases) {
        ScriptedGameServer server;
        c.fault(LoggedIn(server));
        server.GoSilent();
        HarnessClient client(server.Port());
        client.Connect();
        Lines expected{"connected 1", "header 3010 0", "body 3010"};
        expected.insert(expected.end(), c.tail.begin(), c.tail.end());
        // The server can finish before the client has read its last packet, so both ends are
        // waited for. The drain then lets surplus lines turn up, which the exact comparison would
        // catch.
        Loop().RunUntil([&] { return server.Finished() && client.log.size() >= expected.size(); });
        fixtures::Drain();
        EXPECT_TRUE(server.Failures().empty()) << c.name;
        EXPECT_EQ(client.log, expected) << c.name;
    }
}

TEST(ScriptedGameServerTest, RunsOnAcrossAReconnect)
{
    ScriptedGameServer server;
    server.Expect(3001).Drop().Expect(3001).SessionStart(0x5EED, 500, 9000).Expect(3011).GoSilent();
    HarnessClient client(server.Port());
    client.Connect();
    // The script is not finished yet, so the wait is for the first login; the drain after it lets
    // the drop play out before the client connects again.
    Loop().RunUntil([&] { return server.Received().size() == 1; });
    fixtures::Drain();
    client.Connect();
    Loop().RunUntil([&] { return server.Finished(); });

    EXPECT_TRUE(server.Failures().empty());
    EXPECT_EQ(server.Connections(), 2);
    using T = ScriptedGameServer::Trailer;
    // The send sequence runs on over the reconnect until the session start sets it.
    ExpectReceived(server, {{3001, 1, T::PreSession}, {3001, 2, T::PreSession}, {3011, 501, T::Session}});
}

TEST(ScriptedGameServerTest, AnUnexpectedMessageFailsTheScript)
{
    ScriptedGameServer server;
    // The client opens with 3001, so the first step fails and the 3011 behind it must not be sent.
    server.Expect(3005).Send(3011);
    HarnessClient client(server.Port());
    client.Connect();
    Loop().RunUntil([&] { return !server.Failures().empty(); });
    fixtures::Drain();
    EXPECT_EQ(server.Failures(), Lines{"expected 3005, got 3001"});
    EXPECT_FALSE(server.Finished());
    EXPECT_EQ(client.log, Lines{"connected 1"}) << "a failed script goes silent";
}
