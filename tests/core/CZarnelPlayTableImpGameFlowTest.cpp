/*
 * Plays hands of the card game against a play table by delivering numbered server packets and
 * checking what each one changes. A play has to agree in several places: the table control, the
 * engine behind GetArithmetic, the trick history and play steps, the board, and the packets left
 * on the fake socket. SetUp opens the session first; a hand then needs a 601 to start the game and
 * a 606 to deal before 612 can report plays, unless a 632 restores it in one go. Delays and
 * heartbeats are tested by advancing the time by hand.
 */
#include "tests/fixtures/GameBodies.h"
#include "tests/core/PlayTableHost.h"
#include "tests/core/RecordingBoard.h"
#include "tests/core/TableControlState.h"
#include "tests/fixtures/ListedPerson.h"

#include "platform/sys/Diagnostics.h"

#include <cstring>

namespace {

using game::Played;

// The first number follows the letter (S 0, H 1, D 2, C 3) and the second is the card's number, so
// CK is {3, 13}.
constexpr card S3{0, 3}, S4{0, 4}, H9{1, 9}, D9{2, 9}, CK{3, 13}, H2{1, 2}, C5{3, 5}, H8{1, 8};
constexpr card S7{0, 7}, H7{1, 7}, D7{2, 7}, C7{3, 7}, C6{3, 6};

class GameFlow : public PlayTableHost {
protected:
    void SetUp() override
    {
        PlayTableHost::SetUp();
        // IsWatcher is virtual and is reached here because SetUp runs on the finished object; from
        // a constructor the override would not be called. The flag is set before the session
        // starts.
        g_bIsPlayer = IsWatcher() ? 0 : 1;
        platform::WriteTextField(theApp.m_pMe->nickname, "Me");
        // Added in seat order behind my own entry, so that the index in m_persons equals the seat,
        // as later checks such as m_persons[1] for west rely on.
        AddPlayer(11, "west", 1);
        AddPlayer(12, "north", 2);
        AddPlayer(13, "east", 3);
        table.SetShowBoard(&board);
        StartSession();
        ASSERT_NE(table.GetTable(), nullptr);
    }
    void TearDown() override
    {
        PlayTableHost::TearDown();
        // The flag is global, so a watcher test would otherwise turn the tests after it into
        // watchers.
        g_bIsPlayer = 1;
    }
    virtual bool IsWatcher() const { return false; }
    static void AddPlayer(uint32_t id, const char* nick, int16_t seat)
    {
        theApp.m_persons.push_back(std::make_unique<TablePerson>(ListedPerson(id, nick, nick, 4, 3, seat)));
    }
    // The sequence number is raised before use, so the first packet carries 51 and each later one
    // a higher number.
    void Send(uint16_t type, const std::vector<uint8_t>& body) { Deliver(MakeServerPacket(type, ++sequence, body)); }
    // A started hand of the six cards, seat 0 to lead.
    void DealSix()
    {
        Send(601, game::GameStart(1));
        Send(606, game::Deal(0, {S3, S4, H9, D9, CK, H2}));
    }
    TableControlState Control() { return TableControlState(table.GetTable()); }
    // The engine keeps its own count of my hand, apart from the control's, and tests compare both.
    // It stays 0 if the engine writes nothing.
    int16_t EngineHandNum()
    {
        int16_t n = 0;
        table.GetArithmetic()->GetHandNum(&n);
        return n;
    }
    // The client's packets of one type after the session's heartbeat.
    std::vector<FakeGameSocket::Sent> SentOf(uint16_t type) const
    {
        std::vector<FakeGameSocket::Sent> out;
        for (const auto& p : socket.packets)
            if (p.type == type) out.push_back(p);
        return out;
    }
    static std::vector<uint8_t> BodyOf(const FakeGameSocket::Sent& sent)
    {
        // Cuts off the 32 bytes before the body and the 17 after it. A 4-byte body thus travels as
        // 53 bytes; a packet shorter than 49 must not be passed in.
        return {sent.bytes.begin() + 32, sent.bytes.end() - 17};
    }
    // Builds the expected body: the seat in two bytes, high byte first, the card count in two,
    // then a card field filled with zeros to 16. Seat 0 with one card starts 0, 0, 0, 1, and a
    // pass has count 0 and an empty field; both are 20 bytes long.
    static std::vector<uint8_t> PlayBody(int16_t seat, std::initializer_list<card> cards)
    {
        std::vector<uint8_t> body{uint8_t(seat >> 8), uint8_t(seat), 0, uint8_t(cards.size())};
        std::vector<uint8_t> field = game::Bytes(cards);
        field.resize(16, 0);
        body.insert(body.end(), field.begin(), field.end());
        return body;
    }

    RecordingBoard board;
    uint32_t sequence = 50;
};

TEST_F(GameFlow, GameStartShowsTheStartButtonAndTheReadyRequestGoesOut)
{
    Send(601, game::GameStart(3));
    EXPECT_TRUE(Control().StartButton());
    int16_t hand = 0;
    table.GetArithmetic()->GetHandNo(&hand);
    EXPECT_EQ(hand, 3);
    board.lines.clear();
    table.RequestDeal();
    ASSERT_EQ(SentOf(602).size(), 1u);
    EXPECT_EQ(BodyOf(SentOf(602)[0]), (std::vector<uint8_t>{0, 0, 0, 18}));
    EXPECT_EQ(board.lines, (std::vector<std::string>{"columns"}));
    // Ready for seat 2 must light that seat's sign and leave its neighbour's dark.
    Send(602, game::Ready(2));
    EXPECT_TRUE(Control().StartSign(2));
    EXPECT_FALSE(Control().StartSign(1));
}

TEST_F(GameFlow, GameStartWithoutOkEndsTheGame)
{
    // The second argument takes the OK away. Other calls leave it at its default.
    Send(601, game::GameStart(1, 0));
    EXPECT_TRUE(Logged("closing leaving message:由于网络故障,游戏结束"));
    EXPECT_EQ(socket.Count("Close"), 2);
}

TEST_F(GameFlow, DealFillsBothHandsAndOpensTheFirstTrickTwiceForAPlayer)
{
    DealSix();
    EXPECT_EQ(Control().MyHandCount(), 6);
    EXPECT_EQ(EngineHandNum(), 6);
    EXPECT_TRUE(table.IsHandRunning());
    EXPECT_TRUE(table.IsInPlay());
    // A player's history holds one entry more than the tricks opened, so later tests compare with
    // a size taken beforehand instead of a fixed number.
    EXPECT_EQ(table.GetTrickHistory().size(), 2u);
    EXPECT_TRUE(Control().MyTurn());
    EXPECT_TRUE(Control().SendLit());
}

TEST_F(GameFlow, AnIllegalPlayIsRefusedWithTheNoticeAndNothingIsSent)
{
    DealSix();
    log.clear();
    const size_t sent = socket.packets.size();
    // A three and a four, so despite the array's name this is no legal play of two cards.
    const card pair[] = {S3, S4};
    table.CheckAndSendCards(2, pair);
    EXPECT_EQ(log, (std::vector<std::string>{"notice:不符合出牌规则:2000"}));
    EXPECT_EQ(socket.packets.size(), sent);
    EXPECT_TRUE(Control().MyTurn());
}

TEST_F(GameFlow, ALegalPlayGoesOutAsSixElevenWithTheLightsOffAndTheHeartbeatRestarted)
{
    DealSix();
    // The server's heartbeats keep the line watched.
    Advance(20000);
    Send(3011, {});
    const card single[] = {S3};
    table.CheckAndSendCards(1, single);
    ASSERT_EQ(SentOf(611).size(), 1u);
    EXPECT_EQ(BodyOf(SentOf(611)[0]), PlayBody(0, {S3}));
    EXPECT_FALSE(Control().SendLit());
    EXPECT_FALSE(Control().PassLit());
    EXPECT_FALSE(Control().MyTurn());
    // The next heartbeat is thirty seconds after the play, not after the session start.
    Advance(20000);
    Send(3011, {});
    Advance(9999);
    // The play went out at 20 s and the time is now 49.999 s. A heartbeat still counted from the
    // session start would have gone out at 30 s and made this 2. The next millisecond completes
    // thirty seconds after the play.
    EXPECT_EQ(SentOf(3011).size(), 1u);
    Advance(1);
    EXPECT_EQ(SentOf(3011).size(), 2u);
}

TEST_F(GameFlow, PlaysAndPassesOfEverySeatReachTheTableTheEngineTheHistoryAndTheBoard)
{
    DealSix();
    const card single[] = {S3};
    table.CheckAndSendCards(1, single);
    board.lines.clear();
    // The arguments are the seat, its cards, the next seat, whether the trick ends, and how many
    // cards the seat has left. Here seat 0 played S3, seat 1 follows, the trick goes on and 5
    // cards remain.
    Send(612, Played(0, {S3}, 1, 0, 5));
    Send(612, Played(1, {C5}, 2, 0, 5));
    Send(612, Played(2, {}, 3, 0, 6));
    EXPECT_EQ(Control().MyHandCount(), 5);
    EXPECT_EQ(EngineHandNum(), 5);
    EXPECT_EQ(Control().SentCount(1), 1);
    EXPECT_EQ(socket.Count("Connect"), 1); // the counts agreed
    const std::vector<PlayStep>& steps = table.GetPlaySteps();
    // The steps do record the pass, with an empty card list, while the trick and the board leave
    // it out.
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[2].m_nSeat, 2);
    EXPECT_TRUE(steps[2].m_vecCards.empty());
    // The pass is not in the trick nor on the board.
    EXPECT_EQ(table.GetTrickHistory().back().m_vecPlays.size(), 2u);
    EXPECT_EQ(board.lines, (std::vector<std::string>{"row Me 1", "row west 1"}));

    // Next seat 0 brings the turn back to me. There is now a trick to answer, so passing is
    // offered as well.
    Send(612, Played(3, {H8}, 0, 0, 5));
    EXPECT_TRUE(Control().MyTurn());
    EXPECT_TRUE(Control().SendLit());
    EXPECT_TRUE(Control().PassLit());
}

TEST_F(GameFlow, TheBoardPagesThroughTheTricksOfTheHandAndStopsAtBothEnds)
{
    DealSix();
    const card single[] = {S3};
    table.CheckAndSendCards(1, single);
    Send(612, Played(0, {S3}, 1, 0, 5));
    Send(612, Played(1, {C5}, 2, 1, 5));
    // C5 ended the trick, and the next one opens a second later. Without the wait, H8 would arrive
    // before there is a new trick to hold it.
    Advance(1000);
    Send(612, Played(2, {H8}, 3, 0, 5));
    Send(612, Played(3, {}, 0, 0, 6));
    // The newest trick is shown; the deal opened the first trick twice for a player.
    const int16_t last = table.GetShownTrick();
    // Tricks are shown by numbers starting at 1, so the newest has the number of the history's
    // size. Two entries from the deal and one after C5 make it 3.
    ASSERT_EQ(size_t(last), table.GetTrickHistory().size());
    const std::string hand = "title 1,";
    board.lines.clear();
    table.ShowNextTrick();
    // At the newest trick the board must not even be cleared, hence no lines at all.
    EXPECT_TRUE(board.lines.empty());
    table.ShowPrevTrick();
    EXPECT_EQ(table.GetShownTrick(), last - 1);
    EXPECT_EQ(board.lines, (std::vector<std::string>{"clear", hand + std::to_string(last - 1), "row Me 1", "row west 1"}));
    while (table.GetShownTrick() > 1)
        table.ShowPrevTrick();
    board.lines.clear();
    table.ShowPrevTrick();
    EXPECT_TRUE(board.lines.empty());
    // Stops one short of the newest, so the lines of the final step can be checked alone.
    while (table.GetShownTrick() < last - 1)
        table.ShowNextTrick();
    board.lines.clear();
    table.ShowNextTrick();
    // The pass of the last trick has no row.
    EXPECT_EQ(board.lines, (std::vector<std::string>{"clear", hand + std::to_string(last), "row north 1"}));
}

TEST_F(GameFlow, MyPlayWhoseCountDisagreesReconnects)
{
    DealSix();
    const card single[] = {S3};
    table.CheckAndSendCards(1, single);
    // Six cards less one leave 5 in both the control and the engine, but the server says 4. The
    // table does not guess which is right: it logs all three and connects again, the second
    // Connect after the session's own.
    Send(612, Played(0, {S3}, 1, 0, 4));
    EXPECT_TRUE(platform::DiagnosticsContain("5,5,m_nLeftNum=4"));
    EXPECT_EQ(socket.Count("Connect"), 2);
}

TEST_F(GameFlow, ATrickEndingPlayOpensTheNextTrickOneSecondLaterAPassAtOnce)
{
    DealSix();
    const size_t before = table.GetTrickHistory().size();
    // Ended by a card, the trick stays open for a full second: nothing new at 999 ms, the next
    // trick at 1000. The pass further down has no such delay.
    Send(612, Played(0, {S3}, 1, 1, 5));
    EXPECT_EQ(table.GetTrickHistory().size(), before);
    Advance(999);
    EXPECT_EQ(table.GetTrickHistory().size(), before);
    Advance(1);
    ASSERT_EQ(table.GetTrickHistory().size(), before + 1);
    EXPECT_EQ(table.GetTrickHistory().back().m_nFirstLoc, 1);

    Send(612, Played(1, {}, 2, 1, 5));
    ASSERT_EQ(table.GetTrickHistory().size(), before + 2);
    EXPECT_EQ(table.GetTrickHistory().back().m_nFirstLoc, 2);
}

TEST_F(GameFlow, ATrickForNoSeatStartsNoTrickAndNoClock)
{
    DealSix();
    const size_t before = table.GetTrickHistory().size();
    // The trick ends but names seat -1 as the next. The wait below covers the second after which a
    // new trick would open, so a late one would be noticed.
    Send(612, Played(1, {C5}, -1, 1, 0));
    Advance(1000);
    EXPECT_EQ(table.GetTrickHistory().size(), before);
    EXPECT_TRUE(platform::DiagnosticsContain("StartPendingTrick: seat -1 leads no trick"));
}

TEST_F(GameFlow, ATimeOutPlaysTheEnginesChoiceAndOnlyForMyLocation)
{
    DealSix();
    // Seat 2 is not mine, so its clock running out must not make me play.
    table.OnTimeOut(2);
    EXPECT_TRUE(SentOf(611).empty());
    table.OnTimeOut(0);
    ASSERT_EQ(SentOf(611).size(), 1u);
    // Leading with more than three cards, the engine gives the lowest.
    EXPECT_EQ(BodyOf(SentOf(611)[0]), PlayBody(0, {S3}));
}

TEST_F(GameFlow, TheControlsOwnStartPressAndClockReachThePlayTable)
{
    // The start button's item of the control's window.
    constexpr UINT kStartButton = 112;
    Send(601, game::GameStart(1));
    ASSERT_TRUE(Control().StartButton());
    Control().Press(kStartButton);
    ASSERT_EQ(SentOf(602).size(), 1u);
    EXPECT_FALSE(Control().StartButton());

    DealSix();
    ASSERT_TRUE(Control().MyTurn());
    // My countdown runs out on the control's own clock: the engine's choice goes out once.
    for (int tick = 0; tick < 40; ++tick) Advance(1000);
    // Forty one-second steps outlast my countdown. Exactly one packet shows that the clock stops
    // after its play and does not fire again.
    ASSERT_EQ(SentOf(611).size(), 1u);
    EXPECT_EQ(BodyOf(SentOf(611)[0]), PlayBody(0, {S3}));
}

TEST_F(GameFlow, AnAutomaticPassInsideThePlayHandlerKeepsMyClockAndButtonsOff)
{
    Send(601, game::GameStart(1));
    Send(606, game::Deal(1, {S4, D9, CK}));
    // Four sevens against my three cards. Once seats 2 and 3 have passed, the last packet names me
    // as next, and the engine passes from inside that packet's handler.
    Send(612, Played(1, {S7, H7, D7, C7}, 2, 0, 2));
    Send(612, Played(2, {}, 3, 0, 3));
    Send(612, Played(3, {}, 0, 0, 3));
    // The engine passed for me: a hand of three cannot answer a four.
    ASSERT_EQ(SentOf(611).size(), 1u);
    EXPECT_EQ(BodyOf(SentOf(611)[0]), PlayBody(0, {}));
    EXPECT_FALSE(Control().MyTurn());
    EXPECT_FALSE(Control().SendLit());
    EXPECT_FALSE(Control().PassLit());
    // Long enough for a wrongly started countdown to run out and send a second pass.
    Advance(60000);
    EXPECT_EQ(SentOf(611).size(), 1u);
}

TEST_F(GameFlow, TheReadyRequestIsIgnoredWhileAHandRuns)
{
    DealSix();
    table.RequestDeal();
    EXPECT_TRUE(SentOf(602).empty());
}

TEST_F(GameFlow, APlayLongerThanTheMessageFieldIsNeverSent)
{
    DealSix();
    std::vector<card> many(17, S3);
    // SendCards is called directly, which skips the rule check in CheckAndSendCards. Seventeen
    // cards do not fit the 16-byte field, so the length must be refused here.
    table.SendCards(17, many.data());
    EXPECT_TRUE(SentOf(611).empty());
}

TEST_F(GameFlow, LeftCardsAndScoresEndTheHand)
{
    DealSix();
    // Each entry names a seat, its cards and the cards to take out of them. Seat 2 holds C6, C5,
    // H8 less C5, so C6 and H8 remain. For seat 3 both lists have two cards, and subtracting would
    // leave nothing, so they are shown as they came.
    Send(616, game::LeftCards({{0, {H9, D9, CK}, {}}, {2, {C6, C5, H8}, {C5}}, {3, {S7, H7}, {S7, H7}}}));
    const std::vector<PlayStep>& steps = table.GetPlaySteps();
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[1].m_nSeat, 2);
    EXPECT_EQ(steps[1].m_vecCards, (std::vector<card>{C6, H8}));
    // Equal counts: shown unchanged.
    EXPECT_EQ(steps[2].m_vecCards, (std::vector<card>{S7, H7}));
    EXPECT_EQ(Control().LeftPileCount(2), 2);

    // One column per seat: the first row is the hand's score, then the totals, the hands won and
    // the hands lost. Seat 1 reads -5, 95, 1, 3 down its column, and those are the values checked
    // below.
    const int rows[5][4] = {{10, -5, -5, 0}, {110, 95, 95, 100}, {3, 1, 1, 2}, {1, 3, 3, 2}, {0, 0, 0, 0}};
    Send(623, game::HandScore(rows));
    EXPECT_FALSE(table.IsHandRunning());
    EXPECT_TRUE(Control().ScoreListShown());
    ASSERT_EQ(Control().ScoreRows().size(), 4u);
    EXPECT_STREQ(Control().ScoreRows()[1].name, "west");
    EXPECT_EQ(Control().ScoreRows()[1].values[0], -5);
    EXPECT_EQ(Control().ScoreRows()[1].values[1], 95);
    EXPECT_EQ(theApp.m_persons[1]->gamescore, 95);
    EXPECT_EQ(theApp.m_persons[1]->winnum, 1);
    EXPECT_EQ(theApp.m_persons[1]->losenum, 3);
}

TEST_F(GameFlow, GameStateAfterEnteringMarksReadySeatsAndTakesTheTotals)
{
    // Again one column per seat, totals first and wins second: seat 2 gets 80 and 3.
    const int totals[4][4] = {{100, 90, 80, 70}, {1, 2, 3, 4}, {5, 6, 7, 8}, {0, 1, 0, 1}};
    Send(631, game::GameState(4, {-1, 1, 0, 1}, totals));
    EXPECT_TRUE(Control().StartButton());
    EXPECT_TRUE(Control().StartSign(1));
    EXPECT_FALSE(Control().StartSign(2));
    EXPECT_TRUE(Control().StartSign(3));
    EXPECT_EQ(theApp.m_persons[2]->gamescore, 80);
    EXPECT_EQ(theApp.m_persons[2]->winnum, 3);
}

TEST_F(GameFlow, HandStateRebuildsTheRunningHandAndMyTurn)
{
    // The second argument is the trick number counted from 0, so 3 appears as 4; then come the
    // seat to act and the no-pass flag. The hand lists five cards and the next list the S3 already
    // played, which leaves 4.
    Send(632, game::HandState(2, 3, 0, 1, {S3, S4, H9, D9, CK}, {S3}, {0, 0, 1, 0}, {4, 6, 6, 5},
                              {{1, {C5}}, {2, {}}, {3, {H8}}}));
    EXPECT_TRUE(table.IsInPlay());
    EXPECT_TRUE(table.IsHandRunning());
    EXPECT_EQ(Control().MyHandCount(), 4);
    EXPECT_EQ(EngineHandNum(), 4);
    EXPECT_EQ(Control().TrickNo(), 4);
    EXPECT_EQ(Control().SentCount(3), 1);
    EXPECT_TRUE(Control().MyTurn());
    EXPECT_TRUE(Control().SendLit());
    EXPECT_FALSE(Control().PassLit()); // the no-pass flag
    int16_t trick = 0;
    table.GetArithmetic()->GetTrickNo(&trick);
    EXPECT_EQ(trick, 4);
    // The history reaches the running trick.
    EXPECT_GE(table.GetTrickHistory().size(), 4u);
    // Nine beats the eight of the running trick.
    const card nine[] = {H9};
    table.CheckAndSendCards(1, nine);
    EXPECT_EQ(SentOf(611).size(), 1u);
}

TEST_F(GameFlow, HandStateWithoutPlaysOpensTheTrickAtTheSeatToAct)
{
    Send(632, game::HandState(1, 0, 2, 0, {S3, S4}, {}, {0, 0, 0, 0}, {2, 3, 3, 3}, {}));
    ASSERT_FALSE(table.GetTrickHistory().empty());
    // With no plays to tell who led, the seat to act, 2, is taken as the leader.
    EXPECT_EQ(table.GetTrickHistory().back().m_nFirstLoc, 2);
    EXPECT_FALSE(Control().MyTurn());
}

TEST_F(GameFlow, HandStateWithATrickNumberOutOfRangeIsDropped)
{
    Send(632, game::HandState(1, 999, 0, 0, {S3, S4}, {}, {0, 0, 0, 0}, {2, 3, 3, 3}, {}));
    EXPECT_TRUE(platform::DiagnosticsContain("RestoreHandState: trick number 999 out of range"));
    // The packet is dropped as a whole: no part of the hand is taken over with a corrected number.
    EXPECT_FALSE(table.IsInPlay());
    EXPECT_EQ(socket.calls.back(), "Request 32");
}

TEST_F(GameFlow, InMatchModeTheDeskOfThePairThatWaitsShowsTheNotice)
{
    struct Case {
        int16_t desk;
        int16_t flag;
        std::string status;
        bool notice;
    };
    // Flag 0 gives the notice to desk 3 and flag 1 to desk 2. Flag 2 gives it to neither, although
    // desk 2 still shows "running", so the notice cannot be derived from the status line.
    const Case cases[] = {
        {2, 0, "waiting", false}, {3, 0, "running", true},  {2, 1, "running", true},
        {3, 1, "waiting", false}, {2, 2, "running", false}, {3, 2, "waiting", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.desk) + "/" + std::to_string(c.flag));
        theApp.m_pMe->deskno = c.desk;
        board.lines.clear();
        log.clear();
        table.WaitOtherTables(c.flag);
        EXPECT_EQ(board.lines, (std::vector<std::string>{c.status}));
        EXPECT_EQ(Logged("wait:别桌还没打完，请稍候...:90000"), c.notice);
    }
}

// Changes just the answer to IsWatcher. The inherited SetUp then clears g_bIsPlayer before the
// session starts, so the whole session runs as a watcher's.
class WatcherFlow : public GameFlow {
protected:
    bool IsWatcher() const override { return true; }
};

TEST_F(WatcherFlow, AWatcherFollowsThePlaysAndSendsNothing)
{
    DealSix();
    // One entry, where a player's history has two after the same deal.
    EXPECT_EQ(table.GetTrickHistory().size(), 1u);
    EXPECT_FALSE(table.IsHandRunning());
    // The engine keeps no hand of a watcher and hears no play.
    EXPECT_EQ(EngineHandNum(), 0);
    // Playing, passing, asking for a deal and running out of time are then tried in turn.
    // Comparing the total packet count catches a packet of whatever type.
    const size_t sent = socket.packets.size();
    const card single[] = {S3};
    table.CheckAndSendCards(1, single);
    table.SendPass();
    table.RequestDeal();
    table.OnTimeOut(0);
    EXPECT_EQ(socket.packets.size(), sent);
    Send(612, Played(1, {C5}, 2, 0, 5));
    EXPECT_EQ(Control().SentCount(1), 1);
    int16_t left = 0;
    table.GetArithmetic()->GetLeftNum(1, &left);
    // The server reported 5 cards left for seat 1, and the control shows the play, yet the engine
    // still has the 6 from the deal.
    EXPECT_EQ(left, 6);
    // The next game start resets a watcher's table.
    Send(601, game::GameStart(2));
    EXPECT_EQ(Control().SentCount(1), 0);
    EXPECT_FALSE(Control().StartButton());
}

} // namespace
