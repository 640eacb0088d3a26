// The robot table server as a program: it frames its packets with the [protocol] values of
// the file it is given, so that only a client with the same values gets its session, and
// in the session it answers a heartbeat and echoes a chat line.

#include "protocol/ByteOrder.h"
#include "protocol/CEnterDeskMessage_ToServer.h"
#include "protocol/CHeartbeatMessage.h"
#include "protocol/CQorbChatMessage_InDesk.h"
#include "protocol/CPacketBuffer.h"
#include "protocol/MessageTypes.h"
#include "protocol/PacketCounters.h"
#include "protocol/PacketTrailer.h"
#include "protocol/ProtocolSettings.h"
#include "tests/fixtures/net/LoopbackListener.h"
#include "tests/fixtures/net/ProxyProcess.h"
#include "tests/platform/com/TempRegistry.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstring>
#include <optional>
#include <vector>

namespace {

struct Received {
    PacketHeader header;
    std::vector<uint8_t> rest; // body and trailer
};

// A blocking client of the program that gives up after two seconds of silence.
class WireClient {
public:
    explicit WireClient(uint16_t port)
    {
        m_fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port);
        const timeval wait{2, 0};
        setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        m_bConnected = connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~WireClient() { close(m_fd); }
    bool IsConnected() const { return m_bConnected; }

    // The watcher 20 of seat 0 enters desk 3, as its first packet.
    void EnterDesk()
    {
        CEnterDeskMessage_ToServer message{20, 3, 0, 0, 1, 2, 3};
        CPacketBuffer buffer;
        PacketHeader header;
        ResetPacketCounters();
        message.MakePreSessionPacket(buffer, header);
        send(m_fd, buffer.GetData(), message.GetSize() + kPacketFrameSize, MSG_NOSIGNAL);
    }
    // A packet of the session; the layer's counters are the session's.
    void Send(const CPacketBuffer& buffer, uint32_t nBodySize)
    {
        send(m_fd, buffer.GetData(), nBodySize + kPacketFrameSize, MSG_NOSIGNAL);
    }
    // The next packet of the type, past the game's messages that come between.
    std::optional<Received> NextOf(uint16_t nType)
    {
        for (int i = 0; i < 1000; ++i) {
            std::optional<Received> packet = Next();
            if (!packet || packet->header.m_nType == nType)
                return packet;
        }
        return std::nullopt;
    }
    // Nothing once the server closed the connection or kept silent.
    std::optional<Received> Next()
    {
        Received packet;
        uint8_t head[sizeof(PacketHeader)];
        if (!ReadAll(head, sizeof head))
            return std::nullopt;
        std::memcpy(&packet.header, head, sizeof head);
        packet.header.NetToHost();
        packet.rest.resize(packet.header.m_nLength);
        if (packet.header.m_nLength > 1 << 20 || !ReadAll(packet.rest.data(), packet.rest.size()))
            return std::nullopt;
        return packet;
    }

private:
    bool ReadAll(uint8_t* p, size_t n)
    {
        while (n > 0) {
            const ssize_t got = recv(m_fd, p, n, 0);
            if (got <= 0)
                return false;
            p += got;
            n -= size_t(got);
        }
        return true;
    }

    int m_fd = -1;
    bool m_bConnected = false;
};

TEST(RobotServerProgram, AnswersOnlyAClientWithTheProtocolValuesOfItsFile)
{
    TempRegistry registry;
    fixtures::ProxyProcess program;
    const std::string file = program.WriteFile(
        "protocol.ini", "[protocol]\nHeaderDigestSalt=Tst9\nTrailerSalt=305419896\nPreSessionSalt1=7\nPreSessionSalt2=9\n");
    const uint16_t port = fixtures::FreeLoopbackPort();
    ASSERT_TRUE(program.Start(QORB_ROBOTSERVER,
                              {"--port", std::to_string(port), "--watch", "--hands", "1", "--pace", "0", "--protocol", file},
                              "robot table server on"))
        << program.Output();

    struct Case {
        const char* what;
        bool bSameValues;
    };
    for (const Case& c : {Case{"the built-in values", false}, Case{"the file's values", true}}) {
        SCOPED_TRACE(c.what);
        SetProtocolSettings(ProtocolSettings{});
        if (c.bSameValues)
            LoadProtocolSettings(file);
        WireClient client(port);
        ASSERT_TRUE(client.IsConnected());
        client.EnterDesk();
        const std::optional<Received> start = client.Next();
        if (!c.bSameValues) {
            // The entry's trailer does not check out: closed without a word.
            EXPECT_FALSE(start.has_value());
            continue;
        }
        ASSERT_TRUE(start.has_value());
        ASSERT_EQ(start->header.m_nType, MSG_SESSION_START);
        ASSERT_GE(start->rest.size(), 28u);
        // The person list after it carries the session trailer over the server's key.
        const std::optional<Received> list = client.Next();
        ASSERT_TRUE(list.has_value());
        EXPECT_EQ(list->header.m_nType, MSG_PERSON_LIST);
        g_nSessionKey = LoadNet32(start->rest.data() + 8);
        g_nSendSequence = LoadNet32(start->rest.data() + 16);
        EXPECT_TRUE(VerifyTrailer(list->header, list->rest));

        CPacketBuffer heartbeat;
        PacketHeader heartbeatHeader;
        client.Send(CHeartbeatMessage::MakePacket(heartbeat, heartbeatHeader), 0);
        EXPECT_TRUE(client.NextOf(MSG_HEARTBEAT).has_value());

        CQorbChatMessage_InDesk chat;
        chat.m_head.Init();
        chat.m_head.m_nSenderId = 20;
        chat.SetText("hello");
        CPacketBuffer line;
        PacketHeader lineHeader;
        client.Send(chat.MakePacket(line, lineHeader), chat.GetSize());
        const std::optional<Received> echo = client.NextOf(MSG_CHAT_INDESK);
        ASSERT_TRUE(echo.has_value());
        CQorbChatMessage_InDesk echoed;
        ASSERT_TRUE(echoed.Parse(std::span(echo->rest).first(echo->rest.size() - kPacketTrailerSize)));
        EXPECT_EQ(echoed.GetText(), "hello");
        EXPECT_EQ(echoed.m_head.m_nSenderId, 20);
    }
    ResetPacketCounters();
    SetProtocolSettings(ProtocolSettings{});
}

} // namespace
