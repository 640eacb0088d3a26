// The game's received messages 601 to 632, decoded from hand-built bodies to the calls on
// the play table.

#include "protocol/MessageDispatch.h"
#include "protocol/MessageTypes.h"

#include <gtest/gtest.h>

#include "platform/sys/Diagnostics.h"
#include "tests/protocol/messages/ReceivedMessageTest.h"
#include "tests/protocol/messages/BodyBuilder.h"

namespace {

using Calls = std::vector<std::string>;

// Four players at desk 3; I sit at seat 1, so seat s is at location (s + 3) % 4.
class GameMessages : public ReceivedMessageTest {
protected:
    // Listing the persons records calls too, so the list is cleared and a test sees only what its
    // own message causes.
    GameMessages()
    {
        table.AddListed(1, "u0", "P0", 4, 0);
        table.AddListed(2, "u2", "P2", 4, 2);
        table.AddListed(3, "u3", "P3", 4, 3);
        table.Calls().clear();
    }
};

// The call carries the second and third fields, 3 and 1; the leading 9 does not show up in it.
TEST_F(GameMessages, GameStartStartsTheHandAndLeavesPlay)
{
    EXPECT_EQ(Offer(MSG_GAME_START, BodyBuilder().S16(9).S16(3).S16(1)), MessageResult::Handled);
    EXPECT_EQ(table.Calls(), (Calls{"OnGameStart(3,1)", "SetInPlay(0)"}));
}

// 18 in the second field counts as the matching version, and the seat is marked without further
// calls. The next test sends 99 for a mismatch.
TEST_F(GameMessages, ReadySeatIsMarked)
{
    EXPECT_EQ(Offer(MSG_REQUEST_DEAL, BodyBuilder().S16(2).S16(18)), MessageResult::Handled);
    EXPECT_EQ(table.Calls(), (Calls{"StartGameAtSeat(2)"}));
}

// The order matters: the leave message needs the connection, so SendLeave has to come before
// CloseSocket. The chat line asks for a new version, while the dialog with a name leaves that part
// out.
TEST_F(GameMessages, VersionMismatchEndsTheGameWithThePersonsNames)
{
    Offer(MSG_REQUEST_DEAL, BodyBuilder().S16(2).S16(99));
    EXPECT_EQ(table.Calls(), (Calls{"SetLeaving", "SendChatLine(0,0,P2(u2)版本不对，请下载新版本，游戏结束)",
                                    "ShowMessageDialog(P2(u2)版本不对，游戏结束,1)", "SendLeave(0)", "CloseSocket"}));
}

// A name is used only for somebody who plays, with status 4, at my own desk. P7 plays at seat 2
// but at desk 5, and P2 sits at my desk but watches, so neither may be named.
TEST_F(GameMessages, VersionMismatchOfASeatNobodyPlaysAtMyDeskIsNameless)
{
    table.AddListed(7, "u7", "P7", 4, 2, /*desk*/ 5);
    table.persons[2]->status = 5; // the person at my desk's seat 2 only watches
    table.Calls().clear();
    Offer(MSG_REQUEST_DEAL, BodyBuilder().S16(2).S16(99));
    EXPECT_EQ(table.Calls(), (Calls{"SetLeaving", "SendChatLine(0,0,版本不对，请下载新版本，游戏结束)",
                                    "ShowMessageDialog(版本不对，请下载新版本，游戏结束,1)", "SendLeave(0)",
                                    "CloseSocket"}));
}

// StartHand gets the seat number 2, but StartOneTrick gets its location, (2 + 3) % 4 = 1.
// SetInPlay(1) comes last, once cards and trick are in place.
TEST_F(GameMessages, DealGivesMyCardsAndOpensTheFirstTrick)
{
    Offer(MSG_DEAL_CARDS, BodyBuilder().S16(0).S16(3).S16(2).Cards({5, 9, 57}));
    EXPECT_EQ(table.Calls(), (Calls{"DealCards(3,5 9 57)", "StartHand(2)", "Arithmetic.StartOneTrick(1)",
                                    "SetInPlay(1)"}));
}

// The count is forced into 0 to 16, the bytes of the card string, so that no later loop over it
// can leave the string. A negative count becomes 0 and does not turn into a large unsigned number.
TEST_F(GameMessages, DealCountIsBoundedByItsCardString)
{
    struct Case {
        int nCount;
        int nExpected;
    } cases[] = {{16, 16}, {17, 16}, {32767, 16}, {-1, 0}, {-32768, 0}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nCount);
        table.Calls().clear();
        Offer(MSG_DEAL_CARDS, BodyBuilder().S16(0).S16(c.nCount).S16(2).Cards({5}));
        // Asserted, because the next line takes the first call and would read past an empty list.
        ASSERT_FALSE(table.Calls().empty());
        EXPECT_EQ(table.Calls()[0], "DealCards(" + std::to_string(c.nExpected) + ",5)");
    }
}

BodyBuilder Play(int nSeat, int nCount, std::initializer_list<uint8_t> cards, int nNext, int nTrickEnd,
                 int nPassLight, int nLeft)
{
    // The chain ends in an lvalue reference to the temporary builder; std::move lets the result
    // take over its bytes where a plain return would copy them.
    return std::move(BodyBuilder().S16(nSeat).S16(nCount).Cards(cards).S16(nNext).S16(nTrickEnd).S16(nPassLight).S16(nLeft));
}

// The calls mix seats and locations. SetDealNum names the location of the seat that played and
// StartChoice that of the next one: after seat 2 plays and seat 3 follows, these are (2 + 3) % 4 =
// 1 and (3 + 3) % 4 = 2. OnCardsPlayed and SetPendingSeat take seat numbers. A trick-ending play
// starts a timer in place of the next choice, and a trick-ending pass skips the card calls
// altogether.
TEST_F(GameMessages, PlaysOfOtherSeats)
{
    struct Case {
        const char* name;
        BodyBuilder body;
        Calls expected;
    } cases[] = {
        {"trick-ending play shows first, next trick a second later", Play(2, 2, {5, 6}, 3, 1, 0, 5),
         {"Table.SetDealNum(1,5)", "OnCardsPlayed(2,2,3,2,5 6)", "SetPendingSeat(3)", "SetTimer(240,1000)"}},
        {"trick-ending pass opens the trick at once", Play(2, 0, {}, 3, 1, 0, 5), {"StartPendingTrick(3)"}},
        {"a play hands the turn to the next seat", Play(2, 1, {7}, 3, 0, 0, 4),
         {"Table.SetDealNum(1,4)", "OnCardsPlayed(2,2,3,1,7)", "Table.StartChoice(2)"}},
        {"my turn lights send and pass", Play(0, 1, {7}, 1, 0, 0, 4),
         {"Table.SetDealNum(3,4)", "OnCardsPlayed(0,0,1,1,7)", "Table.StartChoice(0)", "LightSend(1)",
          "LightGuoPai(1)"}},
        {"a trick ended before my lead switches the lights off", Play(0, 1, {7}, 1, 1, 0, 4),
         {"Table.SetDealNum(3,4)", "OnCardsPlayed(0,0,1,1,7)", "LightSend(0)", "LightGuoPai(0)",
          "SetPendingSeat(1)", "SetTimer(240,1000)"}},
        {"the pass-light flag puts my pass light off", Play(2, 0, {}, 3, 0, 1, 4),
         {"Table.SetDealNum(1,4)", "OnCardsPlayed(2,2,3,0,)", "Table.StartChoice(2)", "LightGuoPai(0)"}},
        {"a count beyond the card string is 16", Play(2, 40, {1, 2}, 3, 0, 0, 4),
         {"Table.SetDealNum(1,4)", "OnCardsPlayed(2,2,3,16,1 2)", "Table.StartChoice(2)"}},
        {"a negative count is a pass", Play(2, -5, {}, 3, 1, 0, 4), {"StartPendingTrick(3)"}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one table, so calls of the previous case would otherwise precede the
        // expected ones.
        table.Calls().clear();
        EXPECT_EQ(Offer(MSG_SEND_POKE_NOTIFY, c.body), MessageResult::Handled);
        EXPECT_EQ(table.Calls(), c.expected);
    }
}

// After my own play three counts have to agree: the table's, the arithmetic's and the one in the
// message. The test sets the first two by hand, and with 11 in each no reconnect follows.
TEST_F(GameMessages, MyPlayWithMatchingCountsChangesNothingFurther)
{
    table.table.nHandNum = 11;
    table.arithmetic.nHandNum = 11;
    Offer(MSG_SEND_POKE_NOTIFY, Play(1, 2, {5, 6}, 2, 0, 0, 11));
    EXPECT_EQ(table.Calls(), (Calls{"Table.SetDealNum(0,11)", "OnCardsPlayed(1,1,2,2,5 6)", "Table.StartChoice(1)"}));
}

// One card of difference is enough. The play is still shown first, then the connection is closed
// and opened again. The diagnostic begins with the arithmetic's 12, followed by the table's 11 and
// the message's 11.
TEST_F(GameMessages, MyPlayWithACountOffByOneReconnects)
{
    table.table.nHandNum = 11;
    table.arithmetic.nHandNum = 12;
    Offer(MSG_SEND_POKE_NOTIFY, Play(1, 2, {5, 6}, 2, 0, 0, 11));
    EXPECT_EQ(table.Calls(), (Calls{"Table.SetDealNum(0,11)", "OnCardsPlayed(1,1,2,2,5 6)", "Table.StartChoice(1)",
                                    "CloseSocket", "Connect"}));
    EXPECT_TRUE(platform::DiagnosticsContain("12,11,m_nLeftNum=11"));
}

// Each message would cause more for a player: the first gives the turn to my seat, which lights
// the buttons, and the second is a play of my seat with counts 3 and 4 that differ, which
// reconnects.
TEST_F(GameMessages, WatcherGetsNoLightsAndNoCountCheck)
{
    table.bPlayer = false;
    table.table.nHandNum = 3;
    Offer(MSG_SEND_POKE_NOTIFY, Play(0, 1, {7}, 1, 0, 0, 4));
    Offer(MSG_SEND_POKE_NOTIFY, Play(1, 1, {7}, 2, 0, 0, 4));
    EXPECT_EQ(table.Calls(), (Calls{"Table.SetDealNum(3,4)", "OnCardsPlayed(0,0,1,1,7)", "Table.StartChoice(0)",
                                    "Table.SetDealNum(0,4)", "OnCardsPlayed(1,1,2,1,7)", "Table.StartChoice(1)"}));
}

// The diagnostic names the location, so seat 2 appears as loc=1.
TEST_F(GameMessages, TrickEndingPlayIsWrittenToTheDiagnostics)
{
    Offer(MSG_SEND_POKE_NOTIFY, Play(2, 2, {5, 6}, 3, 1, 0, 5));
    EXPECT_TRUE(platform::DiagnosticsContain("CSendPokeMessage_FromServer::DealWithMessage loc=1,leftnum=5"));
}

// Writes a 4-byte head and then 34 bytes per entry: a seat and two card strings. Declared and real
// number are separate arguments, so that a test can make them disagree.
BodyBuilder LeftCards(int nDeclared, int nEntries)
{
    BodyBuilder body;
    body.S16(1).S16(nDeclared);
    for (int i = 0; i < nEntries; ++i)
        body.S16(i).Cards({uint8_t(10 + i), 20}).Cards({20});
    return body;
}

// The smaller of the declared number and the whole entries present is read, and a negative number
// reads none: 5 declared with 2 present give 2, while 1 declared with 3 present leaves the rest
// unread.
TEST_F(GameMessages, LeftCardsGiveEveryWholeEntry)
{
    struct Case {
        int nDeclared;
        int nPresent;
        size_t nExpected;
    } cases[] = {{0, 0, 0}, {1, 1, 1}, {4, 4, 4}, {5, 2, 2}, {-1, 2, 0}, {1, 3, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nDeclared << " declared, " << c.nPresent << " present");
        table.Calls().clear();
        EXPECT_EQ(Offer(MSG_LEFT_CARDS, LeftCards(c.nDeclared, c.nPresent)), MessageResult::Handled);
        EXPECT_EQ(table.Calls(), (Calls{"ShowAllLeftCards(" + std::to_string(c.nExpected) + ")"}));
        // Asserted, because the loop below indexes the entries up to the expected number.
        ASSERT_EQ(table.leftCards.m_entries.size(), c.nExpected);
        for (size_t i = 0; i < c.nExpected; ++i) {
            EXPECT_EQ(table.leftCards.m_entries[i].m_nSeat, int16_t(i));
            EXPECT_EQ(fixtures::CardText(table.leftCards.m_entries[i].m_cards), std::to_string(10 + i) + " 20");
            EXPECT_EQ(fixtures::CardText(table.leftCards.m_entries[i].m_leaveOut), "20");
        }
    }
}

// The 20 bytes added are less than the 34 of an entry. They would be enough for its seat and part
// of its cards, but a partial entry must not be kept.
TEST_F(GameMessages, LeftCardsDeclaringMoreThanTheBodyHoldsAreReported)
{
    std::vector<uint8_t> body = LeftCards(3, 2);
    body.resize(body.size() + 20); // a partial third entry
    Offer(MSG_LEFT_CARDS, body);
    EXPECT_EQ(table.leftCards.m_entries.size(), 2u);
    EXPECT_TRUE(platform::DiagnosticsContain("CLeftCardsMessage_FromServer: 3 entries declared, 2 read"));
}

// Each cell holds 100 * row + seat, so a mix-up of rows and seats would show: row 1, seat 2 must
// be 102, not 201. The -120 checks that the sign survives the conversion. ShowScores records the
// first and the last cell.
TEST_F(GameMessages, HandScoreRowsAreConvertedBySeat)
{
    BodyBuilder body;
    for (int r = 0; r < 5; ++r)
        for (int s = 0; s < 4; ++s)
            body.S32(r == 0 && s == 0 ? -120 : 100 * r + s);
    Offer(MSG_HAND_SCORE, body);
    EXPECT_EQ(table.Calls(), (Calls{"ShowScores(-120,403)"}));
    EXPECT_EQ(table.scores.m_nScores[1][2], 102);
    EXPECT_EQ(table.scores.m_nScores[3][1], 301);
}

// Each group of four totals starts at its own thousand, so an exchanged group or seat shows in the
// value: the second group at seat 2 is 1002. The seat states end at byte 10, and the two unused
// bytes bring the 32-bit values to offset 12.
TEST_F(GameMessages, GameStateIsAppliedAndEndsTheStartRetry)
{
    BodyBuilder body;
    body.S16(6).S16(1).S16(-1).S16(0).S16(1).Raw({0xAA, 0xBB});
    for (int group = 0; group < 4; ++group)
        for (int s = 0; s < 4; ++s)
            body.S32(1000 * group + s);
    Offer(MSG_GAME_STATE, body);
    EXPECT_EQ(table.Calls(), (Calls{"ApplyGameStart(6)", "KillTimer(203)"}));
    const CGameStateMessage_FromServer& state = table.gameState;
    EXPECT_EQ(state.m_nSeatState[1], -1);
    EXPECT_EQ(state.m_unused[0], 0xAA) << "the two bytes that carry nothing stay as received";
    EXPECT_EQ(state.m_nTotalScore[3], 3);
    EXPECT_EQ(state.m_nWinNum[2], 1002);
    EXPECT_EQ(state.m_nLoseNum[0], 2000);
    EXPECT_EQ(state.m_nEqualNum[1], 3001);
}

// Builds the 58-byte head, whose last field is the declared number of plays, and then 20 bytes per
// play. Play 1 has a count of 99, more than its card string holds, for the test of that limit.
BodyBuilder HandState(int nDeclared, int nPlays)
{
    BodyBuilder body;
    body.S16(4).S16(2).S16(3).S16(1).Cards({1, 2, 3}).Cards({3});
    body.S16(1).S16(0).S16(0).S16(1).S16(10).S16(11).S16(12).S16(13).S16(nDeclared);
    for (int i = 0; i < nPlays; ++i)
        body.S16(i).S16(i == 1 ? 99 : 1).Cards({uint8_t(30 + i)});
    return body;
}

// As with the left cards, only whole plays that are both declared and present are taken. The count
// in the head is then replaced by the number read, so 9 declared with 2 present leave 2, and code
// that loops by m_nPlays stays inside the list.
TEST_F(GameMessages, HandStateGivesTheHeadAndEveryWholePlay)
{
    struct Case {
        int nDeclared;
        int nPresent;
        size_t nExpected;
    } cases[] = {{0, 0, 0}, {1, 1, 1}, {3, 3, 3}, {9, 2, 2}, {-4, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nDeclared << " declared, " << c.nPresent << " present");
        table.Calls().clear();
        EXPECT_EQ(Offer(MSG_HAND_STATE, HandState(c.nDeclared, c.nPresent)), MessageResult::Handled);
        EXPECT_EQ(table.Calls(), (Calls{"RestoreHandState(4," + std::to_string(c.nExpected) + ")", "KillTimer(203)"}));
        const auto& h = table.handState.m_head;
        EXPECT_EQ(h.m_nTrickNo, 2);
        EXPECT_EQ(h.m_nSeatToAct, 3);
        EXPECT_EQ(h.m_nNoPass, 1);
        EXPECT_EQ(fixtures::CardText(h.m_myCards), "1 2 3");
        EXPECT_EQ(fixtures::CardText(h.m_leaveOut), "3");
        EXPECT_EQ(h.m_nPassState[0], 1);
        EXPECT_EQ(h.m_nCardCount[3], 13);
        EXPECT_EQ(h.m_nPlays, int16_t(c.nExpected)) << "the count says what was read";
    }
}

// Only the middle play is out of range, and its 99 becomes 16. The play after it still decodes
// correctly, so limiting a count must not change how far the reader advances.
TEST_F(GameMessages, HandStatePlayCountsAreBoundedByTheirCardStrings)
{
    Offer(MSG_HAND_STATE, HandState(3, 3));
    ASSERT_EQ(table.handState.m_plays.size(), 3u);
    EXPECT_EQ(table.handState.m_plays[0].m_nCount, 1);
    EXPECT_EQ(table.handState.m_plays[1].m_nCount, 16);
    EXPECT_EQ(table.handState.m_plays[2].m_nSeat, 2);
    EXPECT_EQ(fixtures::CardText(table.handState.m_plays[2].m_cards), "32");
}

// While the game is stopped, six types are refused with NotTaken and touch nothing, but the two
// states still get through.
TEST_F(GameMessages, StoppedGameDropsTheHandsMessagesButNotTheStates)
{
    table.bStopped = true;
    // 200 bytes are more than any record tested here needs, so a refusal cannot come from a short
    // body.
    const std::vector<uint8_t> big(200, 0);
    for (uint16_t nType : {MSG_GAME_START, MSG_REQUEST_DEAL, MSG_DEAL_CARDS, MSG_SEND_POKE_NOTIFY, MSG_LEFT_CARDS,
                           MSG_HAND_SCORE}) {
        SCOPED_TRACE(nType);
        EXPECT_EQ(Offer(nType, big), MessageResult::NotTaken);
    }
    EXPECT_TRUE(table.Calls().empty());
    EXPECT_EQ(Offer(MSG_GAME_STATE, big), MessageResult::Handled);
    EXPECT_EQ(Offer(MSG_HAND_STATE, big), MessageResult::Handled);
}

// For each record, an empty body and one a single byte short are dropped before any call to the
// table, and the diagnostic names the record. The exact size is accepted.
TEST_F(GameMessages, RejectsBodyShorterThanRecord)
{
    struct Case {
        uint16_t nType;
        size_t nSize;
        const char* record;
    } cases[] = {
        {MSG_GAME_START, 6, "CGameStartMessage_FromServer"},   {MSG_REQUEST_DEAL, 4, "CRequestDealMessage"},
        {MSG_DEAL_CARDS, 22, "CDealMessage_FromServer"},       {MSG_SEND_POKE_NOTIFY, 28, "CSendPokeMessage_FromServer"},
        {MSG_HAND_SCORE, 80, "CHandScoreMessage_FromServer"},  {MSG_GAME_STATE, 76, "CGameStateMessage_FromServer"},
        {MSG_LEFT_CARDS, 4, "CLeftCardsMessage_FromServer"},   {MSG_HAND_STATE, 58, "CHandStateMessage_FromServer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        for (size_t n : {size_t(0), c.nSize - 1}) {
            platform::ClearDiagnostics();
            table.Calls().clear();
            EXPECT_EQ(Offer(c.nType, std::vector<uint8_t>(n, 0)), MessageResult::Dropped);
            EXPECT_TRUE(table.Calls().empty());
            EXPECT_TRUE(platform::DiagnosticsContain(std::string(c.record) + ": body too short"));
        }
        // Zeros make a complete body even for the two messages with lists: the declared number is
        // 0, so the head alone is enough.
        EXPECT_EQ(Offer(c.nType, std::vector<uint8_t>(c.nSize, 0)), MessageResult::Handled);
    }
}

} // namespace
