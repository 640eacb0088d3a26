/*
 * Exercises a play table from its creation through connecting and a running session to the repair
 * of broken lines. The tests stand in for both server and window: they call OnSocketConnect,
 * OnSocketData or Deliver, move the headless clock, and compare the socket's recorded calls and
 * the dialog log with exact lists. Reading goes in two steps, a request for the 32-byte header and
 * then one for the body plus a 17-byte trailer, so the request sizes show how far the table got.
 * Review mode, persons and settings are globals, so they must be set before the call that reads
 * them.
 */
#include "tests/core/PlayTableHost.h"

#include "core/CHandStorage.h"
#include "core/CQorbPokeGameManager.h"
#include "core/ControlIds.h"
#include "common/ZARNELLib.h"
#include "platform/com/ComRegistry.h"
#include "platform/sys/Diagnostics.h"
#include "platform/sys/Path.h"
#include "protocol/CPersonInfo256.h"
#include "tests/core/TableControlState.h"
#include "tests/fixtures/TempFolder.h"

#include <cstring>

namespace {

const std::string kNetFault = "message:网络故障,重连服务器";
// The prefix takes part in the comparison, so a message logged without it fails the test even when
// its text is right.
const std::string kGameOverClosing = "closing leaving message:不能连接服务器，游戏结束";

// Cuts off the calls made while setting up, so a test compares only what its own step caused. n
// must not exceed calls.size(), or the first iterator would lie past the end.
std::vector<std::string> CallsAfter(const std::vector<std::string>& calls, size_t n)
{
    return {calls.begin() + std::ptrdiff_t(n), calls.end()};
}

// Creation ---------------------------------------------------------------------------------

TEST_F(PlayTableHost, CreatesBothComponentsAfterTheWaitNotice)
{
    ASSERT_TRUE(table.Create(&owner, &owner));
    EXPECT_NE(table.GetTable(), nullptr);
    EXPECT_NE(table.GetArithmetic(), nullptr);
    // The list is the whole log, so a successful creation must not add an error box after the
    // notice.
    EXPECT_EQ(log, (std::vector<std::string>{"wait:连接服务器，请稍候..:150000"}));
}

// The inner scope ends the table's life before the last two checks, which shows that destroying it
// also takes its window away from the owner.
TEST_F(PlayTableHost, TheCardTableControlsOwnWindowIsTheOnlyChildAndMoveMovesIt)
{
    {
        CZarnelPlayTableImp hosted;
        hosted.SetDialogs(std::make_unique<RecordingDialogs>(log, tableSeen));
        ASSERT_TRUE(hosted.Create(&owner, &owner));
        // A second creation replaces the first control and its window.
        ASSERT_TRUE(hosted.CreateTableControl(&owner));
        // The rules engine is an object without a window.
        ASSERT_EQ(owner.Children().size(), 1u);
        CWnd* pWnd = owner.GetDlgItem(IDC_TABLE);
        ASSERT_NE(pWnd, nullptr);
        // The control's dialog, with its send button inside; it clips its children.
        EXPECT_NE(pWnd->GetDlgItem(106), nullptr);
        EXPECT_EQ(pWnd->GetStyle() & (WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN), WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN);
        // The last two arguments are a width and a height: 10 + 300 gives the right edge 310, and
        // 20 + 200 the bottom edge 220. The window rectangle comes in screen coordinates, so it is
        // turned back into the owner's before comparing.
        hosted.Move(10, 20, 300, 200);
        RECT placed;
        pWnd->GetWindowRect(&placed);
        owner.ScreenToClient(&placed);
        EXPECT_EQ(placed, (RECT{10, 20, 310, 220}));
    }
    EXPECT_EQ(owner.GetDlgItem(IDC_TABLE), nullptr);
    EXPECT_TRUE(owner.Children().empty());
}

TEST_F(PlayTableHost, ShowsNoWaitNoticeInReviewMode)
{
    // Must be set before Create, since that is where the notice would appear, and is cleared again
    // for the tests that follow.
    g_bReview = 1;
    ASSERT_TRUE(table.Create(&owner, &owner));
    g_bReview = 0;
    EXPECT_TRUE(log.empty());
}

// Pins the order of creation as well as the texts: the table control comes first, so a missing
// engine leaves a table behind, while a missing table stops creation before the engine is tried.
TEST_F(PlayTableHost, CreationFailsWithTheVersionTextOfTheMissingComponent)
{
    struct Case {
        const char* name;
        std::function<void()> breakRegistry;
        std::string text;
        // True when creation got past the table control; checked below through GetTable being set.
        bool engineLookedAt;
    };
    const std::string tableLib = "TypeLib\\" + platform::FormatGuid(LIBID_VESKTABLELib);
    const std::string engineLib = "TypeLib\\" + platform::FormatGuid(LIBID_ZARNELLib);
    // Registration writes version 1.2. One row moves the table down to 1.1 and another moves the
    // engine up to 1.3, so neither an older nor a newer library may be accepted in its place.
    const Case cases[] = {
        {"table unregistered", [] { UnregisterServerLibrary(VESKTABLE_LIBRARY); }, "box:桌子组件版本不符,请重新下载游戏", false},
        {"table at 1.1",
         [&] {
             platform::DeleteClassesTree(tableLib + "\\1.2");
             platform::SetClassesValue(tableLib + "\\1.1\\0\\win32", "", VESKTABLE_LIBRARY);
         },
         "box:桌子组件版本不符,请重新下载游戏", false},
        {"engine unregistered", [] { UnregisterServerLibrary(ZARNEL_LIBRARY); }, "box:算法组件版本不符,请重新下载游戏", true},
        {"engine at 1.3",
         [&] {
             platform::DeleteClassesTree(engineLib + "\\1.2");
             platform::SetClassesValue(engineLib + "\\1.3\\0\\win32", "", ZARNEL_LIBRARY);
         },
         "box:算法组件版本不符,请重新下载游戏", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both libraries are registered again for each row, which undoes the break of the row
        // before and leaves one component at fault.
        ASSERT_EQ(RegisterServerLibrary(VESKTABLE_LIBRARY), S_OK);
        ASSERT_EQ(RegisterServerLibrary(ZARNEL_LIBRARY), S_OK);
        c.breakRegistry();
        log.clear();
        CZarnelPlayTableImp failing;
        failing.SetDialogs(std::make_unique<RecordingDialogs>(log, tableSeen));
        EXPECT_FALSE(failing.Create(&owner, &owner));
        // Only the last entry is compared, because the wait notice may stand before the box.
        EXPECT_EQ(log.back(), c.text);
        EXPECT_EQ(failing.GetTable() != nullptr, c.engineLookedAt);
        EXPECT_EQ(failing.GetArithmetic(), nullptr);
    }
}

TEST_F(PlayTableHost, FindsTheImageFolderAndTheTableControlsFolderBesideTheProgram)
{
    ASSERT_TRUE(table.Create(&owner, &owner));
    const std::string programFolder(platform::FolderOf(platform::ModulePath()));
    // Proves first that folder and file name join up to the module path again; otherwise a wrong
    // split could make the expected folders below wrong in the same way.
    ASSERT_EQ(programFolder + "/" + std::string(platform::FileNameOf(platform::ModulePath())), platform::ModulePath());
    EXPECT_EQ(table.GetImagePath(), programFolder + "\\image");
    EXPECT_EQ(TableControlState(table.GetTable()).SkinFolder(), programFolder);
}

// The program library lies in bin under the game folder, and the catalogues lie in config beside
// bin, so the table must strip two path levels whichever separator the path uses.
TEST_F(PlayTableHost, LoadsBothCataloguesFromTheGameFolderNamedWithEitherSeparator)
{
    for (const char* separator : {"\\", "/"}) {
        SCOPED_TRACE(separator);
        TempFolder game("game");
        ASSERT_TRUE(platform::MakeFolders(game.Path() + "/config"));
        ASSERT_TRUE(platform::WriteFileAtomically(game.Path() + "/config/actionconfig.ini",
                                                  "[PUBLIC]\ntypecount=1\n[TYPE0]\nitemcount=1\nitem0ID=9\n"));
        ASSERT_TRUE(platform::WriteFileAtomically(game.Path() + "/config/avatarconfig.ini",
                                                  "[PUBLIC]\nAvactCoreRect=1,2,3,4\n"));
        theApp.m_strDllFileName = game.Path() + separator + "bin" + separator + "picture11.dll";
        // A new table for each separator, so entries loaded in the first round cannot satisfy the
        // second.
        CZarnelPlayTableImp loading;
        loading.SetDialogs(std::make_unique<RecordingDialogs>(log, tableSeen));
        ASSERT_TRUE(loading.Create(&owner, &owner));
        EXPECT_NE(loading.GetActionManager().FindAction(0, 9), nullptr);
        EXPECT_EQ(loading.GetAvactManager().GetCoreRect(), (std::array<int32_t, 4>{1, 2, 3, 4}));
    }
    theApp.m_strDllFileName.clear();
}

// The oversized pile must be left out whole without disturbing the others. Seats 0, 2 and 3 hold
// 3, 4 and 2 cards, all different, so a pile shown at the wrong seat is noticed too.
TEST_F(PlayTableHost, ReviewLeavesOutASeatHoldingMoreCardsThanAPack)
{
    for (int16_t nSeat = 1; nSeat <= 3; ++nSeat) {
        auto other = std::make_unique<TablePerson>();
        other->id = uint32_t(20 + nSeat);
        other->deskno = 3;
        other->seatno = nSeat;
        other->status = 4;
        theApp.m_persons.push_back(std::move(other));
    }
    // Seat 1's count is 5 once cut to 16 bits.
    CHandStorage hand;
    hand.m_vecPlaySteps = {{1, 1, 0, std::vector<card>(3, card{0, 5})},
                           {1, 1, 1, std::vector<card>(65536 + 5, card{1, 6})},
                           {1, 1, 2, std::vector<card>(4, card{2, 7})},
                           {1, 1, 3, std::vector<card>(2, card{3, 8})}};
    TempFolder folder("review");
    theApp.m_strReviewFileName = folder.Path() + "/hand.rvw";
    ASSERT_TRUE(hand.SaveToFile(theApp.m_strReviewFileName));
    g_bReview = 1;
    ASSERT_TRUE(table.Create(&owner, &owner));
    // Cleared just before loading, so the line found at the end can only come from LoadReview.
    platform::ClearDiagnostics();
    table.LoadReview();
    g_bReview = 0;
    theApp.m_strReviewFileName.clear();
    TableControlState shown(table.GetTable());
    EXPECT_EQ(shown.MyHandCount(), 3);
    // 65536 + 5 cards would become 5 in a 16-bit count and look like a normal hand. Expecting 0
    // shows that the full count, 65541, was tested before any narrowing.
    EXPECT_EQ(shown.HandPileCount(table.GetLocFromSeatNo(1)), 0);
    EXPECT_EQ(shown.HandPileCount(table.GetLocFromSeatNo(2)), 4);
    EXPECT_EQ(shown.HandPileCount(table.GetLocFromSeatNo(3)), 2);
    EXPECT_TRUE(platform::DiagnosticsContain("review: seat 1 holds 65541 cards; not shown"));
}

// Connecting and the session ---------------------------------------------------------------

TEST_F(PlayTableHost, ConnectsThroughTheProxyOfTheSetUp)
{
    struct Case {
        int16_t sockType;
        int32_t password;
        std::string proxyCall;
    };
    // The password flag does not matter for socket type 0. Type 1 uses the authenticating call
    // either way but changes the kind from 3 to 2, and type 2 keeps kind 4 and changes the call.
    const Case cases[] = {
        {0, 0, "SetProxy 1 10.0.0.1:1080"},
        {0, 1, "SetProxy 1 10.0.0.1:1080"},
        {1, 1, "SetProxyAuth 3 10.0.0.1:1080 user/secret"},
        {1, 0, "SetProxyAuth 2 10.0.0.1:1080 /"},
        {2, 1, "SetProxyAuth 4 10.0.0.1:1080 user/secret"},
        {2, 0, "SetProxy 4 10.0.0.1:1080"},
    };
    ASSERT_TRUE(table.Create(&owner, &owner));
    table.SetSocket(&socket);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proxyCall);
        ConnectSettings& s = theApp.m_connectSettings;
        // User and password are filled in for every row, so the lone \"/\" in the fourth row shows
        // that they are withheld when the password flag is off.
        s.m_bUseProxy = 1;
        s.m_nSockType = c.sockType;
        s.m_bProxyPassword = c.password;
        s.m_strProxyIp = "10.0.0.1";
        s.m_nProxyPort = 1080;
        s.m_strProxyUser = "user";
        s.m_strProxyPassword = "secret";
        socket.calls.clear();
        table.Connect();
        // The order matters: the old line is closed first, and the proxy is set before the connect
        // that has to use it.
        EXPECT_EQ(socket.calls, (std::vector<std::string>{"Close", c.proxyCall, "Connect 127.0.0.1:4000"}));
    }
}

TEST_F(PlayTableHost, EntersTheDeskWithSequenceOneAndThePreSessionTrailer)
{
    CreateAndConnect();
    EXPECT_EQ(socket.calls, (std::vector<std::string>{"Close", "Connect 127.0.0.1:4000"}));
    table.OnSocketConnect(&owner, 1);
    EXPECT_EQ(CallsAfter(socket.calls, 2), (std::vector<std::string>{"SetTimeOut 60000", "Send 3001", "Request 32"}));

    ASSERT_EQ(socket.packets.size(), 1u);
    const auto& bytes = socket.packets[0].bytes;
    // 32 bytes of header, 16 of body and 17 of trailer make 65; the body therefore starts at 32
    // and the trailer at 48.
    ASSERT_EQ(bytes.size(), 16u + 49u);
    EXPECT_EQ(socket.packets[0].sequence, 1u);
    const std::vector<uint8_t> body(bytes.begin() + 32, bytes.begin() + 48);
    // id 7, desk 3, seat 0, watching nothing, service 1, game 2, sub-type 3.
    EXPECT_EQ(body, (std::vector<uint8_t>{0, 0, 0, 7, 0, 3, 0, 0, 0xFF, 0xFF, 0, 1, 0, 2, 0, 3}));
    PacketTrailer trailer;
    MakePreSessionTrailer(trailer, body);
    EXPECT_EQ(0, std::memcmp(bytes.data() + 48, &trailer, sizeof trailer));
}

// Follows one clock through both timers: the table's own heartbeat every 30000 ms and the watchdog
// that gives up after 45000 ms without data.
TEST_F(PlayTableHost, SessionStartSetsSequenceAndKeyAndHeartbeatsEveryThirtySeconds)
{
    StartSession();
    EXPECT_EQ(g_nSessionKey, 0x11223344u);
    EXPECT_EQ(table.GetRecvSequence(), 50u);
    ASSERT_EQ(socket.packets.size(), 2u);
    EXPECT_EQ(socket.packets[1].type, 3011);
    EXPECT_EQ(socket.packets[1].sequence, 101u);
    EXPECT_EQ(socket.packets[1].bytes.size(), 49u);
    EXPECT_EQ(socket.calls.back(), "Request 32");

    // One millisecond short of the interval nothing may be sent; the next millisecond must send
    // exactly one packet.
    Advance(29999);
    EXPECT_EQ(socket.packets.size(), 2u);
    Advance(1);
    ASSERT_EQ(socket.packets.size(), 3u);
    EXPECT_EQ(socket.packets[2].sequence, 102u);
    // The heartbeat's session trailer: the empty body, its sequence, the salt and the key.
    PacketTrailer trailer;
    uint32_t encoded = 0;
    // Copied raw, without turning the byte order, because MakeTrailer is given the sequence field
    // as it stands in the packet.
    std::memcpy(&encoded, socket.packets[2].bytes.data() + 8, 4);
    MakeTrailer(trailer, encoded, {});
    EXPECT_EQ(0, std::memcmp(socket.packets[2].bytes.data() + 32, &trailer, sizeof trailer));
    // The server's heartbeat keeps the watchdog quiet.
    Advance(10000);
    Deliver(MakeServerPacket(3011, 51, {}));
    // The clock now reaches 60000. The server's packet came at 40000, so the watchdog is not due
    // before 85000; without it the line would have been dropped at 45000. The fourth packet is the
    // second timed heartbeat.
    Advance(20000);
    EXPECT_EQ(socket.packets.size(), 4u);
    EXPECT_EQ(socket.Count("Connect"), 1);
}

TEST_F(PlayTableHost, PersonListUpdatesKnownPersonsAndAddsNewOnes)
{
    StartSession();
    CPersonInfo256 known{}, fresh{};
    StoreNet32(reinterpret_cast<uint8_t*>(&known.id), 7);
    std::strcpy(known.nickname, "Seven");
    // A known person takes the entry's desk and seat as they are.
    StoreNet16(reinterpret_cast<uint8_t*>(&known.deskno), 3);
    StoreNet32(reinterpret_cast<uint8_t*>(&fresh.id), 9);
    std::strcpy(fresh.nickname, "Nine");
    StoreNet16(reinterpret_cast<uint8_t*>(&fresh.status), 4);
    StoreNet16(reinterpret_cast<uint8_t*>(&fresh.seatno), 2);
    // Two entries of 256 bytes and 88 zero bytes make 600; with the 17-byte trailer that is the
    // 617 requested below.
    std::vector<uint8_t> body(2 * sizeof(CPersonInfo256) + 88, 0);
    std::memcpy(body.data(), &known, sizeof known);
    std::memcpy(body.data() + sizeof known, &fresh, sizeof fresh);
    const size_t before = socket.calls.size();
    Deliver(MakeServerPacket(3106, 0, body));

    ASSERT_EQ(theApp.m_persons.size(), 2u);
    EXPECT_STREQ(theApp.m_persons[0]->nickname, "Seven");
    const TablePerson& added = *theApp.m_persons[1];
    EXPECT_EQ(added.id, 9u);
    EXPECT_STREQ(added.nickname, "Nine");
    // The entry's own desk field was left at 0, so the 3 comes from the table: a new person is put
    // at the desk being played.
    EXPECT_EQ(added.deskno, 3);
    EXPECT_EQ(added.seatno, 2);
    EXPECT_EQ(CallsAfter(socket.calls, before), (std::vector<std::string>{"Request 617", "Request 32"}));
}

TEST_F(PlayTableHost, DropsAnUnknownTypeWithoutAskingForMore)
{
    StartSession();
    const size_t before = socket.calls.size();
    Deliver(MakeServerPacket(3999, 51, {1, 2, 3}));
    // 3 body bytes and 17 of trailer are still read, but no request for another 32-byte header
    // follows.
    EXPECT_EQ(CallsAfter(socket.calls, before), (std::vector<std::string>{"Request 20"}));
}

// Faults -----------------------------------------------------------------------------------

class PlayTableFaults : public PlayTableHost {
public:
    // Public wrappers, because the lambdas in kFaults are not members of the fixture. This one
    // hands over a header and never its body, for faults that must be found before the body is
    // read.
    void HeaderOnly(const ServerPacket& p) { table.OnSocketData(&owner, p.header); }
    void ConnectResult(int16_t r) { table.OnSocketConnect(&owner, r); }
    void Session() { StartSession(); }
    void Unconnected() { CreateAndConnect(); }
};

struct Fault {
    const char* name;
    bool inSession;
    // A plain function pointer is enough since the lambdas capture nothing; whatever they need
    // comes through the fixture argument.
    void (*cause)(PlayTableFaults&);
    std::vector<std::string> notices; // what the user sees
};

// Sequence 51 is the one expected after a session start at 50, so the length written at offset 4
// is the only thing wrong with the header.
ServerPacket WithLength(uint32_t length)
{
    ServerPacket p = MakeServerPacket(3026, 51, {});
    StoreNet32(p.header.data() + 4, length);
    return p;
}

// Bad headers are announced, while silence is repaired without a word, hence the empty notice
// lists. The rows copy kNetFault during start-up, so it must stay defined above them. A length of
// 16 is one byte less than the trailer alone needs.
const Fault kFaults[] = {
    {"BadSequence", true, [](PlayTableFaults& h) { h.HeaderOnly(MakeServerPacket(3026, 50, std::vector<uint8_t>(8))); },
     {kNetFault}},
    {"OversizedLength", true, [](PlayTableFaults& h) { h.HeaderOnly(WithLength(70000)); }, {kNetFault}},
    {"LengthBelowTheTrailer", true, [](PlayTableFaults& h) { h.HeaderOnly(WithLength(16)); }, {kNetFault}},
    {"TruncatedPacket", true,
     [](PlayTableFaults& h) {
         // The 8 body bytes never come. What was read is correct, so only the 45000 ms of silence
         // can end the line.
         h.HeaderOnly(MakeServerPacket(3026, 51, std::vector<uint8_t>(8)));
         platform::headless::Clock().advance(45000);
     },
     {}},
    {"SilenceForFortyFiveSeconds", true, [](PlayTableFaults&) { platform::headless::Clock().advance(45000); }, {}},
    {"SilentBeforeTheFirstByte", false,
     [](PlayTableFaults& h) {
         h.ConnectResult(1);
         platform::headless::Clock().advance(45000);
     },
     {}},
    {"FirstConnectRefused", false,
     [](PlayTableFaults& h) {
         h.ConnectResult(0);
         platform::headless::Clock().advance(45000);
     },
     {"notice:游戏服务器连接失败:2000"}},
};

class PlayTableFault : public PlayTableFaults, public ::testing::WithParamInterface<Fault> {};

// One rule for every row: whatever broke the line, it ends in exactly one more connect, one
// counted attempt and the reconnecting state.
TEST_P(PlayTableFault, ClosesAndReconnectsCountingTheAttempt)
{
    const Fault& fault = GetParam();
    if (fault.inSession)
        Session();
    else
        Unconnected();
    log.clear();
    const int connects = socket.Count("Connect");
    fault.cause(*this);
    // Some causes connect only after this delay; for those whose clock has already run 45000 ms it
    // is merely extra time, too short for another attempt.
    platform::headless::Clock().advance(CQorbPokePlayTableImp::kReconnectDelayMs);
    EXPECT_EQ(log, fault.notices);
    EXPECT_EQ(socket.Count("Connect"), connects + 1);
    EXPECT_EQ(socket.calls.back(), "Connect 127.0.0.1:4000");
    EXPECT_EQ(table.GetReconnectCount(), 1);
    EXPECT_TRUE(table.IsReconnecting());
    // Nothing is read on the dead line, and its heartbeat is gone.
    const size_t sent = socket.packets.size();
    // A full heartbeat interval, so a timer left over from the old session would have sent a
    // packet by now.
    platform::headless::Clock().advance(30000);
    EXPECT_EQ(socket.packets.size(), sent);
}

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Matrix, PlayTableFault, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

// Unlike the header faults, this one shows only after 8 + 17 = 25 bytes have been read. The
// attempt is counted at once, before the delayed connect.
TEST_F(PlayTableFaults, BadTrailerClosesFirstThenTellsAndReconnectsCountingTheAttempt)
{
    Session();
    log.clear();
    const size_t before = socket.calls.size();
    Deliver(MakeServerPacket(3026, 51, std::vector<uint8_t>(8), false));
    EXPECT_EQ(CallsAfter(socket.calls, before), (std::vector<std::string>{"Request 25", "Close"}));
    EXPECT_EQ(log, (std::vector<std::string>{kNetFault}));
    EXPECT_EQ(table.GetReconnectCount(), 1);
    platform::headless::Clock().advance(CQorbPokePlayTableImp::kReconnectDelayMs);
    // The second Close belongs to the reconnect, since Connect closes before it opens.
    EXPECT_EQ(CallsAfter(socket.calls, before),
              (std::vector<std::string>{"Request 25", "Close", "Close", "Connect 127.0.0.1:4000"}));
    // The next read is a header, asked for only once the new connect stands.
    ConnectResult(1);
    EXPECT_EQ(socket.calls.back(), "Request 32");
}

// The connects in between succeed but start no session, so the count keeps rising and the delay
// doubles; the fourth fault ends the game instead of waiting again.
TEST_F(PlayTableFaults, BrokenLinesReconnectAfterOneTwoAndFourSecondsThenEndTheGame)
{
    Session();
    log.clear();
    ServerPacket tooShort = MakeServerPacket(3026, 0, {});
    StoreNet32(tooShort.header.data() + 4, 16);
    for (const int64_t delay : {1000, 2000, 4000}) {
        SCOPED_TRACE(delay);
        const int connects = socket.Count("Connect");
        HeaderOnly(tooShort);
        // Stops one millisecond early, then adds the last one, which pins the delay exactly.
        platform::headless::Clock().advance(delay - 1);
        EXPECT_EQ(socket.Count("Connect"), connects);
        platform::headless::Clock().advance(1);
        EXPECT_EQ(socket.Count("Connect"), connects + 1);
        ConnectResult(1);
    }
    HeaderOnly(tooShort);
    EXPECT_EQ(log, (std::vector<std::string>{kNetFault, kNetFault, kNetFault, kGameOverClosing}));
    EXPECT_TRUE(table.IsLeaving());
    const int connects = socket.Count("Connect");
    // Longer than a further doubled delay of 8000 ms and than the 45000 ms watchdog, so neither
    // may still connect.
    platform::headless::Clock().advance(60000);
    EXPECT_EQ(socket.Count("Connect"), connects);
}

// Mixes two causes to show that they share one count. Only the sequence fault is announced; the
// three silences add nothing to the log until the closing message.
TEST_F(PlayTableFaults, FourthFailedAttemptEndsTheGameAfterSettingTheLeavingFlag)
{
    Session();
    log.clear();
    HeaderOnly(MakeServerPacket(3026, 50, {})); // the sequence check counts 1
    for (int n = 0; n < 3; ++n) platform::headless::Clock().advance(45000); // the watchdog 2, 3, 4
    EXPECT_EQ(log, (std::vector<std::string>{kNetFault, kGameOverClosing}));
    EXPECT_TRUE(table.IsLeaving());
    // The one connect of the set-up and those of attempts 1 to 3; the fourth attempt makes none.
    EXPECT_EQ(socket.Count("Connect"), 1 + 3);
    // Leaving: the timers still set die as they fire and connect nothing more.
    const size_t calls = socket.calls.size();
    platform::headless::Clock().advance(120000);
    EXPECT_EQ(socket.calls.size(), calls);
}

TEST_F(PlayTableFaults, RefusedConnectsEndTheGameOnTheFourthAttempt)
{
    Unconnected();
    log.clear();
    for (int n = 0; n < 4; ++n) {
        ConnectResult(0);
        platform::headless::Clock().advance(45000);
    }
    // Refusals leave notices of their own in the log, so only its end is compared.
    EXPECT_EQ(log.back(), kGameOverClosing);
    EXPECT_EQ(socket.Count("Connect"), 1 + 3);
}

TEST_F(PlayTableFaults, OnlyASessionStartResetsTheCountAndClearsReconnecting)
{
    Session();
    platform::headless::Clock().advance(45000);
    platform::headless::Clock().advance(45000);
    EXPECT_EQ(table.GetReconnectCount(), 2);
    ConnectResult(1);
    EXPECT_EQ(table.GetReconnectCount(), 2);
    EXPECT_TRUE(table.IsReconnecting());
    // A start with another receive sequence, 80 in place of 50, so the last check shows that the
    // new session's value replaced the old one.
    Deliver(MakeServerPacket(3010, 0, SessionStartBody(1, 200, 80)));
    EXPECT_EQ(table.GetReconnectCount(), 0);
    EXPECT_FALSE(table.IsReconnecting());
    EXPECT_EQ(table.GetRecvSequence(), 80u);
}

// This message ends the game at once, without using up the attempts: the log holds the closing
// text and no network notice.
TEST_F(PlayTableFaults, ConnectRefusedMessageEndsTheGame)
{
    Session();
    log.clear();
    Deliver(MakeServerPacket(3004, 0, std::vector<uint8_t>(6)));
    EXPECT_EQ(log, (std::vector<std::string>{kGameOverClosing}));
}

} // namespace
