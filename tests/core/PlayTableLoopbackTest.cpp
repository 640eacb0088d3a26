#include "tests/core/LoopbackTableHost.h"

#include "protocol/CPersonInfo256.h"
#include "tests/fixtures/net/LoopbackListener.h"

#include <cstring>

namespace {

using Trailer = fixtures::ScriptedGameServer::Trailer;

const std::string kNetFault = "message:网络故障,重连服务器";
const std::string kGameOverClosing = "closing leaving message:不能连接服务器，游戏结束";

std::vector<uint8_t> PersonListBody()
{
    CPersonInfo256 fresh{};
    StoreNet32(reinterpret_cast<uint8_t*>(&fresh.id), 9);
    std::strcpy(fresh.nickname, "Nine");
    StoreNet16(reinterpret_cast<uint8_t*>(&fresh.status), 4);
    StoreNet16(reinterpret_cast<uint8_t*>(&fresh.seatno), 2);
    std::vector<uint8_t> body(sizeof fresh);
    std::memcpy(body.data(), &fresh, sizeof fresh);
    return body;
}

using PlayTableLoopback = LoopbackTableHost;

TEST_F(PlayTableLoopback, EntersTheDeskStartsTheSessionHeartbeatsAndFillsThePersons)
{
    // The server's own heartbeats keep the receive watchdog quiet.
    server.Expect(3001).SessionStart(0x11223344, 100, 50).Expect(3011).Send(3106, PersonListBody());
    server.Delay(40000).Send(3011).Delay(40000).Send(3011);
    Start();
    ASSERT_TRUE(RunUntil([&] { return Received().size() == 2; }));
    Settle();
    ASSERT_EQ(ReceivedTypes(), (std::vector<uint16_t>{3001, 3011}));
    EXPECT_EQ(Received()[0].sequence, 1u);
    EXPECT_EQ(Received()[0].trailer, Trailer::PreSession);
    EXPECT_EQ(Received()[0].body, (std::vector<uint8_t>{0, 0, 0, 7, 0, 3, 0, 0, 0xFF, 0xFF, 0, 1, 0, 2, 0, 3}));
    EXPECT_EQ(Received()[1].sequence, 101u);
    EXPECT_EQ(Received()[1].trailer, Trailer::Session);
    EXPECT_EQ(g_nSessionKey, 0x11223344u);
    EXPECT_EQ(Table().GetRecvSequence(), 51u);

    ASSERT_EQ(theApp.m_persons.size(), 2u);
    EXPECT_EQ(theApp.m_persons[1]->id, 9u);
    EXPECT_STREQ(theApp.m_persons[1]->nickname, "Nine");
    EXPECT_EQ(theApp.m_persons[1]->seatno, 2);

    for (uint32_t n = 1; n <= 2; ++n) {
        Advance(29999);
        EXPECT_EQ(Received().size(), 1 + n);
        Advance(1);
        ASSERT_EQ(Received().size(), 2 + n);
        EXPECT_EQ(Received().back().type, 3011);
        EXPECT_EQ(Received().back().sequence, 101 + n);
        EXPECT_EQ(Received().back().trailer, Trailer::Session);
    }
    EXPECT_EQ(server.Connections(), 1);
    EXPECT_TRUE(server.Failures().empty());
}

struct LoopbackFault {
    const char* name;
    void (*script)(fixtures::ScriptedGameServer&);
    std::vector<std::string> notices;
    bool counted = true; // a trailer failure reconnects without counting
};

const LoopbackFault kLoopbackFaults[] = {
    {"BadSequence", [](fixtures::ScriptedGameServer& s) { s.SendReplayed(3011); }, {kNetFault}},
    {"BadTrailer", [](fixtures::ScriptedGameServer& s) { s.SendBadTrailer(3026, std::vector<uint8_t>(8)); },
     {kNetFault}, false},
    {"TruncatedPacket", [](fixtures::ScriptedGameServer& s) { s.SendTruncated(3026, std::vector<uint8_t>(8), 40); },
     {}},
    {"OversizedLength", [](fixtures::ScriptedGameServer& s) { s.SendOversizedLength(3026, 70000); }, {kNetFault}},
    {"SilenceForFortyFiveSeconds", [](fixtures::ScriptedGameServer& s) { s.GoSilent(); }, {}},
    {"ServerDropsTheConnection", [](fixtures::ScriptedGameServer& s) { s.Drop(); }, {}},
};

class PlayTableLoopbackFault : public LoopbackTableHost, public ::testing::WithParamInterface<LoopbackFault> {};

TEST_P(PlayTableLoopbackFault, ReconnectsAndEntersTheDeskAgain)
{
    server.Expect(3001).SessionStart(1, 100, 50).Expect(3011);
    GetParam().script(server);
    Start();
    ASSERT_TRUE(RunUntil([&] { return server.Connections() == 2 && Received().back().type == 3001; }));
    Settle();
    std::vector<std::string> expected{"wait:连接服务器，请稍候..:150000"};
    expected.insert(expected.end(), GetParam().notices.begin(), GetParam().notices.end());
    EXPECT_EQ(log, expected);
    EXPECT_EQ(Table().IsReconnecting(), GetParam().counted);
    EXPECT_EQ(Table().GetReconnectCount(), 0); // the new connect stands
    EXPECT_FALSE(Table().IsLeaving());
    EXPECT_EQ(Received().back().trailer, Trailer::PreSession);
    // The desk is entered once per connection; nothing else went out on the dead one.
    const std::vector<uint16_t> types = ReceivedTypes();
    EXPECT_EQ(std::count(types.begin(), types.end(), uint16_t(3001)), 2);
}

INSTANTIATE_TEST_SUITE_P(Matrix, PlayTableLoopbackFault, ::testing::ValuesIn(kLoopbackFaults),
                         [](const ::testing::TestParamInfo<LoopbackFault>& info) { return std::string(info.param.name); });

TEST_F(PlayTableLoopback, RefusedConnectsEndTheGameOnTheFourthAttempt)
{
    theApp.m_connectSettings.m_nServerPort = fixtures::FreeLoopbackPort();
    Start();
    ASSERT_TRUE(RunUntil([&] { return Table().IsLeaving(); }));
    EXPECT_EQ(std::count(log.begin(), log.end(), "notice:游戏服务器连接失败:2000"), 4);
    EXPECT_EQ(log.back(), kGameOverClosing);
    EXPECT_EQ(server.Connections(), 0);
}

} // namespace
