/*
 * Runs the play table over a loopback connection against a scripted server and checks entering the
 * desk, heartbeats, reconnecting, giving up and chat. Each test writes the server's script first,
 * then calls Start and runs the shared loop until a condition holds. Time is virtual, so waits of
 * seconds or days pass at once and timers can be checked to the millisecond. What the client did
 * is read from the server's received packets and connection count, from the table's state and from
 * the notices in log.
 */
#include "platform/controls/CChatWnd.h"
#include "tests/core/LoopbackTableHost.h"

#include "core/CPlayTableDialogs.h"
#include "platform/sys/Diagnostics.h"
#include "protocol/CPersonInfo256.h"
#include "tests/fixtures/GameBodies.h"
#include "tests/fixtures/net/LoopbackListener.h"

#include <cstring>

namespace {

using Trailer = fixtures::ScriptedGameServer::Trailer;

const std::string kNetFault = "message:网络故障,重连服务器";
// The prefixes are part of the check: the message asks for the main window to be closed, and the
// table must already be leaving when it is shown.
const std::string kGameOverClosing = "closing leaving message:不能连接服务器，游戏结束";

// Builds the body of a 3106 with one person: id 9, status 4, seat 2. The numbers go in network
// byte order and the other fields stay zero.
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
    // Each gap of 40 seconds stays below the watchdog's 45, while the client's own heartbeats are
    // checked over 60 seconds.
    server.Delay(40000).Send(3011).Delay(40000).Send(3011);
    Start();
    ASSERT_TRUE(RunUntil([&] { return Received().size() == 2; }));
    // The person list is sent only after the 3011 has arrived, so the condition above can hold
    // before the client has read it.
    Settle();
    ASSERT_EQ(ReceivedTypes(), (std::vector<uint16_t>{3001, 3011}));
    EXPECT_EQ(Received()[0].sequence, 1u);
    EXPECT_EQ(Received()[0].trailer, Trailer::PreSession);
    // Big-endian: id 7 in four bytes, then in two bytes each desk 3, seat 0, -1 for a player, and
    // the service, game and sub types 1, 2, 3.
    EXPECT_EQ(Received()[0].body, (std::vector<uint8_t>{0, 0, 0, 7, 0, 3, 0, 0, 0xFF, 0xFF, 0, 1, 0, 2, 0, 3}));
    EXPECT_EQ(Received()[1].sequence, 101u);
    EXPECT_EQ(Received()[1].trailer, Trailer::Session);
    EXPECT_EQ(g_nSessionKey, 0x11223344u);
    // The session started the server's count at 50, so the person list was 51. The client's count
    // started at 100 in the same way, which makes its first session packet 101.
    EXPECT_EQ(Table().GetRecvSequence(), 51u);

    ASSERT_EQ(theApp.m_persons.size(), 2u);
    EXPECT_EQ(theApp.m_persons[1]->id, 9u);
    EXPECT_STREQ(theApp.m_persons[1]->nickname, "Nine");
    EXPECT_EQ(theApp.m_persons[1]->seatno, 2);

    for (uint32_t n = 1; n <= 2; ++n) {
        // One millisecond before the 30 seconds are up nothing may have gone out; the next one
        // brings the heartbeat, numbered 102 in the first round and 103 in the second.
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
};

// Data refused as malformed brings the network fault notice; a cut packet, silence or a dropped
// connection leads to a reconnect without one.
const LoopbackFault kLoopbackFaults[] = {
    {"BadSequence", [](fixtures::ScriptedGameServer& s) { s.SendReplayed(3011); }, {kNetFault}},
    {"BadTrailer", [](fixtures::ScriptedGameServer& s) { s.SendBadTrailer(3026, std::vector<uint8_t>(8)); },
     {kNetFault}},
    {"TruncatedPacket", [](fixtures::ScriptedGameServer& s) { s.SendTruncated(3026, std::vector<uint8_t>(8), 40); },
     {}},
    {"OversizedLength", [](fixtures::ScriptedGameServer& s) { s.SendHeaderClaiming(3026, 70000); }, {kNetFault}},
    {"SilenceForFortyFiveSeconds", [](fixtures::ScriptedGameServer& s) { s.GoSilent(); }, {}},
    {"ServerDropsTheConnection", [](fixtures::ScriptedGameServer& s) { s.Drop(); }, {}},
};

class PlayTableLoopbackFault : public LoopbackTableHost, public ::testing::WithParamInterface<LoopbackFault> {};

TEST_P(PlayTableLoopbackFault, ReconnectsAndEntersTheDeskAgain)
{
    // Nothing is scripted for the second connection, so no new session starts there and the table
    // is still reconnecting when it is checked.
    server.Expect(3001).SessionStart(1, 100, 50).Expect(3011);
    GetParam().script(server);
    Start();
    // The connection count is tested first, so back() isn't called before the first connection has
    // delivered its packets.
    ASSERT_TRUE(RunUntil([&] { return server.Connections() == 2 && Received().back().type == 3001; }));
    Settle();
    std::vector<std::string> expected{"wait:连接服务器，请稍候..:150000"};
    expected.insert(expected.end(), GetParam().notices.begin(), GetParam().notices.end());
    EXPECT_EQ(log, expected);
    EXPECT_TRUE(Table().IsReconnecting());
    EXPECT_EQ(Table().GetReconnectCount(), 1); // counted until a new session stands
    EXPECT_FALSE(Table().IsLeaving());
    EXPECT_EQ(Received().back().trailer, Trailer::PreSession);
    // The desk is entered once per connection; nothing else went out on the dead one.
    const std::vector<uint16_t> types = ReceivedTypes();
    EXPECT_EQ(std::count(types.begin(), types.end(), uint16_t(3001)), 2);
}

// The name becomes part of the test's name, so each entry needs its own, made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Matrix, PlayTableLoopbackFault, ::testing::ValuesIn(kLoopbackFaults),
                         [](const ::testing::TestParamInfo<LoopbackFault>& info) { return std::string(info.param.name); });

// A server that accepts and then fails every time, before any session starts.
struct BrokenServer {
    const char* name;
    // Called once for each scripted attempt, right after its Expect(3001), to add what goes wrong
    // there.
    void (*fault)(fixtures::ScriptedGameServer&);
    std::vector<std::string> notices; // after the wait notice
};

// The fixed seed gives the same 96 bytes in every run, so the case can't pass or fail by chance.
// The multiplication wraps at 32 bits and the top byte of each state is taken.
std::vector<uint8_t> NoiseBytes()
{
    std::vector<uint8_t> bytes(96);
    uint32_t x = 0x2545F491;
    for (uint8_t& b : bytes) {
        x = x * 1664525 + 1013904223;
        b = uint8_t(x >> 24);
    }
    return bytes;
}


// The first three malformed answers each bring a fault notice; the fourth brings only the closing
// message. For the huge length, the notice shows that the claim itself is refused: waiting for the
// bytes would end like silence, with no notice.
const BrokenServer kBrokenServers[] = {
    {"RandomBytes", [](fixtures::ScriptedGameServer& s) { s.SendRaw(NoiseBytes()); },
     {kNetFault, kNetFault, kNetFault, kGameOverClosing}},
    {"HugeLength", [](fixtures::ScriptedGameServer& s) { s.SendHeaderClaiming(3026, 0x7FFFFFFF); },
     {kNetFault, kNetFault, kNetFault, kGameOverClosing}},
    {"TinyLength", [](fixtures::ScriptedGameServer& s) { s.SendHeaderClaiming(3026, 3); },
     {kNetFault, kNetFault, kNetFault, kGameOverClosing}},
    {"BadTrailer", [](fixtures::ScriptedGameServer& s) { s.SendBadTrailer(3026, std::vector<uint8_t>(8)); },
     {kNetFault, kNetFault, kNetFault, kGameOverClosing}},
    {"SequenceGoingBack", [](fixtures::ScriptedGameServer& s) { s.Send(3011).SendReplayed(3011); },
     {kNetFault, kNetFault, kNetFault, kGameOverClosing}},
    {"TruncatedPacket", [](fixtures::ScriptedGameServer& s) { s.SendTruncated(3026, std::vector<uint8_t>(8), 40); },
     {kGameOverClosing}},
    {"SilentBeforeTheFirstByte", [](fixtures::ScriptedGameServer&) {}, {kGameOverClosing}},
    {"ClosesBeforeTheFirstByte", [](fixtures::ScriptedGameServer& s) { s.Drop(); }, {kGameOverClosing}},
};

class PlayTableBrokenServer : public LoopbackTableHost, public ::testing::WithParamInterface<BrokenServer> {};

TEST_P(PlayTableBrokenServer, EndsTheGameOnTheFourthFailedAttempt)
{
    // Two attempts more than the four expected, so a fifth connection would find a script and show
    // up in the count.
    for (int n = 0; n < 6; ++n) {
        server.Expect(3001);
        GetParam().fault(server);
    }
    const int64_t start = platform::headless::Clock().Now();
    Start();
    ASSERT_TRUE(RunUntil([&] { return Table().IsLeaving(); })) << server.Connections() << " connections";
    std::vector<std::string> expected{"wait:连接服务器，请稍候..:150000"};
    expected.insert(expected.end(), GetParam().notices.begin(), GetParam().notices.end());
    EXPECT_EQ(log, expected);
    EXPECT_EQ(server.Connections(), 4);
    // Each reconnect waited: the back-off (1, 2, 4 seconds) or the watchdog's 45 seconds.
    EXPECT_GE(platform::headless::Clock().Now() - start, 1000 + 2000 + 4000);
    // Ten minutes outlast every back-off and the watchdog, so a timer that still reconnected would
    // raise the count above 4.
    Advance(600000);
    EXPECT_EQ(server.Connections(), 4);
    EXPECT_TRUE(server.Failures().empty());
}

INSTANTIATE_TEST_SUITE_P(Matrix, PlayTableBrokenServer, ::testing::ValuesIn(kBrokenServers),
                         [](const ::testing::TestParamInfo<BrokenServer>& info) { return std::string(info.param.name); });

// The program's own modal notices, but as one of them opens, the game window is closed (a
// posted task of the loop the notice runs), which takes the play table with it.
class NoticesClosingTheTable final : public IPlayTableDialogs {
public:
    explicit NoticesClosingTheTable(std::function<void()> close) : m_close(std::move(close)) {}
    void SetColours(const DialogColours& colours) override { m_notices.SetColours(colours); }
    void ShowWaitNotice(std::string_view text, uint32_t ms) override { m_notices.ShowWaitNotice(text, ms); }
    void CloseWaitNotice() override { m_notices.CloseWaitNotice(); }
    bool IsWaitNoticeShown() const override { return m_notices.IsWaitNoticeShown(); }
    void ShowTimedNotice(std::string_view text, uint32_t ms) override { m_notices.ShowTimedNotice(text, ms); }
    void ShowMessage(CWnd* pOwner, std::string_view text, bool bCloseMain) override
    {
        // Posted before the notice opens, because the modal notice runs the loop and returns only
        // when it is over. The task may take this object with the table, so nothing after the
        // inner call may use a member.
        platform::MessageLoop::Main().PostTask(m_close);
        m_notices.ShowMessage(pOwner, text, bCloseMain);
    }
    // Passes straight through: only ShowMessage posts the closing task.
    void ShowMessageDialog(CWnd* pOwner, std::string_view text, bool bCloseMain) override
    {
        m_notices.ShowMessageDialog(pOwner, text, bCloseMain);
    }
    void AskLeaveConsent(IQorbPokePlayTable& table, uint32_t id, std::string_view text) override
    {
        m_notices.AskLeaveConsent(table, id, text);
    }
    void ShowCloseDialog(CWnd* pOwner, std::string_view folder) override { m_notices.ShowCloseDialog(pOwner, folder); }
    void ShowMessageBox(std::string_view text) override { m_notices.ShowMessageBox(text); }

private:
    std::function<void()> m_close;
    // The real dialogs are needed here, since their modal notice runs the loop in which the posted
    // task closes the table.
    CPlayTableDialogs m_notices;
};

TEST_F(PlayTableLoopback, TheTableMayGoWhileTheNetworkFaultNoticeWaits)
{
    server.Expect(3001).SessionStart(1, 100, 50).Expect(3011).SendReplayed(3011);
    Start();
    platform::headless::AnswerDialog(platform::gbk(u8"网络故障"), IDOK);
    bool closed = false;
    Table().SetDialogs(std::make_unique<NoticesClosingTheTable>([&] {
        // From here on Table() can't be called, as it goes through manager. TearDown resets the
        // manager again, which does nothing on an empty pointer.
        manager.reset();
        owner.DestroyWindow();
        closed = true;
    }));
    ASSERT_TRUE(RunUntil([&] { return closed; }));
    // Longer than the back-off and the watchdog, so a timer or task outliving the table would have
    // had time to connect.
    Advance(600000);
    EXPECT_EQ(server.Connections(), 1) << "nothing reconnects for a table that is gone";
    // The answers are kept outside the fixture, so they would otherwise reach later tests.
    platform::headless::ClearDialogAnswers();
}

TEST_F(PlayTableLoopback, AnEndedGameConnectsNoMoreWhenItsTimersFire)
{
    // The fourth broken header ends the game; the window stays open behind the notice.
    for (int n = 0; n < 4; ++n)
        server.Expect(3001).SendHeaderClaiming(3026, 3);
    Start();
    ASSERT_TRUE(RunUntil([&] { return Table().IsLeaving(); }));
    // Drops the timers fired while the game was running; only those after its end are counted
    // below.
    owner.fired.clear();
    for (int day = 0; day < 2; ++day)
        Advance(24 * 3600 * 1000);
    EXPECT_EQ(server.Connections(), 4);
    using Imp = CQorbPokePlayTableImp;
    // One firing is allowed, for a timer still set when the game ended. A 45-second watchdog left
    // running would fire 3840 times in the two days.
    for (UINT_PTR timer : {Imp::ID_TIMER_RECV_WATCHDOG, Imp::ID_TIMER_CONNECT_RETRY, Imp::ID_TIMER_HEARTBEAT})
        EXPECT_LE(std::count(owner.fired.begin(), owner.fired.end(), timer), 1) << "timer " << timer << " killed when it fires";
}

TEST_F(PlayTableLoopback, ASessionStartedAfterFailedAttemptsCountsThemFromNothing)
{
    // Two broken attempts, then a good one: without the reset the count would stand at 2 and leave
    // the new session fewer attempts at its next fault.
    server.Expect(3001).SendHeaderClaiming(3026, 3).Expect(3001).SendHeaderClaiming(3026, 3);
    server.Expect(3001).SessionStart(1, 100, 50).Expect(3011);
    Start();
    ASSERT_TRUE(RunUntil([&] { return server.Finished(); }));
    Settle();
    EXPECT_EQ(server.Connections(), 3);
    EXPECT_EQ(Table().GetReconnectCount(), 0);
    EXPECT_FALSE(Table().IsLeaving());
}

// The in-table chat lines: each decoded by the game manager's chat component and shown once
// in its chat control, and the play behind it read at once.
struct ChatLine {
    uint16_t type;
    std::vector<uint8_t> text; // the bytes after the head, as sent
    std::string shown;         // the line the chat shows, GBK
};

// In the first line the final zero is the byte given up, so nothing is lost. In the last, the
// stray 0xD6 is given up and the whole character before it stays.
const ChatLine kChatLines[] = {
    {3021, {'h', 'e', 'l', 'l', 'o', 0}, "hello"},
    // No zero: the last byte stands for it, and the half character left before it goes.
    {3009, {'a', 'b', 0xD6, 0xD0}, "ab"},
    {3819, {'x', 0xD6, 0xD0, 0xD6}, "x\xD6\xD0"},
};

TEST_F(PlayTableLoopback, ChatLinesAreTakenAndTheNextMessageIsReadAtOnce)
{
    server.Expect(3001).SessionStart(1, 100, 50).Expect(3011);
    for (const ChatLine& line : kChatLines) {
        BodyBuilder body;
        // A head of 48 bytes: 4 + 2 + 2 + 20 for the face name + 4 + 2 + 10 + 2 + 2. The length
        // near its end counts the text bytes as sent, including a closing zero if there is one.
        body.S32(9).S16(1).S16(-1).Text("Arial", 20).S32(0).S16(9).Zeros(10).S16(int(line.text.size())).S16(0);
        std::vector<uint8_t> bytes = body.Bytes();
        bytes.insert(bytes.end(), line.text.begin(), line.text.end());
        server.Send(line.type, bytes);
    }
    // The play comes right behind the chat lines, so a chat message that held up the reading would
    // keep this step from appearing.
    server.Send(612, game::Played(1, {{3, 5}}, 2, 0, 5));
    platform::ClearDiagnostics();
    const int64_t start = platform::headless::Clock().Now();
    Start();
    ASSERT_TRUE(RunUntil([&] { return Table().GetPlaySteps().size() == 1; }));
    // Below the watchdog's 45 seconds, so the play was read without a timeout having to move
    // things on.
    EXPECT_LT(platform::headless::Clock().Now() - start, 45000);
    EXPECT_EQ(server.Connections(), 1);
    EXPECT_FALSE(Table().IsReconnecting());
    EXPECT_EQ(log, (std::vector<std::string>{"wait:连接服务器，请稍候..:150000"}));
    std::vector<std::string> shown;
    for (const ChatLine& line : kChatLines) shown.push_back(line.shown);
    EXPECT_EQ(manager->GetChat().GetShownLines(), shown);
    // The control's lines are compared as well as the component's own list, so a line lost or
    // doubled between the two is noticed.
    const auto& controlLines = static_cast<platform::CChatWnd*>(manager->GetChat().GetChatWindow())->Lines();
    ASSERT_EQ(controlLines.size(), shown.size());
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(controlLines[i].text, shown[i]);
        EXPECT_EQ(platform::ReadTextField(controlLines[i].format.m_szFace), "Arial");
    }
}

TEST_F(PlayTableLoopback, TypedChatReachesTheServerAs3009BeforeTheSessionAnd3021InIt)
{
    // The session starts only after the 3009 has arrived, which guarantees that the first chat
    // line goes out before it.
    server.Expect(3001).Expect(3009).SessionStart(1, 100, 50).Expect(3011).Expect(3021);
    Start();
    ASSERT_TRUE(RunUntil([&] { return Received().size() == 1; }));
    manager->GetChat().SendChatOnStart(ChatLineFormat(), 0, "early");
    // The third packet is the 3011 that follows the session start, so the next line is sent inside
    // the session.
    ASSERT_TRUE(RunUntil([&] { return Received().size() == 3; }));
    manager->GetChat().SendChat(ChatLineFormat(), 0, "later");
    ASSERT_TRUE(RunUntil([&] { return server.Finished(); }));
    EXPECT_TRUE(server.Failures().empty());
    ASSERT_EQ(ReceivedTypes(), (std::vector<uint16_t>{3001, 3009, 3011, 3021}));
    // Skips the 48-byte head and leaves out the closing zero.
    const auto lineOf = [](const fixtures::ScriptedGameServer::Packet& packet) {
        return std::string(packet.body.begin() + 48, packet.body.end() - 1);
    };
    EXPECT_EQ(Received()[1].trailer, Trailer::PreSession);
    EXPECT_EQ(lineOf(Received()[1]), platform::gbk(u8"Me(me)说：early"));
    EXPECT_EQ(Received()[3].trailer, Trailer::Session);
    EXPECT_EQ(Received()[3].sequence, Received()[2].sequence + 1);
    EXPECT_EQ(lineOf(Received()[3]), platform::gbk(u8"Me(me)说：later"));
}

TEST_F(PlayTableLoopback, RefusedConnectsEndTheGameOnTheFourthAttempt)
{
    // Replaces the scripted server's port before Start connects, so its own count has to stay at
    // 0.
    theApp.m_connectSettings.m_nServerPort = fixtures::FreeLoopbackPort();
    Start();
    ASSERT_TRUE(RunUntil([&] { return Table().IsLeaving(); }));
    EXPECT_EQ(std::count(log.begin(), log.end(), "notice:游戏服务器连接失败:2000"), 4);
    EXPECT_EQ(log.back(), kGameOverClosing);
    EXPECT_EQ(server.Connections(), 0);
}

} // namespace
