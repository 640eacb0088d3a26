/*
 * Drives CRulesEngine as seat 0 of a four-seat table and compares the events it fires with lists
 * of strings, where the order counts as much as the content. Table brings an engine to the middle
 * of a hand, and Play feeds it one play or pass and returns just the events of that call. From
 * there the tests follow a hand: starting it, handing over turns, rebuilding a trick, automatic
 * play and finally scoring. Several tests run rows of cases, with a fresh engine per row, because
 * plays, pass marks and card counts carry over from call to call.
 */
#include "rules/CRulesEngine.h"
#include "tests/rules/CardText.h"
#include "tests/rules/RecordingEvents.h"

#include <gtest/gtest.h>

namespace {

using Events = std::vector<std::string>;

// A hand under way: my cards dealt, every seat with the deal count, a trick led by seat 1.
struct Table {
    CRulesEngine engine;
    RecordingEvents events;

    // Starting the trick fires events of its own, so they are dropped at the end and a test sees
    // none of the setup. With the default count of 16, a seat that plays one card shows 15 left,
    // however few cards myHand names.
    explicit Table(const char* myHand, int16_t dealNum = 16)
    {
        engine.AddCardsToMyHand(Cards(myHand));
        engine.SetDealNum(-1, dealNum);
        engine.StartOneTrick(1, events);
        events.events.clear();
    }
    // An empty card text is a pass. The caller names the next seat. The events stay in the
    // recorder after the return, so a test that checks a later engine call directly has to clear
    // them first.
    Events Play(int16_t loc, int16_t nextloc, const char* cards)
    {
        events.events.clear();
        engine.SetRecvCards(loc, nextloc, Cards(cards), events);
        return events.events;
    }
};

TEST(CRulesEngineHand, StartNewHandHandlerStartsATrickInsideTheSameCall)
{
    CRulesEngine engine;
    RecordingEvents events;
    // The handler calls back into the engine while StartOneHand is still running.
    events.onStartNewHand = [&](int16_t firstloc) { engine.StartOneTrick(firstloc, events); };
    engine.SetTrickNo(7);
    engine.StartOneHand(2, events);
    EXPECT_EQ(events.events, (Events{"StartNewHand(2)", "LightSend(0)", "LightGuo(0)", "StartNewTrick(2)"}));
    // The old number 7 has to be reset before the event fires. A reset left out would give 8 here,
    // and one made after the handler would wipe out the trick it had just started.
    EXPECT_EQ(engine.GetTrickNo(), 1);
}

TEST(CRulesEngineHand, StartOneHandClearsTheHandsStateAndKeepsTheHandNumber)
{
    CRulesEngine engine;
    RecordingEvents events;
    engine.SetHandNo(5);
    engine.AddCardsToMyHand(Cards("5 6"));
    engine.SetPlayerScores(10, 1, 2, 3);
    engine.SetLeftCards(2, Cards("9 9"));
    engine.SetDealNum(-1, 2);
    // Checked first so that the 0 after StartOneHand proves a reset and not a status that was
    // never set.
    ASSERT_EQ(engine.GetDealStatus(), 1);
    engine.StartOneHand(0, events);
    EXPECT_EQ(engine.GetDealStatus(), 0);
    EXPECT_EQ(engine.GetPlayerScores(), (std::array<int32_t, 4>{0, 0, 0, 0}));
    EXPECT_EQ(engine.Penalty(2), 0);
    EXPECT_EQ(engine.GetHandNo(), 5);
}

TEST(CRulesEngineHand, KeepsTheLowSixteenBitsOfThePlayerScores)
{
    CRulesEngine engine;
    engine.SetPlayerScores(70000, 1, 2, 3);
    // 70000 - 65536 = 4464. In the next call 65535 has all sixteen bits set and reads back as -1,
    // while -5 and -32768 fit and stay as they are.
    EXPECT_EQ(engine.GetPlayerScores(), (std::array<int32_t, 4>{4464, 1, 2, 3}));
    engine.SetPlayerScores(-5, 65535, 0, -32768);
    EXPECT_EQ(engine.GetPlayerScores(), (std::array<int32_t, 4>{-5, -1, 0, -32768}));
}

TEST(CRulesEngineHand, ChangesMyHandByDealAppendAndRemoval)
{
    CRulesEngine engine;
    engine.AddCardsToMyHand(Cards("9 5 9 K"));
    engine.AddCardsToMyHandWithoutShow(Cards("3"));
    // The dealt cards keep their given order and the appended one goes last, so nothing is sorted
    // at this point.
    EXPECT_EQ(Text(engine.MyHand()), "9 5 9 K 3");
    // Only the first card of the same colour and value goes.
    engine.DeleteCardsFromMyHand(std::vector<card>{{1, 9}, {2, 9}, {0, 13}});
    EXPECT_EQ(Text(engine.MyHand()), "9 5 3");
    // Dealing replaces the hand where the call without show appends to it, so an empty deal leaves
    // no cards.
    engine.AddCardsToMyHand({});
    EXPECT_EQ(engine.GetHandNum(), 0);
    engine.AddCardsToMyHandWithoutShow(Cards("4"));
    engine.StartDeal();
    EXPECT_EQ(engine.GetHandNum(), 0);
    EXPECT_EQ(engine.GetLeftNum(2), 0);
}

TEST(CRulesEngineHand, SetsDealCountsForAllOrOneSeatOnly)
{
    CRulesEngine engine;
    engine.SetDealNum(-1, 16);
    engine.SetDealNum(2, 7);
    // Only -1 means all seats. Seat 4 and seat -2 match no seat, so the counts set before must
    // survive both calls, and reading a seat outside 0 to 3 gives 0.
    engine.SetDealNum(4, 3);
    engine.SetDealNum(-2, 3);
    EXPECT_EQ(engine.GetLeftNum(0), 16);
    EXPECT_EQ(engine.GetLeftNum(2), 7);
    EXPECT_EQ(engine.GetLeftNum(3), 16);
    EXPECT_EQ(engine.GetLeftNum(4), 0);
    EXPECT_EQ(engine.GetLeftNum(-1), 0);
}

TEST(CRulesEngineTrick, StartOneTrickLightsSendOnlyForMyLead)
{
    CRulesEngine engine;
    RecordingEvents events;
    engine.StartOneTrick(0, events);
    engine.StartOneTrick(2, events);
    // The send light is switched in both cases, on for my lead and off for another's, so a light
    // left on from an earlier turn is put out. The follow light is off at any lead, as there is
    // nothing to pass on.
    EXPECT_EQ(events.events, (Events{"LightSend(1)", "LightGuo(0)", "StartNewTrick(0)", "LightSend(0)", "LightGuo(0)",
                                     "StartNewTrick(2)"}));
    EXPECT_EQ(engine.GetTrickNo(), 2);
    // -1 stands for a trick in which nobody has played yet.
    EXPECT_EQ(engine.GetLastLocInOneTrick(), -1);
}

TEST(CRulesEngineTrick, HandsTheTurnOverAfterEachPlayOrPass)
{
    // One call of Play with the events it must cause, the empty list meaning that the call has no
    // effect to see.
    struct Step {
        int16_t loc;
        int16_t nextloc;
        const char* cards;
        Events events;
    };
    struct Case {
        const char* name;
        const char* myHand;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases{
        {"another seat is next",
         "3 4 5 6 7 8",
         {{1, 2, "9", {"LightSend(0)", "LightGuo(0)", "OnReceiveCards(1,2)"}},
          {2, 3, "", {"LightSend(0)", "LightGuo(0)", "OnReceiveCards(1,3)"}}}},
        {"I am to follow",
         "3 4 5 6 7 8",
         {{3, 0, "9", {"LightSend(1)", "LightGuo(1)", "OnReceiveCards(3,0)"}}}},
        {"my own play came back",
         "3 4 5 6 7 8",
         {{0, 1, "3", {"LightSend(0)", "LightGuo(0)", "OnReceiveCards(0,1)"}},
          {1, 2, "", {"LightSend(0)", "LightGuo(0)", "OnReceiveCards(0,2)"}},
          {2, 3, "", {"LightSend(0)", "LightGuo(0)", "OnReceiveCards(0,3)"}},
          {3, 0, "", {"ExitOneTrick(0,0,0,0,0)", "OnReceiveCards(0,0)"}}}},
        {"I passed and the turn comes round",
         "3 4 5 6 7 8",
         {{1, 2, "9", {"LightSend(0)", "LightGuo(0)", "OnReceiveCards(1,2)"}},
          {0, 2, "", {"LightSend(0)", "LightGuo(0)", "OnReceiveCards(1,2)"}},
          {3, 0, "", {"ExitOneTrick(0,0,0,0,1)", "OnReceiveCards(1,0)"}}}},
        {"four cards cannot follow a straight, even as a four",
         "7 7 7 7",
         {{3, 0, "3 4 5 6 7", {"AutoGuoPai"}}}},
        {"five cards may follow a straight",
         "7 7 7 7 8",
         {{3, 0, "3 4 5 6 7", {"LightSend(1)", "LightGuo(1)", "OnReceiveCards(3,0)"}}}},
        {"a four announces itself before the hand-over",
         "3 4 5 6 7 8",
         {{2, 3, "9 9 9 9", {"Bomb", "LightSend(0)", "LightGuo(0)", "OnReceiveCards(2,3)"}}}},
        {"a seat's last cards end its turns",
         "3 4 5 6 7 8",
         {{1, 2, "9 9 9 9 10 10 10 10 J J J J Q Q Q Q", {"Bomb"}}}},
        {"a seat outside the table is ignored",
         "3 4 5 6 7 8",
         {{4, 0, "9", {}}, {-1, 0, "", {}}}},
    };
    for (const Case& c : cases) {
        // A new table for each case, shared by its steps, since the later steps depend on who
        // played and who passed before.
        Table table(c.myHand);
        for (const Step& step : c.steps)
            EXPECT_EQ(table.Play(step.loc, step.nextloc, step.cards), step.events) << c.name << ", seat " << step.loc;
    }
}

TEST(CRulesEngineTrick, KeepsTheLastPlayCountsAndPassMarks)
{
    Table table("3 4 5 9 K A");
    table.Play(1, 2, "8");
    table.Play(2, 3, "");
    EXPECT_EQ(table.engine.GetLastLocInOneTrick(), 1);
    EXPECT_EQ(table.engine.GetLeftNum(1), 15);
    // The search for the next active seat starts after seat 0 and skips seats that have passed.
    // Seat 1 is free here, so it is the answer even though seat 2 passed last.
    EXPECT_EQ(table.engine.NextActiveSeat(), 1);
    table.Play(1, 3, "");
    // With seats 1 and 2 both marked, the search moves on to seat 3. Holding the last play does
    // not shield seat 1 from its own pass mark.
    EXPECT_EQ(table.engine.NextActiveSeat(), 3);
    table.Play(0, 3, "9");
    // My own play leaves my hand as well as lowering my count. Cards("9") gives colour 0, the same
    // as the nine that was dealt, so the two match. The hand now reads from high to low.
    EXPECT_EQ(Text(table.engine.MyHand()), "A K 5 4 3");
    EXPECT_EQ(table.engine.GetLeftNum(0), 15);
    EXPECT_EQ(table.engine.GetLastLocInOneTrick(), 0);
    table.Play(3, 0, "");
    // Seats 1, 2 and 3 have all passed, so the search comes round to seat 0.
    EXPECT_EQ(table.engine.NextActiveSeat(), 0);
    EXPECT_FALSE(table.engine.HasPassed());
    EXPECT_TRUE(table.engine.AllOthersPassed());
    // The next trick clears the marks.
    table.engine.StartOneTrick(0, table.events);
    EXPECT_EQ(table.engine.NextActiveSeat(), 1);
}

TEST(CRulesEngineTrick, RebuildsATrickWithoutEventsOrCounts)
{
    Table table("3 4 5 9 K A");
    // Recovery replays what has already happened, so these calls take no event sink and leave the
    // hand, the card counts and the trick number alone. They do set the last play and the pass
    // marks, which the rest of the trick is judged by.
    table.engine.StartOneTrickInRecover();
    table.engine.SetRecvCardsInRecover(0, Cards("9"));
    table.engine.SetRecvCardsInRecover(1, Cards(""));
    EXPECT_TRUE(table.events.events.empty());
    EXPECT_EQ(table.engine.GetHandNum(), 6);
    EXPECT_EQ(table.engine.GetLeftNum(0), 16);
    EXPECT_EQ(table.engine.GetLastLocInOneTrick(), 0);
    EXPECT_EQ(table.engine.NextActiveSeat(), 2);
    // Still the 1 from the table's own StartOneTrick, as the recovery start does not count a
    // trick.
    EXPECT_EQ(table.engine.GetTrickNo(), 1);
    // The play to beat is the rebuilt one: only a higher single follows it.
    table.engine.SetRecvCardsInRecover_AboutMe(2, 0, Cards("10"), table.events);
    EXPECT_EQ(table.events.events, (Events{"LightSend(1)", "LightGuo(1)", "OnReceiveCards(2,0)"}));
    bool isShuaiPai = false;
    EXPECT_FALSE(table.engine.IsChuPai(Cards("9"), isShuaiPai));
    EXPECT_TRUE(table.engine.IsChuPai(Cards("K"), isShuaiPai));
}

TEST(CRulesEngineTrick, RebuiltTurnNeverPassesAutomatically)
{
    Table table("7 7 7 7");
    // The same position makes SetRecvCards pass for me, but here the lights go on and the choice
    // stays with the player.
    table.engine.SetRecvCardsInRecover_AboutMe(3, 0, Cards("3 4 5 6 7"), table.events);
    EXPECT_EQ(table.events.events, (Events{"LightSend(1)", "LightGuo(1)", "OnReceiveCards(3,0)"}));
}

TEST(CRulesEngineTrick, ExitOneTrickReportsTheTrickNumber)
{
    Table table("3");
    table.engine.ExitOneTrick(table.events);
    // Called directly, it reports the current trick number 1, and -1 as the first seat because
    // nobody has played.
    EXPECT_EQ(table.events.events, (Events{"ExitOneTrick(1,0,0,0,-1)"}));
}

TEST(CRulesEngineAutoPlay, LeadsTheLowestCardOrWithThreeOrFewerTheHighest)
{
    struct Case {
        std::vector<card> hand;
        card chosen;
    };
    // Four cards lead the lowest and three lead the highest, with a 2 ranking above a king and yet
    // lowest in no longer hand shown here. The two rows with equal ranks give their cards by
    // colour so that the expected card can be told from its twin.
    const std::vector<Case> cases{
        {Cards("3 5 8 K"), {0, 3}},
        {Cards("K 8 3 5"), {0, 3}},
        {Cards("5 K 2"), {0, 2}},
        {Cards("SJ"), {4, 17}},
        // Among cards of the chosen rank, the last of them in hand order.
        {{{0, 3}, {1, 9}, {2, 3}, {3, 7}}, {2, 3}},
        {{{0, 2}, {1, 5}, {3, 2}}, {3, 2}},
    };
    for (const Case& c : cases) {
        CRulesEngine engine;
        RecordingEvents events;
        engine.AddCardsToMyHand(c.hand);
        engine.StartOneTrick(0, events);
        events.events.clear();
        const auto chosen = engine.AutoSendCards(events);
        ASSERT_TRUE(chosen) << Text(c.hand);
        EXPECT_EQ(*chosen, c.chosen) << Text(c.hand);
        EXPECT_TRUE(events.events.empty());
        // The engine only proposes a card. The hand keeps its size until the play comes in through
        // SetRecvCards.
        EXPECT_EQ(engine.GetHandNum(), static_cast<int16_t>(c.hand.size()));
    }
}

TEST(CRulesEngineAutoPlay, FollowsASingleWithMyLastCardOnlyWhenItBeatsIt)
{
    Table higher("10");
    higher.Play(1, 0, "9");
    higher.events.events.clear();
    // My last card is offered without any event, as 10 beats 9. The 8 below cannot beat it and
    // becomes an automatic pass, with no card returned.
    EXPECT_EQ(higher.engine.AutoSendCards(higher.events), (card{0, 10}));
    EXPECT_TRUE(higher.events.events.empty());

    Table lower("8");
    lower.Play(1, 0, "9");
    lower.events.events.clear();
    EXPECT_FALSE(lower.engine.AutoSendCards(lower.events));
    EXPECT_EQ(lower.events.events, (Events{"AutoGuoPai"}));
}

TEST(CRulesEngineAutoPlay, PassesWhileFollowingAndLetsTheTrickGoWhenAllOthersPassed)
{
    Table following("3 9 K A");
    following.Play(1, 0, "5");
    following.events.events.clear();
    // The 9, K and A would all beat the 5, but with more than one card in hand automatic play
    // passes.
    EXPECT_FALSE(following.engine.AutoSendCards(following.events));
    EXPECT_EQ(following.events.events, (Events{"AutoGuoPai"}));

    Table mine("3 9 K A");
    mine.Play(0, 1, "9");
    mine.Play(1, 2, "");
    mine.Play(2, 3, "");
    mine.Play(3, 0, "");
    mine.events.events.clear();
    // The last play is my own 9 and the other three have passed, so there is nothing to beat. This
    // gives a different event from a pass.
    EXPECT_FALSE(mine.engine.AutoSendCards(mine.events));
    EXPECT_EQ(mine.events.events, (Events{"AutoKouPai"}));
}

TEST(CRulesEngineAutoPlay, AnswersWhetherMyHandBeatsASingle)
{
    struct Case {
        const char* myHand;
        const char* last;
        bool hasBigger;
    };
    // An equal rank does not beat: K against K is false. A pair, an empty hand and a trick without
    // a play also answer false, as the question is about single cards.
    for (const Case& c : {Case{"3 9 A", "K", true}, Case{"3 9 K", "K", false}, Case{"", "K", false},
                          Case{"3 9 A", "5 5", false}, Case{"3 9 A", "", false}}) {
        Table table(c.myHand);
        // An empty text would be recorded as a pass by seat 1, so the case without a play skips
        // the call.
        if (*c.last)
            table.Play(1, 0, c.last);
        EXPECT_EQ(table.engine.IsHasBigger(), c.hasBigger) << c.myHand << " against " << c.last;
    }
}

TEST(CRulesEngineScoring, ChargesTheCardsLeftWithJokerKeyCardAndFullHandExtras)
{
    struct Case {
        const char* name;
        int16_t subType;
        int16_t dealNum;
        std::vector<card> left;
        std::vector<card> lastPlay;
        int32_t penalty;
    };
    // Each card left costs 1, and a single card costs nothing unless it is the key card as a whole
    // one-card deal. With sub type 1 the big joker adds 14 to five cards, 5 + 14 = 19, and both
    // jokers add 23 to three, 3 + 23 = 26. A hand ended by the key card doubles the charge, 3 to
    // 6, which another three does not.
    const std::vector<Case> cases{
        {"nothing left", 1, 16, {}, {}, 0},
        {"five cards with the big joker", 1, 16, Cards("3 5 7 9 BJ"), {}, 19},
        {"five cards with the big joker, no joker extras", 0, 16, Cards("3 5 7 9 BJ"), {}, 5},
        {"both jokers", 1, 16, Cards("3 SJ BJ"), {}, 26},
        {"the full hand with both jokers", 1, 16, Cards("3 4 5 6 7 8 9 10 J Q K A 2 2 SJ BJ"), {}, 156},
        {"a single card", 1, 16, Cards("BJ"), {}, 0},
        {"the key card alone", 1, 16, {KEY_CARD}, {}, 0},
        {"the key card alone of a one-card deal", 1, 1, {KEY_CARD}, {}, 60},
        {"ended by the key card", 1, 16, Cards("5 6 7"), {KEY_CARD}, 6},
        {"ended by another three", 1, 16, Cards("5 6 7"), {{0, 3}}, 3},
    };
    for (const Case& c : cases) {
        Table table("3 4 5 6 7 8", c.dealNum);
        table.engine.SetSubType(c.subType);
        // The last play has to be in the engine before the charge is asked for, since the key card
        // rule looks at how the hand ended.
        if (!c.lastPlay.empty())
            table.engine.SetRecvCards(1, 2, c.lastPlay, table.events);
        table.engine.SetLeftCards(2, c.left);
        EXPECT_EQ(table.engine.Penalty(2), c.penalty) << c.name;
    }
    CRulesEngine engine;
    engine.SetLeftCards(0, Cards("5 6"));
    // Seats outside the table cost nothing.
    EXPECT_EQ(engine.Penalty(4), 0);
    EXPECT_EQ(engine.Penalty(-1), 0);
}

TEST(CRulesEngineScoring, CalculatePaysTheLocalPlayer)
{
    Table table("3", 16);
    table.engine.SetLeftCards(1, Cards("3 4 5 6 7"));
    table.engine.SetLeftCards(2, Cards("9"));
    table.engine.SetLeftCards(3, Cards("3 4 5 6 BJ"));
    // Seat 5 does not exist, so these two cards must not show up in any score below.
    table.engine.SetLeftCards(5, Cards("3 4"));
    const auto scores = [&] {
        return std::array<int32_t, 5>{table.engine.GetScore(0), table.engine.GetScore(1), table.engine.GetScore(2),
                                      table.engine.GetScore(3), table.engine.GetScore(4)};
    };
    table.engine.Calculate(true);
    EXPECT_EQ(scores(), (std::array<int32_t, 5>{24, -5, 0, -19, 0}));
    table.engine.Calculate(false);
    // The total is unchanged, but seat 3 now pays all of it.
    EXPECT_EQ(scores(), (std::array<int32_t, 5>{24, 0, 0, -24, 0}));
    // Without the flag my own penalty is counted too.
    table.engine.SetLeftCards(0, Cards("5 5"));
    table.engine.Calculate(false);
    // My two cards add 2 to the 24, and seat 3 pays me the 26.
    EXPECT_EQ(scores(), (std::array<int32_t, 5>{26, 0, 0, -26, 0}));
}

} // namespace
