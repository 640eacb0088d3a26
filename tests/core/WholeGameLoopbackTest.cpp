/*
 * Plays a match through the real client against a scripted server over loopback: as a player, as a
 * watcher, and with the connection dropped in the middle of a hand. Each test writes the server's
 * script before Start, then waits with RunUntil for a state before it acts on the table. The hand
 * shown on the table and the engine's hand are separate counts: they must agree for a player and
 * differ for a watcher. The messages the server received are compared as well, so a wrong or extra
 * message fails even when the table looks right.
 */
#include "tests/fixtures/WholeGameScript.h"
#include "tests/core/LoopbackTableHost.h"

#include "core/CStartGame.h"
#include "platform/sys/Diagnostics.h"

namespace {

using namespace game::whole;

const std::string kGameOver = "closing leaving message:打完了该轮比赛局数，游戏结束";

// The client as the lobby starts it: the set-up through StartGame, then the table
// window's creation of the game manager's components.
class WholeGame : public LoopbackTableHost {
protected:
    // Watching() is asked here, during set-up, so a derived fixture changes the role by overriding
    // that alone. The interface pointer is released on return; the tests later read the persons
    // from theApp.
    void SetUpLobby() override
    {
        CComPtr<IStartGame> startGame = CComObject<CStartGame>::Create<IStartGame>(nullptr, theApp);
        PushLobbySetup(*startGame, server.Port(), Watching());
    }
    virtual bool Watching() const { return false; }

    // Goes through the table's own rule check, so an illegal set of cards ends in a logged notice
    // and no message.
    void Play(std::initializer_list<card> cards)
    {
        const std::vector<card> chosen(cards);
        Table().CheckAndSendCards(int16_t(chosen.size()), chosen.data());
    }
    static std::vector<uint8_t> PlayBody(std::initializer_list<card> cards)
    {
        // The count is a four-byte big-endian number, followed by the card field padded with zeros
        // to 16 bytes. A pass, PlayBody({}), is therefore 20 zero bytes.
        std::vector<uint8_t> body{0, 0, 0, uint8_t(cards.size())};
        std::vector<uint8_t> field = game::Bytes(cards);
        field.resize(16, 0);
        body.insert(body.end(), field.begin(), field.end());
        return body;
    }
};

TEST_F(WholeGame, PlaysTwoHandsToTheEndOfTheMatch)
{
    ScriptGame(server, true);
    Start();

    // Hand 1.
    ASSERT_TRUE(RunUntil([&] { return Control().StartButton(); }));
    Table().RequestDeal();
    ASSERT_TRUE(RunUntil([&] { return Table().IsInPlay() && Control().MyTurn(); }));
    EXPECT_EQ(Control().MyHandCount(), 6);
    EXPECT_EQ(EngineHandNum(), 6);
    EXPECT_EQ(Table().GetTrickHistory().size(), 2u);

    const size_t sentBefore = Received().size();
    Play({S3, S4});
    // Lets a play that was sent after all reach the server before the count is compared.
    Settle();
    EXPECT_TRUE(Logged("notice:不符合出牌规则:2000"));
    EXPECT_EQ(Received().size(), sentBefore);

    Play({S3});
    ASSERT_TRUE(RunUntil([&] { return Steps() == 4; }));
    EXPECT_TRUE(Control().MyTurn());
    EXPECT_TRUE(Control().SendLit());
    EXPECT_EQ(Control().SentCount(3), 1);
    Play({H9});
    ASSERT_TRUE(RunUntil([&] { return Steps() == 7 && Control().MyTurn(); }));
    EXPECT_EQ(Table().GetTrickHistory().back().m_nFirstLoc, 0);

    // My clock ran out: the engine leads my lowest card; the four of seat 1 then gets my
    // automatic pass, and nothing lights my turn again.
    Table().OnTimeOut(0);
    ASSERT_TRUE(RunUntil([&] { return Steps() == 12; }));
    EXPECT_FALSE(Control().MyTurn());
    EXPECT_FALSE(Control().SendLit());
    // S3, H9 and the S4 led by the timeout have gone: 6 - 3 = 3. The automatic pass takes no card.
    EXPECT_EQ(Control().MyHandCount(), 3);
    EXPECT_EQ(EngineHandNum(), 3);
    int16_t left = 0;
    Table().GetArithmetic()->GetLeftNum(1, &left);
    EXPECT_EQ(left, 0);

    Advance(1500);
    Settle();
    EXPECT_EQ(theApp.m_persons[1]->gamescore, -30);
    EXPECT_EQ(theApp.m_persons[1]->losenum, 1);
    ASSERT_EQ(Control().ScoreRows().size(), 4u);
    EXPECT_EQ(Control().ScoreRows()[0].values[0], 30);
    EXPECT_TRUE(Control().ScoreListShown());
    EXPECT_EQ(Control().LeftPileCount(2), 6);

    // Hand 2.
    EXPECT_TRUE(Control().StartButton());
    Table().RequestDeal();
    ASSERT_TRUE(RunUntil([&] { return Table().IsInPlay() && Control().MyTurn(); }));
    EXPECT_EQ(Control().MyHandCount(), 2);
    EXPECT_EQ(EngineHandNum(), 2);
    Play({SA});
    // Steps counts anew in each hand: hand 1 reached 12, hand 2 is at 5 here.
    ASSERT_TRUE(RunUntil([&] { return Steps() == 5 && Control().MyTurn(); }));
    Play({D5});
    ASSERT_TRUE(RunUntil([&] { return Steps() == 6; }));
    EXPECT_EQ(Control().MyHandCount(), 0);
    EXPECT_EQ(EngineHandNum(), 0);
    Advance(1500);
    ASSERT_TRUE(RunUntil([&] { return Logged(kGameOver); }));

    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(server.Failures().empty()) << server.Failures().front();
    EXPECT_TRUE(server.Finished());
    EXPECT_EQ(server.Connections(), 1);
    EXPECT_TRUE(Table().IsLeaving());
    EXPECT_EQ(theApp.m_persons[0]->gamescore, 50);
    EXPECT_EQ(theApp.m_persons[0]->winnum, 2);

    // The bytes the server received: the desk, the session's heartbeat, two ready
    // requests and six plays and passes.
    const std::vector<std::pair<uint16_t, std::vector<uint8_t>>> expected = {
        {3001, {0, 0, 0, 7, 0, 3, 0, 0, 0xFF, 0xFF, 0, 1, 0, 2, 0, 3}},
        {3011, {}},
        {602, {0, 0, 0, 18}},
        {611, PlayBody({S3})},
        {611, PlayBody({H9})},
        {611, PlayBody({S4})},
        {611, PlayBody({})},
        {602, {0, 0, 0, 18}},
        {611, PlayBody({SA})},
        {611, PlayBody({D5})},
    };
    // Fatal on a mismatch, because the loop below indexes Received() by the expected size.
    ASSERT_EQ(Received().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Received()[i].type, expected[i].first);
        EXPECT_EQ(Received()[i].body, expected[i].second);
        // The desk request goes out before the session exists and carries 1. The session's
        // messages then count up without a gap: the heartbeat has 101, the last play (i = 9) has
        // 109.
        EXPECT_EQ(Received()[i].sequence, i == 0 ? 1u : 100 + i);
        EXPECT_EQ(Received()[i].trailer, i == 0 ? fixtures::ScriptedGameServer::Trailer::PreSession
                                                : fixtures::ScriptedGameServer::Trailer::Session);
    }
}

class WatchedGame : public WholeGame {
protected:
    bool Watching() const override { return true; }
};

TEST_F(WatchedGame, AWatcherFollowsTheWholeGameAndSendsOnlyHeartbeats)
{
    ScriptGame(server, false);
    Start();
    ASSERT_TRUE(RunUntil([&] { return Steps() == 12; }));
    // The watched seat's hand on the table; the watcher's engine holds no hand.
    EXPECT_EQ(Control().MyHandCount(), 3);
    EXPECT_EQ(EngineHandNum(), 0);
    EXPECT_EQ(Control().SentCount(1), 1);
    ASSERT_TRUE(RunUntil([&] { return Logged(kGameOver); }));
    EXPECT_TRUE(server.Failures().empty());
    EXPECT_TRUE(server.Finished());
    // The number of heartbeats is left open; two messages guarantee the desk request and at least
    // one heartbeat for the loop below.
    ASSERT_GE(Received().size(), 2u);
    EXPECT_EQ(Received()[0].type, 3001);
    // Watching seat 0 as person 20.
    EXPECT_EQ(Received()[0].body, (std::vector<uint8_t>{0, 0, 0, 20, 0, 3, 0, 0, 0, 0, 0, 1, 0, 2, 0, 3}));
    for (size_t i = 1; i < Received().size(); ++i) EXPECT_EQ(Received()[i].type, 3011) << i;
}

TEST_F(WholeGame, AReconnectInTheMiddleOfAHandRestoresItFromTheGameAndHandState)
{
    server.Expect(3001).SessionStart(0x5EED, 100, 50).Expect(3011);
    server.Send(601, game::GameStart(1)).Expect(602);
    for (int seat = 0; seat < 4; ++seat) server.Send(602, game::Ready(seat));
    server.Send(606, game::Deal(0, {S3, S4, H9, D9, CK, H2})).Expect(611);
    // The line drops after two plays of the first trick, with seat 2 to move, so the restored
    // state has to include a half-finished trick.
    server.Send(612, Played(0, {S3}, 1, 0, 5)).Send(612, Played(1, {C5}, 2, 0, 5)).Drop();
    // The new login: the game's and the running hand's state, then the trick goes on.
    const int totals[4][4] = {{10, -10, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 1}};
    server.Expect(3001).SessionStart(0x5EEE, 300, 80).Expect(3011);
    server.Send(631, game::GameState(1, {0, 0, 0, 0}, totals));
    // The state must fit what was played before the drop: seat 0 holds its six cards without S3,
    // and seats 0 and 1 have 5 left while the others still have 6.
    server.Send(632, game::HandState(1, 0, 2, 0, {S4, H9, D9, CK, H2}, {}, {0, 0, 0, 0}, {5, 5, 6, 6},
                                     {{0, {S3}}, {1, {C5}}}));
    server.Send(612, Played(2, {}, 3, 0, 6)).Send(612, Played(3, {H8}, 0, 0, 5)).Expect(611);
    server.Send(612, Played(0, {H9}, 1, 0, 4)).GoSilent();
    Start();

    ASSERT_TRUE(RunUntil([&] { return Control().StartButton(); }));
    Table().RequestDeal();
    ASSERT_TRUE(RunUntil([&] { return Table().IsInPlay() && Control().MyTurn(); }));
    Play({S3});
    // Both conditions are needed: MyTurn alone could still be the turn before the drop, and the
    // second connection alone comes before the hand is restored.
    ASSERT_TRUE(RunUntil([&] { return server.Connections() == 2 && Control().MyTurn(); }));
    EXPECT_EQ(theApp.m_persons[0]->gamescore, 10);
    EXPECT_FALSE(Table().IsReconnecting());
    EXPECT_EQ(Control().MyHandCount(), 5);
    EXPECT_EQ(EngineHandNum(), 5);
    EXPECT_EQ(Control().TrickNo(), 1);
    // S3 and C5 come back from the hand state, while seat 3's H8 is played after the new login.
    // Seat 2 passed.
    EXPECT_EQ(Control().SentCount(0), 1);
    EXPECT_EQ(Control().SentCount(1), 1);
    EXPECT_EQ(Control().SentCount(3), 1);

    Play({H9});
    // Four messages before the drop (desk, heartbeat, ready, S3) and three after it (desk,
    // heartbeat, H9). S3 is not sent again.
    ASSERT_TRUE(RunUntil([&] { return Received().size() == 7; }));
    Settle();
    EXPECT_EQ(Received().back().type, 611);
    EXPECT_EQ(Received().back().body, PlayBody({H9}));
    // Numbering follows the second session's start value of 300: the heartbeat takes 301, this
    // play 302.
    EXPECT_EQ(Received().back().sequence, 302u);
    EXPECT_EQ(Control().MyHandCount(), 4);
    EXPECT_EQ(EngineHandNum(), 4);
    EXPECT_EQ(server.Connections(), 2);
    EXPECT_TRUE(server.Failures().empty());
}

} // namespace
