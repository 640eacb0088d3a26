/*
 * Feeds server packets to the play table through its receive path and checks what it sends, logs,
 * shows and plays in return. PlayTablePersons lists a second player and a watcher beside the local
 * person and starts a session. PlayTableSeats adds the chat, the person list and the sounds, and
 * PersonLeft runs on top of it once per leaving reason. The global player flag and the double-desk
 * flag outlive a test, so they have to be put back after being changed.
 */
#include "tests/core/PlayTableHost.h"
#include "tests/core/TableControlState.h"

#include "common/ChatLineFormat.h"
#include "platform/sys/Diagnostics.h"
#include "tests/fixtures/ListedPerson.h"
#include "tests/protocol/messages/BodyBuilder.h"

#include <cstring>
#include <functional>

namespace {

// The persons and the leaving of the generic play table, through the receive path.
class PlayTablePersons : public PlayTableHost {
protected:
    // The host comes first because it provides the local person, who has id 7 in the messages
    // below. The log is emptied last, so a test sees only its own entries.
    void SetUp() override
    {
        PlayTableHost::SetUp();
        platform::WriteTextField(theApp.m_pMe->nickname, "Me");
        Add(11, "wuser", "west", 4, 1);
        Add(20, "fuser", "fan", 5, 0);
        StartSession();
        log.clear();
    }
    // Status 4 makes a player and 5 a watcher. The returned reference stays good when more persons
    // are added, since the list holds pointers and the record itself does not move.
    static TablePerson& Add(uint32_t id, const char* user, const char* nick, int16_t status, int16_t seat)
    {
        theApp.m_persons.push_back(std::make_unique<TablePerson>(ListedPerson(id, user, nick, status, 3, seat)));
        return *theApp.m_persons.back();
    }
    // The number is raised before use, so no two packets sent through here share one; the first
    // carries 51.
    void Send(uint16_t type, const std::vector<uint8_t>& body) { Deliver(MakeServerPacket(type, ++sequence, body)); }
    // Looks in the application's list itself, not through the table's own lookup.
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
    // A listed player is named by user name and nick for reasons 0 and 1, while 7 and 8 have a
    // text without a name. The unlisted id 42 is shown as a number. With id 0 nobody is meant:
    // reason 9 keeps its own text and 3 falls back to the general one.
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
        // One table and one socket serve all cases, so the closes are compared with the count
        // before the packet.
        const int closes = socket.Count("Close");
        Send(3026, BodyBuilder().S32(c.id).S16(0).S16(c.reason));
        EXPECT_EQ(log, (std::vector<std::string>{"closing leaving message:" + c.text}));
        EXPECT_EQ(socket.Count("Close"), closes + 1);
    }
}

TEST_F(PlayTablePersons, AWatcherLeavingIsTakenOutOfTheListAndKept)
{
    // The same message type with reason 0 ends the game for person 11, but person 20 has status 5
    // and only drops out of the list. No notice appears and the table does not count as leaving.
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
    // A packet has 32 bytes before its body and 17 after it. What remains here is big-endian: id 7
    // in four bytes, then seat 0 and reason 1 in two bytes each.
    EXPECT_EQ(std::vector<uint8_t>(socket.packets.back().bytes.begin() + 32, socket.packets.back().bytes.end() - 17),
              (std::vector<uint8_t>{0, 0, 0, 7, 0, 0, 0, 1}));
    g_bIsPlayer = 0;
    theApp.m_pMe->watchno = 2;
    table.SendLeave(0);
    // Put back before the next ASSERT, which would leave the test on failure and carry the
    // watcher's flag into later tests.
    g_bIsPlayer = 1;
    ASSERT_EQ(socket.packets.back().type, 3027);
    // The watcher's body is id 7, seat 0 and watch number 2, followed by four zero bytes.
    EXPECT_EQ(std::vector<uint8_t>(socket.packets.back().bytes.begin() + 32, socket.packets.back().bytes.end() - 17),
              (std::vector<uint8_t>{0, 0, 0, 7, 0, 0, 0, 2, 0, 0, 0, 0}));
}

TEST_F(PlayTablePersons, TheLeaveBeforeTheStartAndTheLeaveRequestGoOutWithTheirRecords)
{
    // Reads the newest packet at each call, so it must be called after the send it is to check.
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
    // Both requests are used up here, so a third must add no packet although the timer has run
    // out.
    const size_t sent = socket.packets.size();
    table.SendLeaveRequest();
    EXPECT_EQ(socket.packets.size(), sent);
    // A watcher leaves instead; a watcher has no leave before the start.
    g_bIsPlayer = 0;
    table.SendLeaveBeforeStart();
    EXPECT_EQ(socket.packets.size(), sent);
    // The watcher's request becomes a 3027 and goes out even though the player's two requests are
    // spent; that limit does not hold a watcher back.
    table.SendLeaveRequest();
    g_bIsPlayer = 1;
    EXPECT_EQ(socket.packets.back().type, 3027);
}

TEST_F(PlayTablePersons, ABarredPersonsChatLineIsRefusedAndOthersGoOut)
{
    table.SendChatLine(ChatLineFormat(), 0, "hello");
    ASSERT_EQ(socket.packets.back().type, 3021);
    // 103 bytes in all: without the 49 of header and trailer, 54 are left for the body.
    EXPECT_EQ(socket.packets.back().bytes.size(), 48u + 6 + 49);
    const size_t sent = socket.packets.size();
    // With this bit set the line is dropped before sending, and a notice set to 4000 milliseconds
    // appears in its place.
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
    // The socket's calls are compared from this point on, so only what the 601 brings about
    // counts. A stopped game leaves nothing but the one request entry.
    const size_t calls = socket.calls.size();
    Send(601, BodyBuilder().S16(0).S16(1).S16(1));
    EXPECT_EQ(std::vector<std::string>(socket.calls.begin() + std::ptrdiff_t(calls), socket.calls.end()),
              (std::vector<std::string>{"Request 23"}));
}

// The persons and the leaving with the chat and person-list components, the game's sounds
// and the wire's seats of the double-desk style.
class PlayTableSeats : public PlayTablePersons {
protected:
    // The chat and the person list are attached after the session has started. Asking for the
    // played sounds also empties their record, so the last call drops whatever the set-up played.
    void SetUp() override
    {
        PlayTablePersons::SetUp();
        table.SetChatImp(&chat);
        table.SetPersonListImp(&personList);
        GameSounds::Played();
    }
    void TearDown() override
    {
        // Some tests end with the watcher's flag or the double style still set, so both go back
        // here, also when an ASSERT has left the test early.
        g_bDoubleStyle = 0;
        g_bIsPlayer = 1;
        PlayTablePersons::TearDown();
    }
    // Each 601 sent this way begins a game anew and gives the player two fresh leave requests.
    void StartGame() { Send(601, BodyBuilder().S16(0).S16(1).S16(1)); }
    // The body of the last packet sent, and whether its trailer is the pre-session one.
    std::vector<uint8_t> LastBody() const
    {
        const auto& bytes = socket.packets.back().bytes;
        return {bytes.begin() + 32, bytes.end() - 17};
    }
    // Builds the expected trailer from the body alone and compares it with the end of the packet.
    // Since the comparison starts 17 bytes before the end, PacketTrailer must not be larger than
    // that.
    bool LastTrailerIsPreSession() const
    {
        const auto& bytes = socket.packets.back().bytes;
        PacketTrailer trailer;
        MakePreSessionTrailer(trailer, LastBody());
        return std::memcmp(bytes.data() + bytes.size() - 17, &trailer, sizeof trailer) == 0;
    }
    bool LastTrailerIsSession() const
    {
        const auto& bytes = socket.packets.back().bytes;
        // The session trailer also depends on four bytes of the header at offset 8. They are taken
        // from the packet itself, so the check needs no knowledge of how many packets went before.
        uint32_t encoded = 0;
        std::memcpy(&encoded, bytes.data() + 8, 4);
        PacketTrailer trailer;
        MakeTrailer(trailer, encoded, LastBody());
        return std::memcmp(bytes.data() + bytes.size() - 17, &trailer, sizeof trailer) == 0;
    }

    GameSounds sounds;
    RecordingChat chat;
    RecordingPersonList personList;
};

TEST_F(PlayTableSeats, LeaveMessagesGoOutByteExactWithTheirTrailers)
{
    // Seat 2 of the odd desk 3 in the double-desk style is wire seat 6.
    g_bDoubleStyle = 1;
    // The bytes 0, 6 after the id in every expected body are this wire seat, not the table's own
    // seat 2.
    theApp.m_pMe->seatno = 2;
    theApp.m_pMe->watchno = 1;
    struct Case {
        const char* name;
        bool player;
        std::function<void(CQorbPokePlayTableImp&)> send;
        uint16_t type;
        std::vector<uint8_t> body;
        // Only the 3005 expects the pre-session trailer, although the set-up has already started a
        // session.
        bool preSession;
    };
    const Case cases[] = {
        {"3005 before the start", true, [](auto& t) { t.SendLeaveBeforeStart(); }, 3005, {0, 0, 0, 7, 0, 6, 0, 0}, true},
        {"3026 normal", true, [](auto& t) { t.SendLeave(0); }, 3026, {0, 0, 0, 7, 0, 6, 0, 0}, false},
        {"3026 forced", true, [](auto& t) { t.SendLeave(1); }, 3026, {0, 0, 0, 7, 0, 6, 0, 1}, false},
        {"3027 watcher", false, [](auto& t) { t.SendLeave(1); }, 3027, {0, 0, 0, 7, 0, 6, 0, 1, 0, 0, 0, 0}, false},
        {"3031 request", true, [](auto& t) { t.SendLeaveRequest(); }, 3031, {0, 0, 0, 7, 0, 6, 0, 1}, false},
        {"3027 for a watcher's request", false, [](auto& t) { t.SendLeaveRequest(); }, 3027,
         {0, 0, 0, 7, 0, 6, 0, 1, 0, 0, 0, 0}, false},
    };
    // The cases run in order on one table. The last one therefore also shows that the lock set by
    // the 3031 just before it does not stop a watcher from leaving.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_bIsPlayer = c.player ? 1 : 0;
        const size_t sent = socket.packets.size();
        c.send(table);
        // Without a new packet, back() would still give the one of the case before, and the checks
        // below would judge the wrong message.
        ASSERT_EQ(socket.packets.size(), sent + 1);
        EXPECT_EQ(socket.packets.back().type, c.type);
        EXPECT_EQ(socket.packets.back().bytes.size(), c.body.size() + 49);
        EXPECT_EQ(LastBody(), c.body);
        // Both trailers are tested, so a packet that matched the two kinds at once would fail as
        // well.
        EXPECT_EQ(LastTrailerIsPreSession(), c.preSession);
        EXPECT_EQ(LastTrailerIsSession(), !c.preSession);
    }
    // A watcher has no seat to give up before the start.
    g_bIsPlayer = 0;
    const size_t sent = socket.packets.size();
    table.SendLeaveBeforeStart();
    EXPECT_EQ(socket.packets.size(), sent);
}

TEST_F(PlayTableSeats, LeaveRequestsAreTwoAGameFortyFiveSecondsApart)
{
    StartGame();
    auto requests = [&] { return socket.Count("Send 3031"); };
    EXPECT_TRUE(table.CanRequestLeave());
    table.SendLeaveRequest();
    EXPECT_EQ(requests(), 1);
    EXPECT_FALSE(table.CanRequestLeave());
    // One millisecond short of the 45 seconds the lock must still hold; the single millisecond
    // after it opens it.
    Advance(44999);
    EXPECT_FALSE(table.CanRequestLeave());
    Advance(1);
    EXPECT_TRUE(table.CanRequestLeave());

    table.SendLeaveRequest();
    EXPECT_EQ(requests(), 2);
    Advance(45000);
    // Two requests are all a game has, also once the lock has run out.
    EXPECT_FALSE(table.CanRequestLeave());
    table.SendLeaveRequest();
    EXPECT_EQ(requests(), 2);
    Advance(45000);
    EXPECT_FALSE(table.CanRequestLeave());

    // A new game start counts again.
    StartGame();
    // The 601 clears the count, so the third request of this test is the first one of the new
    // game.
    EXPECT_TRUE(table.CanRequestLeave());
    table.SendLeaveRequest();
    EXPECT_EQ(requests(), 3);
}

TEST_F(PlayTableSeats, ALeaveRequestOfAnotherIsAskedAndMyOwnEchoIsNot)
{
    struct Case {
        const char* name;
        bool player;
        uint32_t id;
        // The question entry holds the asker's id and then nick before user name, the reverse of
        // the leaving texts of players.
        std::vector<std::string> asked;
    };
    // A player's own id 7 comes back as an echo and is passed over. For a watcher the same id does
    // raise the question, so the check depends on the player flag and not on the id alone. An id
    // that is not in the list raises none.
    const Case cases[] = {
        {"another player's request", true, 11, {"question 11:west(wuser)要退出,你同意吗?"}},
        {"my own echo", true, 7, {}},
        {"a watcher asked like a player", false, 11, {"question 11:west(wuser)要退出,你同意吗?"}},
        {"a watcher's own id", false, 7, {"question 7:Me(me)要退出,你同意吗?"}},
        {"nobody listed", true, 42, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_bIsPlayer = c.player ? 1 : 0;
        log.clear();
        Send(3031, BodyBuilder().S32(c.id).S16(1).S16(1));
        EXPECT_EQ(log, c.asked);
    }
}

TEST_F(PlayTableSeats, AnOfflinePersonIsToldWithSoundUnlessDealing)
{
    struct Case {
        const char* name;
        int soundOn;
        bool dealing;
        uint32_t id;
        std::vector<std::string> sounds;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"sound on", 1, false, 11, {"IDW_OFFLINE"}, {"255:west(wuser)已经断线，请等待重连"}},
        {"sound off", 0, false, 11, {}, {"255:west(wuser)已经断线，请等待重连"}},
        {"while dealing", 1, true, 11, {}, {}},
        {"nobody listed", 1, false, 42, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        table.SetSoundOn(c.soundOn);
        // An argument of 0 leaves the table dealing and 1 does not, which the next line confirms.
        // While it is dealing, the offline message gives neither a sound nor a chat line.
        table.StartDeal(c.dealing ? 0 : 1);
        EXPECT_EQ(table.IsDealing(), c.dealing);
        chat.lines.clear();
        Send(3016, BodyBuilder().S32(c.id).S16(0).S16(0));
        // Reading the sounds empties the record, so each case sees only its own and needs no
        // clearing beforehand.
        EXPECT_EQ(GameSounds::Played(), c.sounds);
        EXPECT_EQ(chat.lines, c.lines);
    }
}

TEST_F(PlayTableSeats, ABarredPersonHearsTheFailureAndSeesTheNoticeForFourSeconds)
{
    theApp.m_pMe->forbidtype = 0x8000;
    const size_t sent = socket.packets.size();
    table.SendChatLine(ChatLineFormat(), 0, "hello");
    EXPECT_EQ(socket.packets.size(), sent);
    EXPECT_EQ(GameSounds::Played(), (std::vector<std::string>{"IDW_FAIL"}));
    EXPECT_EQ(log, (std::vector<std::string>{"notice:对不起，这段时间你被剥夺聊天的权利:4000"}));
    // The sound switch silences the failure, not the notice.
    table.SetSoundOn(0);
    table.SendChatLine(ChatLineFormat(), 0, "hello");
    EXPECT_TRUE(GameSounds::Played().empty());
    // The log is not cleared between the two attempts, so the second notice makes two entries.
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(PlayTableSeats, AWatcherWhoLeavesIsForgottenAsReceiverButStaysReadable)
{
    // Taken while the watcher is still listed, because afterwards the lookup no longer finds him;
    // the pointer is used again at the end.
    TablePerson* pFan = table.FindPersonById(20);
    ASSERT_NE(pFan, nullptr);
    table.GetActionManager().SetSelectedPerson(pFan);
    Send(3026, BodyBuilder().S32(20).S16(0).S16(0));
    // The leaving has to reach the table's lookup, the person-list component and the selected chat
    // receiver. One left out would go on offering a person who is gone.
    EXPECT_EQ(table.FindPersonById(20), nullptr);
    EXPECT_EQ(personList.removed, (std::vector<uint32_t>{20}));
    EXPECT_EQ(table.GetActionManager().GetSelectedPerson(), nullptr);
    EXPECT_EQ(chat.lines, (std::vector<std::string>{"32768:fan(fuser)离开了"}));
    // The card table and the catalogues may still hold the record's address.
    EXPECT_EQ(pFan->id, 20u);
}

TEST_F(PlayTableSeats, TheExitDialogGetsTheSkinsImageFolderAndTheFlagsFollowTheGame)
{
    table.SetImageFolder("skin\\image");
    table.ShowCloseDialog(&owner);
    EXPECT_EQ(log, (std::vector<std::string>{"exit dialog:skin\\image"}));
    EXPECT_FALSE(table.IsGameStarted());
    StartGame();
    EXPECT_TRUE(table.IsGameStarted());
    // Neither showing the exit dialog nor starting a game counts as leaving.
    EXPECT_FALSE(table.IsLeaving());
}

TEST_F(PlayTableSeats, ThePlayerOfASeatIsShownAtItsLocation)
{
    Add(13, "euser", "east", 4, 3);
    TableControlState shown(table.GetTable());
    // The taken seats are 0, 1 and 3, and they fill locations 0, 1 and 2 with the local person
    // first. The watcher's record also says seat 0, but watchers are not shown here.
    for (int16_t loc = 0; loc < 3; ++loc) table.ShowPersonAtLocation(loc);
    EXPECT_EQ(shown.PersonAt(0), theApp.m_pMe);
    EXPECT_EQ(shown.PersonAt(1), table.FindPersonById(11));
    // Seat 2 is empty: the locations count the taken seats only.
    EXPECT_EQ(shown.PersonAt(2), table.FindPersonById(13));
}

TEST_F(PlayTableSeats, WithoutALocalPersonNothingIsSent)
{
    // With no local person there is no id or seat to put in a body: the seat reads -1 and each
    // send must end without a packet.
    theApp.m_pMe = nullptr;
    EXPECT_EQ(table.GetMySeat(), -1);
    const size_t sent = socket.packets.size();
    table.SendLeaveBeforeStart();
    table.SendLeave(0);
    table.SendLeave(1);
    table.SendLeaveRequest();
    table.SendChatLine(ChatLineFormat(), 0, "hello");
    table.RequestDeal();
    table.SendPass();
    const card one{0, 3};
    table.SendCards(1, &one);
    EXPECT_EQ(socket.packets.size(), sent);
    // The request that was not sent must not have set the 45-second lock or used up a turn.
    EXPECT_TRUE(table.CanRequestLeave());
}

// One play table per reason: leaving stays set once a game is over.
struct LeftCase {
    const char* name;
    uint32_t id;
    int16_t reason;
    // The expected log in full; empty means that no closing message may appear.
    std::vector<std::string> notices;
    bool leaving;
    bool closed; // the socket control's Close
    std::vector<std::string> lines;
};

class PersonLeft : public PlayTableSeats, public ::testing::WithParamInterface<LeftCase> {};

TEST_P(PersonLeft, TellsTheReasonAndActsOnIt)
{
    const LeftCase& c = GetParam();
    // The local person watches in the case of his own leaving.
    if (c.id == 7) {
        // The status and the global flag both say watcher now. For his own leave the table is then
        // marked as leaving, but without a message and without closing the socket. TearDown
        // restores the flag.
        theApp.m_pMe->status = 5;
        g_bIsPlayer = 0;
    }
    const int closes = socket.Count("Close");
    Send(3026, BodyBuilder().S32(c.id).S16(0).S16(c.reason));
    EXPECT_EQ(log, c.notices);
    EXPECT_EQ(table.IsLeaving(), c.leaving);
    EXPECT_EQ(socket.Count("Close"), closes + (c.closed ? 1 : 0));
    EXPECT_EQ(chat.lines, c.lines);
}

std::string PlayerLeft(const char* text) { return std::string("closing leaving message:") + text; }

// Reasons 0 to 5 name the player, while 6, 8, 9 and 10 have fixed texts. 7, 11 and -1 share the
// general text, so unknown numbers are covered on both sides. With id 0, reasons 8 to 10 keep
// their texts and 1 becomes the general one. The id 0x80000000 must be printed unsigned, as
// 2147483648.
const LeftCase kLeftCases[] = {
    {"Reason0", 11, 0, {PlayerLeft("wuser(west)正常退出游戏")}, true, true, {}},
    {"Reason1", 11, 1, {PlayerLeft("wuser(west)强行退出游戏")}, true, true, {}},
    {"Reason2", 11, 2, {PlayerLeft("wuser(west)断线，游戏结束")}, true, true, {}},
    {"Reason3", 11, 3, {PlayerLeft("经大家许可，wuser(west)退出游戏")}, true, true, {}},
    {"Reason4", 11, 4, {PlayerLeft("wuser(west)金币值太低,游戏结束")}, true, true, {}},
    {"Reason5", 11, 5, {PlayerLeft("wuser(west)关数低于该桌子的关数")}, true, true, {}},
    {"Reason6", 11, 6, {PlayerLeft("Lanmo管理员结束游戏")}, true, true, {}},
    {"Reason7", 11, 7, {PlayerLeft("其他原因，游戏结束")}, true, true, {}},
    {"Reason8", 11, 8, {PlayerLeft("打完了该轮比赛局数，游戏结束")}, true, true, {}},
    {"Reason9", 11, 9, {PlayerLeft("裁判员结束该桌游戏，游戏结束")}, true, true, {}},
    {"Reason10", 11, 10, {PlayerLeft("不在比赛时间，游戏结束")}, true, true, {}},
    {"Reason11", 11, 11, {PlayerLeft("其他原因，游戏结束")}, true, true, {}},
    {"ReasonNegative", 11, -1, {PlayerLeft("其他原因，游戏结束")}, true, true, {}},
    {"AWatcher", 20, 1, {}, false, false, {"32768:fan(fuser)离开了"}},
    {"MyselfWatching", 7, 0, {}, true, false, {}},
    {"UnknownId", 42, 1, {PlayerLeft("用户强退，游戏结束,玩家id=42")}, true, true, {}},
    {"UnknownIdAbove31Bits", 0x80000000u, 1, {PlayerLeft("用户强退，游戏结束,玩家id=2147483648")}, true, true, {}},
    {"NoIdReason8", 0, 8, {PlayerLeft("打完了该轮比赛局数，游戏结束")}, true, true, {}},
    {"NoIdReason9", 0, 9, {PlayerLeft("裁判员结束该桌游戏，游戏结束")}, true, true, {}},
    {"NoIdReason10", 0, 10, {PlayerLeft("不在比赛时间，游戏结束")}, true, true, {}},
    {"NoIdReason1", 0, 1, {PlayerLeft("其他原因，游戏结束")}, true, true, {}},
};

// The case names become part of the test names, where gtest allows no blanks or punctuation, and
// each must be different.
INSTANTIATE_TEST_SUITE_P(Reasons, PersonLeft, ::testing::ValuesIn(kLeftCases),
                         [](const ::testing::TestParamInfo<LeftCase>& info) { return std::string(info.param.name); });

} // namespace
