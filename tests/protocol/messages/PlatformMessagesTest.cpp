// The platform's received messages, decoded from hand-built bodies to the calls on the
// play table and on what it reaches.

#include "protocol/CQorbChatMessage_InDesk.h"
#include "protocol/MessageDispatch.h"
#include "protocol/MessageTypes.h"

#include <gtest/gtest.h>

#include "platform/sys/Diagnostics.h"
#include "tests/protocol/messages/ReceivedMessageTest.h"
#include "tests/protocol/messages/BodyBuilder.h"

namespace {

using Calls = std::vector<std::string>;

// At desk 3: me (100, seat 1), a player Ann (1, seat 0), a watcher Bob (2) behind seat 0,
// and a player Cy (9) at desk 5.
class PlatformMessages : public ReceivedMessageTest {
protected:
    // Cy plays seat 2 at another desk, so a lookup that compared seats without desks would find
    // him by mistake.
    PlatformMessages()
    {
        table.AddListed(1, "ann", "Ann", 4, 0);
        table.AddListed(2, "bob", "Bob", 5, 0);
        table.AddListed(9, "cy", "Cy", 4, 2, 5);
        table.Calls().clear();
    }
    // The 8-byte record shared by several messages: an id and two 16-bit values whose meaning
    // depends on the message type.
    static BodyBuilder PersonId(uint32_t id, int v1, int v2) { return std::move(BodyBuilder().S32(id).S16(v1).S16(v2)); }
};

// A kind of 1 or 2 ends the game whatever the status says; with kind 0 the status decides. Status
// 2 shows the difference between persons: for me it ends the game, for somebody else it plays a
// sound and closes the wait notice.
TEST_F(PlatformMessages, PersonStatusChanges)
{
    struct Case {
        const char* name;
        uint32_t id;
        int nKind, nStatus;
        Calls expected;
    } cases[] = {
        {"kind 1 ends the game", 1, 1, 4, {"OnGameOver(0)"}},
        {"kind 2 ends the game", 100, 2, 2, {"OnGameOver(0)"}},
        {"I went offline: game over, no reconnect flag", 100, 0, 2,
         {"OnGameOver(2)", "ClearReconnecting", "ShowChatLine(0,Me(me)进入牌桌)", "SetPlayer(1)"}},
        {"another came back online", 1, 0, 2,
         {"PlaySound(IDW_ONLINE)", "CloseWaitNotice", "ShowChatLine(0,Ann(ann)进入牌桌)"}},
        {"I play: the start retry is set before the handler", 100, 0, 4,
         {"SetTimer(203,45000)", "CloseWaitNotice", "ShowChatLine(0,Me(me)进入牌桌)", "SetPlayer(0)"}},
        {"I sit down", 100, 0, 1, {"KillTimer(204)", "ShowChatLine(0,Me(me)进入牌桌)", "SetPlayer(1)"}},
        {"status 3 is not announced", 1, 0, 3, {"CloseWaitNotice", "KillTimer(204)"}},
        {"status 5 is not announced", 2, 0, 5, {"CloseWaitNotice", "KillTimer(204)"}},
        {"I wait for the start", 100, 0, 6,
         {"SetTimer(203,45000)", "CloseWaitNotice", "ShowChatLine(0,Me(me)进入牌桌)", "SetPlayer(0)"}},
        {"an unlisted person is not announced", 77, 0, 4, {"CloseWaitNotice"}},
    };
    // The log is cleared for each case but the table is not rebuilt, so the cases run on what the
    // earlier ones left behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        table.Calls().clear();
        EXPECT_EQ(Offer(MSG_PERSON_STATUS, PersonId(c.id, c.nKind, c.nStatus)), MessageResult::Handled);
        EXPECT_EQ(table.Calls(), c.expected);
    }
}

// The flag follows the number sent: 4 clears it and 1 sets it. Sending both in turn shows that it
// changes with the message and is not just a starting value.
TEST_F(PlatformMessages, MyStatusDecidesWhetherIPlay)
{
    Offer(MSG_PERSON_STATUS, PersonId(100, 0, 4));
    EXPECT_FALSE(table.bPlayer);
    Offer(MSG_PERSON_STATUS, PersonId(100, 0, 1));
    EXPECT_TRUE(table.bPlayer);
}

// A code other than 0 goes straight to OnGameOver. With code 0, -1 in nWho means that somebody
// quit and the 2 used here that somebody did not connect; the id then decides between a text with
// the person's name and a general one.
TEST_F(PlatformMessages, StartFailures)
{
    struct Case {
        const char* name;
        int nCode, nWho;
        uint32_t id;
        Calls expected;
    } cases[] = {
        {"a code ends the game", 3, 0, 1, {"OnGameOver(3)"}},
        {"a listed person quit", 0, -1, 1, {"SetLeaving", "ShowMessageDialog(Ann(ann) 退出,结束游戏,1)"}},
        {"somebody quit", 0, -1, 55, {"SetLeaving", "ShowMessageDialog(在启动过程中,某个用户退出,结束游戏,1)"}},
        {"a listed person did not connect", 0, 2, 1, {"SetLeaving", "ShowMessageDialog(Ann(ann) 没连接上来,结束游戏,1)"}},
        {"somebody did not connect", 0, 2, 55,
         {"SetLeaving", "ShowMessageDialog(在一定时间内，某个用户没连接上来,结束游戏,1)"}},
    };
    // These calls come before the outcome in every case. Timer 205 is stopped and then set again,
    // so it runs its full time from this message on.
    const Calls timers = {"KillTimer(203)", "KillTimer(204)", "KillTimer(205)", "SetTimer(205,45000)"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        table.Calls().clear();
        Offer(MSG_START_FAILED, BodyBuilder().S16(0).S16(c.nCode).S16(c.nWho).S16(0).S32(c.id));
        Calls expected = timers;
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(table.Calls(), expected);
    }
}

// The body is that of a quit by Ann, which otherwise sets leaving and shows a dialog. While
// stopped, not even the timers are touched, and the message is reported as not taken rather than
// dropped.
TEST_F(PlatformMessages, StartFailureIsNotTakenWhileStopped)
{
    table.bStopped = true;
    EXPECT_EQ(Offer(MSG_START_FAILED, BodyBuilder().S16(0).S16(0).S16(-1).S16(0).S32(1)), MessageResult::NotTaken);
    EXPECT_TRUE(table.Calls().empty());
}

// Most of these bodies hold more than the handler receives. For a leaving player the second value,
// 3, is passed on and the 7 before it is not. A heartbeat has no body and is handled without a
// call.
TEST_F(PlatformMessages, OneHandlerCallPerPersonMessage)
{
    struct Case {
        uint16_t nType;
        std::vector<uint8_t> body;
        Calls expected;
    } cases[] = {
        {MSG_CONNECT_REFUSED, BodyBuilder().S32(1).S16(2), {"EndGameOnConnectFailure"}},
        {MSG_PERSON_OFFLINE, PersonId(1, 0, 0), {"OnPersonOffline(1)"}},
        {MSG_PLAYER_LEAVE, PersonId(1, 7, 3), {"OnPersonLeft(1,3)"}},
        {MSG_LEAVE_REQUEST, PersonId(1, 0, 1), {"OnLeaveRequest(1)"}},
        {MSG_LEAVE_ANSWER, BodyBuilder().S32(1).S16(0).S16(0).S32(100).S16(1).S16(1), {"OnLeaveAnswer(1,1)"}},
        {MSG_HEARTBEAT, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nType);
        table.Calls().clear();
        EXPECT_EQ(Offer(c.nType, c.body), MessageResult::Handled);
        EXPECT_EQ(table.Calls(), c.expected);
    }
}

// The three stored values stand at offsets 8, 16 and 24, with other values between them that must
// not be picked up; 0xCAFE appears in the log as 51966. The log also fixes the order: values,
// avatars, first packet, timer, heartbeat.
TEST_F(PlatformMessages, SessionStartStoresTheValuesGivesAvatarsThenTheHeartbeat)
{
    BodyBuilder body;
    body.S32(-1).S16(0).S16(0).S32(0xCAFE).S16(0).S16(0).S32(500).S16(0).S16(0).S32(77);
    EXPECT_EQ(Offer(MSG_SESSION_START, body), MessageResult::Handled);
    EXPECT_EQ(table.Calls(), (Calls{"StoreSessionValues(51966,500,77)", "Avatars.AddDefaultAvatars",
                                    "Avatars.AssignSeatAvatars", "SendPacket(49)", "SetTimer(205,45000)",
                                    "StartHeartbeat"}));
    // Stops the test here if nothing was sent, since the next lines index the first packet.
    ASSERT_EQ(table.sent.size(), 1u);
    // The packet starts with its type, high byte first: 0x0B * 256 + 0xC3 = 3011.
    EXPECT_EQ(table.sent[0][0], 0x0B);
    EXPECT_EQ(table.sent[0][1], 0xC3) << "a heartbeat, 3011";
}

// My own id closes the game without a chat line. Another watcher is taken off the person list,
// announced and only then retired, so the line is shown before the person leaves the table. An
// unlisted id has no effect.
TEST_F(PlatformMessages, WatcherLeaving)
{
    struct Case {
        const char* name;
        uint32_t id;
        Calls expected;
    } cases[] = {
        {"myself", 100, {"SetLeaving", "CloseGame"}},
        {"a watcher of a played seat", 2,
         {"PersonList.RemovePerson(2)", "ShowChatLine(32768,Bob(bob[旁观<Ann>])离开了)", "RetirePerson(2)"}},
        {"somebody unlisted", 55, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        table.Calls().clear();
        Offer(MSG_WATCHER_LEAVE, BodyBuilder().S32(c.id).S16(0).S16(0).S16(0).S16(0));
        EXPECT_EQ(table.Calls(), c.expected);
    }
}

TEST_F(PlatformMessages, WatcherOfAnEmptySeatLeavesNameless)
{
    table.persons[2]->seatno = 3; // Bob now behind a seat nobody plays
    Offer(MSG_WATCHER_LEAVE, BodyBuilder().S32(2).S16(0).S16(0).S16(0).S16(0));
    EXPECT_EQ(table.Calls(), (Calls{"PersonList.RemovePerson(2)", "ShowChatLine(32768,Bob(bob[旁观])离开了)",
                                    "RetirePerson(2)"}));
}

// The pointer is taken before the message. Afterwards the person can no longer be found by id, but
// the same object lies in the retired list with its name intact, so pointers held elsewhere stay
// valid. Freeing the person on leaving would break that.
TEST_F(PlatformMessages, LeftPersonStaysAllocatedAsRetired)
{
    const TablePerson* pBob = table.FindPersonById(2);
    Offer(MSG_WATCHER_LEAVE, BodyBuilder().S32(2).S16(0).S16(0).S16(0).S16(0));
    EXPECT_EQ(table.FindPersonById(2), nullptr);
    ASSERT_EQ(table.retired.size(), 1u);
    EXPECT_EQ(table.retired[0].get(), pBob);
    EXPECT_STREQ(pBob->nickname, "Bob");
}

// Three messages go into one log: the listed referee 300 is removed, 301 is unknown and adds
// nothing, and my own id closes the game. The chat line does not give the referee's name, unlike
// the one for a watcher.
TEST_F(PlatformMessages, RefereeLeaving)
{
    table.AddListed(300, "ref", "主裁判", 5, 0);
    table.Calls().clear();
    Offer(MSG_REFEREE_LEAVE, PersonId(300, 0, 0));
    Offer(MSG_REFEREE_LEAVE, PersonId(301, 0, 0));
    Offer(MSG_REFEREE_LEAVE, PersonId(100, 0, 0));
    EXPECT_EQ(table.Calls(), (Calls{"PersonList.RemovePerson(300)", "ShowChatLine(128,裁判离开了)", "RetirePerson(300)",
                                    "SetLeaving", "CloseGame"}));
}

// The id stands at offset 4, after two 16-bit values. The refusal for Ann leaves no trace, so the
// single notice comes from the second message.
TEST_F(PlatformMessages, LeaveRefusedOnlyForMe)
{
    Offer(MSG_LEAVE_REFUSED, BodyBuilder().S16(0).S16(0).S32(1).S16(0).S16(0));
    Offer(MSG_LEAVE_REFUSED, BodyBuilder().S16(0).S16(0).S32(100).S16(0).S16(0));
    EXPECT_EQ(table.Calls(), (Calls{"ShowTimedNotice(请你打完这一局再退吧！,4000)"}));
}

// Reasons 1 to 4 add their own explanation. Other values, here 7 and 0, fall back to the bare
// text, so an unknown reason still gives a notice.
TEST_F(PlatformMessages, MagicActionFailureNamesTheReason)
{
    struct Case {
        int nReason;
        const char* text;
    } cases[] = {{1, "动作失败-没有资格"}, {2, "动作失败-财富不足"}, {3, "动作失败-频率太高"},
                 {4, "动作失败-超出上限"}, {7, "动作失败"},          {0, "动作失败"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nReason);
        table.Calls().clear();
        Offer(MSG_MAGIC_ACTION_FAILED, BodyBuilder().S16(0).S16(0).S32(100).S32(0).S32(0).S16(c.nReason).S16(0));
        EXPECT_EQ(table.Calls(), (Calls{"ShowTimedNotice(" + std::string(c.text) + ",4000)"}));
    }
    // Reason 1 has a text of its own, so the empty log is due to the id, which is not mine.
    table.Calls().clear();
    Offer(MSG_MAGIC_ACTION_FAILED, BodyBuilder().S16(0).S16(0).S32(1).S32(0).S32(0).S16(1).S16(0));
    EXPECT_TRUE(table.Calls().empty()) << "somebody else's failure";
}

// The seat is looked up among the players at my desk: Bob, behind seat 0, is not the one named,
// and Cy's seat 2 is at desk 5 and does not count. Kinds other than 1 and 2 are ignored.
TEST_F(PlatformMessages, PlayTimeWarningsAreSystemLines)
{
    struct Case {
        int nSeat, nKind;
        Calls expected;
    } cases[] = {
        {0, 1, {"ShowSystemMessage(1,Ann(ann)游戏时间累计超过3小时,本局赢分将减半,0,0)"}},
        {1, 2, {"ShowSystemMessage(1,Me(me)游戏时间累计超过5小时,本局赢分为0,0,0)"}},
        {0, 3, {}},
        {2, 1, {}}, // nobody plays seat 2 at my desk
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nSeat << "/" << c.nKind);
        table.Calls().clear();
        Offer(MSG_PLAYTIME_WARNING, BodyBuilder().S16(c.nSeat).S16(c.nKind).S32(0));
        EXPECT_EQ(table.Calls(), c.expected);
    }
}

// Builds the 228-byte record: 28 bytes of numbers and a 200-byte note. The note's length is a
// separate argument, so a test can make it disagree with the text.
BodyBuilder MagicAction(int nNoteLength, std::string_view note)
{
    BodyBuilder body;
    body.S16(1).S16(0).S32(2).S32(7).S16(1).S16(0).S32(1).S32(-1).S16(5).S16(nNoteLength).Text(note, 200);
    return body;
}

TEST_F(PlatformMessages, MagicActionGoesToTheCatalogue)
{
    Offer(MSG_MAGIC_ACTION, MagicAction(5, "hello"));
    EXPECT_EQ(table.Calls(), (Calls{"Actions.ShowReceivedAction(2,7,1,-1,5,hello)"}));
}

// The note ends at the earliest of its zero, its stated length and byte 199, which is kept for the
// terminator. A negative length gives an empty note. In the last case two bytes would keep "a" and
// the first half of a two-byte character, so the half is dropped as well.
TEST_F(PlatformMessages, MagicActionNoteIsATerminatedTextNoLongerThanItsLength)
{
    struct Case {
        const char* name;
        int nLength;
        std::string note;
        std::string expected;
    } cases[] = {
        {"unterminated 200 bytes", 200, std::string(200, 'n'), std::string(199, 'n')},
        {"length beyond the text", 50, "short", "short"},
        {"length below the text", 2, "short", "sh"},
        {"negative length", -3, "short", ""},
        {"length cutting a character", 2, "a\xB0\xA1z", "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        table.Calls().clear();
        Offer(MSG_MAGIC_ACTION, MagicAction(c.nLength, c.note));
        EXPECT_EQ(table.Calls(), (Calls{"Actions.ShowReceivedAction(2,7,1,-1,5," + c.expected + ")"}));
    }
}

// The three chat types reach the component undecoded; the 52 at the end of the logged call is the
// size of the body.
TEST_F(PlatformMessages, ChatLinesGoToTheChatComponent)
{
    for (uint16_t nType : {MSG_CHAT_ONSTART, MSG_CHAT_INDESK, MSG_REFEREE_CHAT}) {
        table.Calls().clear();
        EXPECT_EQ(Offer(nType, std::vector<uint8_t>(52, 0)), MessageResult::Handled);
        EXPECT_EQ(table.Calls(), (Calls{"Chat.OnGameMessage(" + std::to_string(nType) + ",69,52)"}));
    }
}

// nSize is the smallest body that is accepted, so one byte less must be dropped before any handler
// runs. For the enter message the limit depends on the variant: 256 bytes for the first and 264 at
// +150.
TEST_F(PlatformMessages, RejectsBodyShorterThanRecord)
{
    struct Case {
        uint16_t nType;
        size_t nSize;
        const char* record;
    } cases[] = {
        {MSG_PERSON_STATUS, 8, "CPersonIdMessage"},
        {MSG_PERSON_OFFLINE, 8, "CPersonIdMessage"},
        {MSG_PLAYER_LEAVE, 8, "CPersonIdMessage"},
        {MSG_LEAVE_REQUEST, 8, "CPersonIdMessage"},
        {MSG_REFEREE_LEAVE, 8, "CPersonIdMessage"},
        {MSG_START_FAILED, 12, "CStartFailedMessage_FromServer"},
        {MSG_CONNECT_REFUSED, 6, "CConnectRefusedMessage_FromServer"},
        {MSG_SESSION_START, 28, "CSessionStartMessage_FromServer"},
        {MSG_WATCHER_LEAVE, 12, "CWatcherLeaveMessage"},
        {MSG_LEAVE_ANSWER, 16, "CLeaveAnswerMessage"},
        {MSG_LEAVE_REFUSED, 12, "CLeaveRefusedMessage_FromServer"},
        {MSG_MAGIC_ACTION, 228, "CMagicActionMessage"},
        {MSG_MAGIC_ACTION_FAILED, 20, "CMagicActionFailedMessage_FromServer"},
        {MSG_PLAYTIME_WARNING, 8, "CPlayTimeMessage_FromServer"},
        {MSG_REFEREE_ENTER, 48, "CRefereeEnterMessage_FromServer"},
        {MSG_PERSON_ENTER, 256, "CPersonEnterMessage_FromServer"},
        {MSG_PERSON_ENTER + 150, 264, "CPersonEnterMessage_FromServer"},
        {MSG_AVATAR_ITEM + 400, 176, "CAvatarInfo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        // Several cases share the record CPersonIdMessage. Without clearing, the text left by the
        // first would satisfy the check for the others.
        platform::ClearDiagnostics();
        table.Calls().clear();
        EXPECT_EQ(Offer(c.nType, std::vector<uint8_t>(c.nSize - 1, 0)), MessageResult::Dropped);
        EXPECT_TRUE(table.Calls().empty());
        EXPECT_TRUE(platform::DiagnosticsContain(std::string(c.record) + ": body too short"));
    }
}

// The head takes 48 bytes and the text starts right behind it. The text ends at the first zero, so
// "x" and "y" are not part of it.
TEST(ChatRecord, ParsesHeadAndTextUpToItsZero)
{
    BodyBuilder body;
    body.S32(100).S16(5).S16(-1).Text("Arial", 20).S32(0xFF).S16(10).S16(1).S16(0).S16(0).S16(0).S16(2).S16(5).S16(0);
    body.Text("hello", 5).Raw({0, 'x', 'y'});
    CQorbChatMessage_InDesk chat;
    ASSERT_TRUE(chat.Parse(body.Bytes()));
    EXPECT_EQ(chat.GetText(), "hello");
    EXPECT_EQ(chat.m_head.m_nSenderId, 100);
    EXPECT_EQ(chat.m_head.m_nWireSeat, 5);
    EXPECT_EQ(chat.m_head.m_nWatchNo, -1);
    EXPECT_STREQ(chat.m_head.m_szFace, "Arial");
    EXPECT_EQ(chat.m_head.m_nColor, 0xFF);
    EXPECT_EQ(chat.m_head.m_nSize, 10);
    EXPECT_EQ(chat.m_head.m_nFlag[0], 1);
    EXPECT_EQ(chat.m_head.m_nFlag[4], 2);

    ChatLineFormat format;
    // Set to 3 first to show that CopyTo overwrites the seat. It becomes 0 and not the 5 from the
    // wire, so a caller has to fill in the seat after the copy.
    format.m_nSeat = 3;
    chat.m_head.CopyTo(format);
    EXPECT_EQ(format.m_nSenderId, 100);
    EXPECT_EQ(format.m_nSeat, 0);
    EXPECT_EQ(format.m_nColor, 0xFF);
    EXPECT_STREQ(format.m_szFace, "Arial");
}

// Without a zero the last received byte is given up for the terminator, so "abcdef" becomes
// "abcde". If a lead byte then stands alone at the end, it goes too, since half a character could
// not be converted.
TEST(ChatRecord, UnterminatedTextIsCutAtTheLastReceivedByteOnACharacterBoundary)
{
    using namespace std::string_view_literals;
    struct Case {
        std::string_view sent;
        std::string text;
    };
    // The sv suffix keeps the length of the literal, so the zero inside the last case is sent
    // together with the bytes behind it.
    const Case cases[] = {
        {"abcdef"sv, "abcde"},
        {"ab\xD6\xD0"sv, "ab"},             // the lead byte left before the cut goes
        {"x\xD6\xD0\xD6"sv, "x\xD6\xD0"}, // the cut falls after a whole character
        {"ab\xD6\0zz"sv, "ab"},             // so does a lead byte before the zero
    };
    for (const Case& c : cases) {
        BodyBuilder body;
        body.Zeros(48).Text(c.sent, c.sent.size());
        CQorbChatMessage_InDesk chat;
        ASSERT_TRUE(chat.Parse(body.Bytes()));
        EXPECT_EQ(chat.GetText(), c.text) << c.sent.size();
    }
}

// The face begins at offset 8 and fills its 20 bytes. Its last byte becomes the zero, leaving 19
// characters, and the text at offset 48 is not disturbed.
TEST(ChatRecord, UnterminatedFaceIsTerminated)
{
    BodyBuilder body;
    body.Zeros(8).Text(std::string(20, 'F'), 20).Zeros(20).Raw({'t', 0});
    CQorbChatMessage_InDesk chat;
    ASSERT_TRUE(chat.Parse(body.Bytes()));
    EXPECT_EQ(std::string(chat.m_head.m_szFace), std::string(19, 'F'));
    EXPECT_EQ(chat.GetText(), "t");
}

// 48 bytes are a head without text and are refused, as is an empty body. With 49 the one text byte
// is enough to parse, and the text is empty.
TEST(ChatRecord, NeedsItsHeadAndOneByte)
{
    platform::ClearDiagnostics();
    CQorbChatMessage_InDesk chat;
    EXPECT_FALSE(chat.Parse(std::vector<uint8_t>(48, 0)));
    EXPECT_FALSE(chat.Parse({}));
    EXPECT_TRUE(platform::DiagnosticsContain("CQorbChatMessage_InDesk: body of 48 bytes"));
    EXPECT_TRUE(chat.Parse(std::vector<uint8_t>(49, 0)));
    EXPECT_EQ(chat.GetText(), "");
}

} // namespace
