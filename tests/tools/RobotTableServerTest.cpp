// The real client, set up through StartGame as the lobby sets it up, against the robot
// table server on loopback and the virtual clock: whole games played and watched, a
// reconnect in the middle of a hand, the echoed magic action, the leave request, and the
// review file of a hand played.

#include "tools/robotserver/CRobotTableServer.h"

#include "core/CHandStorage.h"
#include "core/CStartGame.h"
#include "protocol/CMagicActionMessage.h"
#include "protocol/CPacketBuffer.h"
#include "protocol/CPersonIdMessage.h"
#include "protocol/MessageTypes.h"
#include "tests/core/LoopbackTableHost.h"
#include "tests/fixtures/TempFolder.h"
#include "tests/fixtures/WholeGameScript.h"
#include "platform/sys/Diagnostics.h"

#include <algorithm>
#include <map>

namespace {

const std::string kGameOver = "closing leaving message:打完了该轮比赛局数，游戏结束";

class RobotGame : public LoopbackTableHost {
protected:
    void SetUpLobby() override
    {
        robots = std::make_unique<CRobotTableServer>(Options());
        ASSERT_TRUE(robots->Create());
        CComPtr<IStartGame> startGame = CComObject<CStartGame>::Create<IStartGame>(nullptr, theApp);
        game::whole::PushLobbySetup(*startGame, robots->Port(), Watching());
    }
    virtual bool Watching() const { return false; }
    virtual RobotTableOptions Options() const
    {
        RobotTableOptions options;
        options.nHands = 2;
        options.nSeed = 26;
        return options;
    }

    // The user's part until `done` holds: the start of every hand, and on every turn the
    // automatic play of a run-out clock. False when the game stops first.
    [[nodiscard]] bool PlayUntil(const std::function<bool()>& done)
    {
        for (;;) {
            const bool bWoke = RunUntil([&] { return done() || Logged(kGameOver) || StartTime() || MyTurnAgain(); });
            if (!bWoke)
                return false;
            if (done())
                return true;
            if (Logged(kGameOver))
                return false;
            if (StartTime()) {
                m_nRequested = HandNo();
                m_nStepsAtTurn = SIZE_MAX;
                Table().RequestDeal();
            } else {
                m_nStepsAtTurn = Steps();
                Table().OnTimeOut(0);
            }
        }
    }
    [[nodiscard]] bool PlayToTheGameOver()
    {
        static_cast<void>(PlayUntil([] { return false; }));
        return Logged(kGameOver);
    }
    int16_t HandNo()
    {
        int16_t n = 0;
        Table().GetArithmetic()->GetHandNo(&n);
        return n;
    }
    bool StartTime() { return !Table().IsInPlay() && Control().StartButton() && HandNo() > m_nRequested; }
    bool MyTurnAgain() { return Table().IsInPlay() && Control().MyTurn() && Steps() != m_nStepsAtTurn; }

    // Every play of the game judged again by fresh rules engines, one per seat, from the
    // deals: each seat held the cards it played, and the engine allows every play of a
    // robot.
    void ExpectLegalGame()
    {
        const auto& steps = robots->Table().Steps();
        const auto& deals = robots->Deals();
        ASSERT_FALSE(steps.empty());
        std::map<int, std::vector<const PlayStep*>> byHand;
        for (const PlayStep& step : steps) byHand[step.m_nHandNo].push_back(&step);
        ASSERT_EQ(byHand.size(), deals.size());
        for (const auto& [hand, plays] : byHand) {
            SCOPED_TRACE(hand);
            std::array<std::vector<card>, 4> hands = deals[size_t(hand - 1)];
            std::array<CSeatEngine, 4> engines;
            for (int16_t s = 0; s < 4; ++s) {
                ASSERT_TRUE(engines[size_t(s)].Create(s));
                engines[size_t(s)].StartHand(int16_t(hand), hands[size_t(s)], plays.front()->m_nSeat);
            }
            int16_t nTrick = plays.front()->m_nTrickNo;
            for (size_t i = 0; i < plays.size(); ++i) {
                const PlayStep& step = *plays[i];
                if (step.m_nTrickNo != nTrick) {
                    nTrick = step.m_nTrickNo;
                    for (CSeatEngine& e : engines) e.StartTrick(step.m_nSeat);
                }
                auto& held = hands[size_t(step.m_nSeat)];
                for (const card& c : step.m_vecCards) {
                    const auto it = std::find_if(held.begin(), held.end(), [&](const card& h) {
                        return h.m_nColor == c.m_nColor && h.m_nValue == c.m_nValue;
                    });
                    ASSERT_NE(it, held.end()) << "seat " << step.m_nSeat << " step " << i;
                    held.erase(it);
                }
                if (step.m_nSeat != 0 && !step.m_vecCards.empty()) {
                    EXPECT_TRUE(engines[size_t(step.m_nSeat)].IsLegal(step.m_vecCards))
                        << "seat " << step.m_nSeat << " step " << i;
                }
                const int16_t nNext = i + 1 < plays.size() ? plays[i + 1]->m_nSeat : int16_t(-1);
                for (CSeatEngine& e : engines) e.Played(step.m_nSeat, nNext, step.m_vecCards);
            }
            // The hand ends when its last play empties a hand.
            EXPECT_TRUE(hands[size_t(plays.back()->m_nSeat)].empty());
        }
    }

    std::unique_ptr<CRobotTableServer> robots;
    int16_t m_nRequested = 0;
    size_t m_nStepsAtTurn = SIZE_MAX;
};

TEST_F(RobotGame, ThePlayerAndThreeRobotsPlayTheGameToItsEnd)
{
    Start();
    ASSERT_TRUE(PlayToTheGameOver());
    EXPECT_TRUE(robots->IsOver());
    EXPECT_EQ(robots->Table().HandNo(), 2);
    ExpectLegalGame();
    // The client's persons carry the server's totals; the score list showed the last hand.
    for (int16_t s = 0; s < 4; ++s) {
        SCOPED_TRACE(s);
        const TablePerson* p = Table().FindPerson(3, s, 4);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->gamescore, robots->Table().TotalsOf(s).nScore);
        EXPECT_EQ(p->winnum + p->losenum, 2);
    }
    EXPECT_TRUE(Control().ScoreListShown());
    EXPECT_FALSE(Table().IsReconnecting());
}

class WatchedRobotGame : public RobotGame {
protected:
    bool Watching() const override { return true; }
    RobotTableOptions Options() const override
    {
        RobotTableOptions options = RobotGame::Options();
        options.bRobotsOnly = true;
        options.nHands = 1;
        return options;
    }
};

TEST_F(WatchedRobotGame, AWatcherFollowsFourRobotsToTheGameOver)
{
    Start();
    ASSERT_TRUE(RunUntil([&] { return Logged(kGameOver); }));
    ExpectLegalGame();
    // Every play of the hand reached the watcher, in order, and then the left cards. The
    // pass that ends a trick only opens the next one: the client keeps no step of it.
    const auto& served = robots->Table().Steps();
    std::vector<PlayStep> shown;
    for (size_t i = 0; i < served.size(); ++i)
        if (!served[i].m_vecCards.empty() || (i + 1 < served.size() && served[i + 1].m_nTrickNo == served[i].m_nTrickNo))
            shown.push_back(served[i]);
    const auto& seen = Table().GetPlaySteps();
    ASSERT_GT(seen.size(), shown.size());
    for (size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].m_nSeat, shown[i].m_nSeat);
        EXPECT_EQ(seen[i].m_vecCards, shown[i].m_vecCards);
    }
    EXPECT_EQ(Control().MyHandCount(), int16_t(robots->Table().Hand(0).size()));
    EXPECT_EQ(EngineHandNum(), 0);
}

TEST_F(RobotGame, AReconnectInTheMiddleOfAHandIsRestoredAndTheGameGoesOn)
{
    Start();
    ASSERT_TRUE(PlayUntil([&] { return Table().IsInPlay() && Steps() >= 6 && Control().MyTurn(); }));
    Table().OnTimeOut(0);
    ASSERT_TRUE(RunUntil([&] { return robots->Table().SeatToAct() != 0; }));
    const size_t nServed = robots->Table().Steps().size();
    // The line breaks after my play. The robots play on without me until my turn; the
    // client connects again meanwhile and enters the desk anew.
    manager->GetSocket()->Close();
    // What the client knew of its hand is gone: only the hand state can bring it back.
    Table().GetArithmetic()->DeleteAllFromMyHand();
    ASSERT_TRUE(RunUntil([&] { return robots->Table().SeatToAct() == 0 && Control().MyTurn(); }));
    Settle();
    EXPECT_GT(robots->Table().Steps().size(), nServed);
    // The hand as the server has it now, from the game and hand state.
    const int16_t nCards = int16_t(robots->Table().Hand(0).size());
    EXPECT_EQ(EngineHandNum(), nCards);
    EXPECT_EQ(Control().MyHandCount(), nCards);
    EXPECT_EQ(Control().TrickNo(), robots->Table().TrickNo() + 1);
    // Each other seat shows the last thing it did in the running trick.
    std::map<int16_t, size_t> lastPlayed;
    for (const PlayStep& play : robots->Table().Trick()) lastPlayed[play.m_nSeat] = play.m_vecCards.size();
    for (const auto& [nSeat, nCount] : lastPlayed) {
        if (nSeat != 0) {
            EXPECT_EQ(Control().SentCount(nSeat), int16_t(nCount)) << nSeat;
        }
    }

    m_nStepsAtTurn = SIZE_MAX;
    ASSERT_TRUE(PlayToTheGameOver());
    ExpectLegalGame();
}

TEST_F(RobotGame, AMagicActionIsEchoedAndALeaveRequestEndsTheGameWithEverybodysLeave)
{
    Start();
    ASSERT_TRUE(PlayUntil([&] { return Table().IsInPlay(); }));
    CMagicActionMessage action;
    action.Init();
    action.m_nActionType = 1;
    action.m_nActionId = 2;
    action.m_nSenderId = 7;
    action.m_nReceiverId = CMagicActionMessage::kEverybody;
    CPacketBuffer buffer;
    PacketHeader header;
    Table().SendPacket(action.MakePacket(buffer, header).GetData(), action.GetSize() + kPacketFrameSize);
    ASSERT_TRUE(RunUntil(
        [] { return platform::DiagnosticsContain("ShowReceivedAction: no such action (type 1, id 2, sender 7)"); }));

    // The client goes on reading after the echo: the hand is played on.
    const size_t nSteps = Steps();
    ASSERT_TRUE(PlayUntil([&] { return Steps() > nSteps + 4; }));

    CPersonIdMessage request{7, 0, 1};
    CPacketBuffer requestBuffer;
    PacketHeader requestHeader;
    Table().SendPacket(request.MakePacket(requestBuffer, requestHeader, MSG_LEAVE_REQUEST).GetData(),
                       request.GetSize() + kPacketFrameSize);
    ASSERT_TRUE(RunUntil([&] { return Logged("closing leaving message:经大家许可，me(me)退出游戏"); }));
    EXPECT_TRUE(robots->IsOver());
}

class RecordedRobotGame : public RobotGame {
protected:
    RobotTableOptions Options() const override
    {
        RobotTableOptions options = RobotGame::Options();
        options.nHands = 1;
        options.strRecordFile = folder.Path() + "/hand.rev";
        return options;
    }
    TempFolder folder{"review"};
};

TEST_F(RecordedRobotGame, TheRecordingIsAReviewFileOfTheHandPlayed)
{
    Start();
    ASSERT_TRUE(PlayToTheGameOver());
    CHandStorage storage;
    ASSERT_TRUE(storage.LoadFromFile(folder.Path() + "/hand.rev"));
    EXPECT_EQ(storage.m_nMyId, 7);
    EXPECT_EQ(storage.m_nSeatNum, 4);
    ASSERT_EQ(storage.m_vecPersons.size(), 4u);
    EXPECT_STREQ(storage.m_vecPersons[1].nickname, "west");
    // The plays as the server took them, then the cards the three losers were left with:
    // together every seat's dealt hand.
    const auto& plays = robots->Table().Steps();
    ASSERT_GT(storage.m_vecPlaySteps.size(), plays.size());
    EXPECT_TRUE(std::equal(plays.begin(), plays.end(), storage.m_vecPlaySteps.begin()));
    std::array<size_t, 4> counts{};
    for (const PlayStep& step : storage.m_vecPlaySteps) counts[size_t(step.m_nSeat)] += step.m_vecCards.size();
    for (size_t count : counts) EXPECT_EQ(count, CRobotTable::kHandSize);
}

} // namespace
