#include "tests/core/PlayTableHost.h"

#include "common/ChatLineFormat.h"
#include "platform/sys/Diagnostics.h"
#include "tests/fixtures/ListedPerson.h"
#include "tests/protocol/messages/BodyBuilder.h"

namespace {

// The persons and the leaving of the generic play table, through the receive path.
class PlayTablePersons : public PlayTableHost {
protected:
    void SetUp() override
    {
        PlayTableHost::SetUp();
        platform::WriteTextField(theApp.m_pMe->nickname, "Me");
        Add(11, "wuser", "west", 4, 1);
        Add(20, "fuser", "fan", 5, 0);
        StartSession();
        log.clear();
    }
    static TablePerson& Add(uint32_t id, const char* user, const char* nick, int16_t status, int16_t seat)
    {
        theApp.m_persons.push_back(std::make_unique<TablePerson>(ListedPerson(id, user, nick, status, 3, seat)));
        return *theApp.m_persons.back();
    }
    void Send(uint16_t type, const std::vector<uint8_t>& body) { Deliver(MakeServerPacket(type, ++sequence, body)); }
    bool Listed(uint32_t id) const
    {
        for (const auto& p : theApp.m_persons)
            if (p->id == id) return true;
        return false;
    }
    uint32_t sequence = 50;
};

TEST_F(PlayTablePersons, APlayerLeavingEndsTheGameWithTheTextOfTheReason)
{
    struct Case {
        uint32_t id;
        int16_t reason;
        std::string text;
    };
    const Case cases[] = {
        {11, 0, "wuser(west)正常退出游戏"},
        {11, 1, "wuser(west)强行退出游戏"},
        {11, 7, "其他原因，游戏结束"},
        {11, 8, "打完了该轮比赛局数，游戏结束"},
        {42, 1, "用户强退，游戏结束,玩家id=42"},
        {0, 9, "裁判员结束该桌游戏，游戏结束"},
        {0, 3, "其他原因，游戏结束"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        log.clear();
        const int closes = socket.Count("Close");
        Send(3026, BodyBuilder().S32(c.id).S16(0).S16(c.reason));
        EXPECT_EQ(log, (std::vector<std::string>{"closing leaving message:" + c.text}));
        EXPECT_EQ(socket.Count("Close"), closes + 1);
    }
}

TEST_F(PlayTablePersons, AWatcherLeavingIsTakenOutOfTheListAndKept)
{
    Send(3026, BodyBuilder().S32(20).S16(0).S16(0));
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(Listed(20));
    EXPECT_TRUE(platform::DiagnosticsContain(platform::gbk(u8"fan(fuser)离开了")));
    EXPECT_FALSE(table.IsLeaving());
}

TEST_F(PlayTablePersons, LeavingGoesOutAsThePlayersOrTheWatchersMessage)
{
    table.SendLeave(1);
    ASSERT_EQ(socket.packets.back().type, 3026);
    EXPECT_EQ(std::vector<uint8_t>(socket.packets.back().bytes.begin() + 32, socket.packets.back().bytes.end() - 17),
              (std::vector<uint8_t>{0, 0, 0, 7, 0, 0, 0, 1}));
    g_bIsPlayer = 0;
    theApp.m_pMe->watchno = 2;
    table.SendLeave(0);
    g_bIsPlayer = 1;
    ASSERT_EQ(socket.packets.back().type, 3027);
    EXPECT_EQ(std::vector<uint8_t>(socket.packets.back().bytes.begin() + 32, socket.packets.back().bytes.end() - 17),
              (std::vector<uint8_t>{0, 0, 0, 7, 0, 0, 0, 2, 0, 0, 0, 0}));
}

TEST_F(PlayTablePersons, TheLeaveBeforeTheStartAndTheLeaveRequestGoOutWithTheirRecords)
{
    const auto Body = [&] {
        return std::vector<uint8_t>(socket.packets.back().bytes.begin() + 32, socket.packets.back().bytes.end() - 17);
    };
    table.SendLeaveBeforeStart();
    ASSERT_EQ(socket.packets.back().type, 3005);
    EXPECT_EQ(Body(), (std::vector<uint8_t>{0, 0, 0, 7, 0, 0, 0, 0}));
    EXPECT_TRUE(table.CanRequestLeave());
    table.SendLeaveRequest();
    ASSERT_EQ(socket.packets.back().type, 3031);
    EXPECT_EQ(Body(), (std::vector<uint8_t>{0, 0, 0, 7, 0, 0, 0, 1}));
    // Locked until the 45-second timer, then free for a second and last one.
    EXPECT_FALSE(table.CanRequestLeave());
    Advance(45000);
    EXPECT_TRUE(table.CanRequestLeave());
    table.SendLeaveRequest();
    Advance(45000);
    EXPECT_FALSE(table.CanRequestLeave());
    const size_t sent = socket.packets.size();
    table.SendLeaveRequest();
    EXPECT_EQ(socket.packets.size(), sent);
    // A watcher leaves instead; a watcher has no leave before the start.
    g_bIsPlayer = 0;
    table.SendLeaveBeforeStart();
    EXPECT_EQ(socket.packets.size(), sent);
    table.SendLeaveRequest();
    g_bIsPlayer = 1;
    EXPECT_EQ(socket.packets.back().type, 3027);
}

TEST_F(PlayTablePersons, ABarredPersonsChatLineIsRefusedAndOthersGoOut)
{
    table.SendChatLine(ChatLineFormat(), 0, "hello");
    ASSERT_EQ(socket.packets.back().type, 3021);
    EXPECT_EQ(socket.packets.back().bytes.size(), 48u + 6 + 49);
    const size_t sent = socket.packets.size();
    theApp.m_pMe->forbidtype = 0x8000;
    table.SendChatLine(ChatLineFormat(), 0, "hello");
    EXPECT_EQ(socket.packets.size(), sent);
    EXPECT_EQ(log, (std::vector<std::string>{"notice:对不起，这段时间你被剥夺聊天的权利:4000"}));
}

TEST_F(PlayTablePersons, MyOwnOfflineStatusStopsTheGamesMessages)
{
    // 3002 of myself with status 2: the game is stopped, and its messages are dropped.
    Send(3002, BodyBuilder().S32(7).S16(0).S16(2));
    EXPECT_TRUE(table.IsStopped());
    const size_t calls = socket.calls.size();
    Send(601, BodyBuilder().S16(0).S16(1).S16(1));
    EXPECT_EQ(std::vector<std::string>(socket.calls.begin() + std::ptrdiff_t(calls), socket.calls.end()),
              (std::vector<std::string>{"Request 23"}));
}

} // namespace
