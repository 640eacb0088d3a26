/*
 * Checks how the table window turns an event of one of its controls into calls on its target, with
 * a recorder in the target's place and no window opened on the screen. Each routing test sends a
 * control id, an event id and arguments through the fixture's Route, which empties the recorder's
 * log, passes one event to RouteEvent and hands the log back. Expectations are therefore whole
 * call lists, in order. The recorder's two flags and the app's review flag choose between
 * branches, while dropped events are told apart by the diagnostics they leave.
 */
#include "shell/frame/CTableWnd.h"

#include "common/_IArithmeticEvents.h"
#include "common/_ITableEvents.h"
#include "core/CTaveloApp.h"
#include "core/ControlIds.h"
#include "platform/com/VARIANT.h"
#include "platform/controls/IGameSocket.h"
#include "platform/sys/Diagnostics.h"
#include "platform/sys/Text.h"
#include "tests/shell/TableFrameFixture.h"

#include <cstring>
#include <string>
#include <vector>

using namespace shelltest;

namespace {

// The routing target that writes down each call with its arguments.
class RecordingTarget final : public ITableWndTarget {
public:
    // One line per call in the order made, so a test also fixes the sequence, as in "OnPersonMenu
    // west" before "SetSelectedPerson west".
    std::vector<std::string> calls;
    // This and the next flag are the answers to the window's two questions. Both start false, so a
    // chat line takes the path from before the game's start unless a test sets them.
    bool bChatForbidden = false;
    bool bGameStarted = false;

    void OnSocketData(CWnd* pOwner, std::span<const uint8_t> data) override
    {
        // Reads data[0], so an event that gets this far must carry at least one byte. The bytes 7,
        // 8, 9 from the window itself give "OnSocketData window 3 7".
        Add("OnSocketData " + Owner(pOwner) + " " + std::to_string(data.size()) + " " + std::to_string(data[0]));
    }
    void OnSocketConnect(CWnd* pOwner, int16_t nResult) override
    {
        Add("OnSocketConnect " + Owner(pOwner) + " " + std::to_string(nResult));
    }
    void CheckAndSendCards(int16_t nCount, const card* pCards) override
    {
        // Logs the count and the first card's value only, so pCards must point to at least one
        // card; {0, 12} with count 1 gives "1 12".
        Add("CheckAndSendCards " + std::to_string(nCount) + " " + std::to_string(pCards[0].m_nValue));
    }
    void OnTimeOut(int16_t nLoc) override { Add("OnTimeOut " + std::to_string(nLoc)); }
    void RequestDeal() override { Add("RequestDeal"); }
    void SendPass() override { Add("SendPass"); }
    void ShowNextTrick() override { Add("ShowNextTrick"); }
    void SaveReview() override { Add("SaveReview"); }
    void ReviewStepBack() override { Add("ReviewStepBack"); }
    void ReviewStepForward() override { Add("ReviewStepForward"); }
    void OnPause(int16_t a, int16_t b) override { Add("OnPause " + std::to_string(a) + " " + std::to_string(b)); }
    void StartAutoReview() override { Add("StartAutoReview"); }
    void PlayFlash(int16_t nSend, int16_t nRecv, CActionItem* pItem) override
    {
        // The item is logged only as present or null, since its address would differ from run to
        // run.
        Add("PlayFlash " + std::to_string(nSend) + " " + std::to_string(nRecv) + (pItem ? " item" : " null"));
    }
    void OnStartNewHand(int16_t nLoc) override { Add("OnStartNewHand " + std::to_string(nLoc)); }
    void OnExitOneHand() override { Add("OnExitOneHand"); }
    void OnStartNewTrick(int16_t nLoc) override { Add("OnStartNewTrick " + std::to_string(nLoc)); }
    void LightSend(int16_t nFlag) override { Add("LightSend " + std::to_string(nFlag)); }
    void LightGuoPai(int16_t nFlag) override { Add("LightGuoPai " + std::to_string(nFlag)); }
    void PlaySound(const char* name) override { Add(std::string("PlaySound ") + name); }
    void OnPersonMenu(TablePerson* pPerson) override { Add("OnPersonMenu " + Person(pPerson)); }
    void SetSelectedPerson(const TablePerson* pPerson) override { Add("SetSelectedPerson " + Person(pPerson)); }
    void ShowActionPicker(CWnd* pOwner) override { Add("ShowActionPicker " + Owner(pOwner)); }
    void SetChatTarget(std::string_view nickname) override { Add("SetChatTarget " + std::string(nickname)); }
    void OnChatEvent2() override { Add("OnChatEvent2"); }
    void OnChatEvent3() override { Add("OnChatEvent3"); }
    void SendPhrase(const ChatLineFormat& f, int32_t s, std::string_view key) override
    {
        Add("SendPhrase " + std::to_string(f.m_nColor) + " " + std::to_string(s) + " " + std::string(key));
    }
    void ExportChatLog() override { Add("ExportChatLog"); }
    // The two questions answer without being logged, so expected lists hold actions only and don't
    // depend on how often the window asks.
    bool IsChatForbidden() override { return bChatForbidden; }
    bool IsGameStarted() override { return bGameStarted; }
    void StartHeartbeat() override { Add("StartHeartbeat"); }
    void SendChat(const ChatLineFormat& f, int32_t s, std::string_view text) override
    {
        Add("SendChat " + std::to_string(f.m_nColor) + " " + std::to_string(s) + " " + std::string(text));
    }
    void SendChatOnStart(const ChatLineFormat& f, int32_t s, std::string_view text) override
    {
        Add("SendChatOnStart " + std::to_string(f.m_nColor) + " " + std::to_string(s) + " " + std::string(text));
    }
    void ShowTimedNotice(std::string_view text, uint32_t nMs) override
    {
        // The notice arrives in GBK and is logged in UTF-8, so that it can be compared with a u8
        // literal.
        Add("ShowTimedNotice " + platform::Utf8FromGbk(text) + " " + std::to_string(nMs));
    }

    // Filled in by SetUp, because the window is built after this target and needs its address
    // first.
    CWnd* pWindow = nullptr;

private:
    void Add(std::string line) { calls.push_back(std::move(line)); }
    // Compares addresses, so "window" in a log proves that the window passed itself as the owner.
    std::string Owner(CWnd* pOwner) const { return pOwner == pWindow ? "window" : "other"; }
    static std::string Person(const TablePerson* pPerson)
    {
        // Null is a valid argument here: the select-action event clears the selection and logs
        // "SetSelectedPerson null".
        return pPerson ? platform::ReadTextField(pPerson->username) : "null";
    }
};

// The three helpers fix the VARIANT's kind at the call. The kind counts: a connect result of
// Short(1) is routed, while Long(1) is dropped as a bad argument.
VARIANT Short(int16_t v)
{
    return VariantOf(v);
}
VARIANT Long(int32_t v)
{
    return VariantOf(v);
}
VARIANT Pointer(const void* p)
{
    return VariantOf(p);
}

// The arguments in the event's order (DISPPARAMS holds them last first).
struct Args {
    // Reverses the list, so the chat arguments format, 5, text are stored as text, 5, format and
    // rgvarg[0] is the last one.
    explicit Args(std::vector<VARIANT> inOrder) : values(inOrder.rbegin(), inOrder.rend())
    {
        // Points into this object's own vector, so the Args must outlive the call that reads
        // params, and values must not be resized afterwards.
        params.rgvarg = values.data();
        params.cArgs = static_cast<UINT>(values.size());
    }
    std::vector<VARIANT> values;
    DISPPARAMS params;
};

class TableWndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        target.pWindow = &wnd;
        // The username and nickname differ so that a log shows which one was used: selecting logs
        // "west", the chat target "Westy".
        std::strcpy(person.username, "west");
        std::strcpy(person.nickname, "Westy");
        format.m_nColor = 4;
        // A global that outlives the fixture, so it is reset here to keep one test's board state
        // out of the next.
        g_bBoardDialogShown = 0;
    }
    // Runs one event on its own and returns a copy of its calls. The local Args keeps the argument
    // storage alive until RouteEvent is back.
    std::vector<std::string> Route(UINT nControl, DISPID id, std::vector<VARIANT> args)
    {
        target.calls.clear();
        Args a(std::move(args));
        wnd.RouteEvent(nControl, id, a.params);
        return target.calls;
    }

    // The app and the target stand before the window because its constructor takes both; they are
    // also destroyed after it.
    CTaveloApp app;
    RecordingTarget target;
    CTableWnd wnd{app, &target};
    TablePerson person;
    ChatLineFormat format;
};

} // namespace

// Four of the widths fit 280/1024 of the screen, rounded down: 800 gives 218.75, so 218, and 1600
// gives 437.5, so 437. At 1280 that ratio would give 350, but 300 is expected.
TEST(TableWndWidth, RightPaneFollowsTheScreenWidth)
{
    for (auto [screen, width] : {std::pair{1280, 300}, {1024, 280}, {800, 218}, {1600, 437}, {640, 175}})
        EXPECT_EQ(CTableWnd::RightPaneWidthFor(screen), width) << screen;
}

TEST_F(TableWndTest, EveryRoutedEventGivesItsOneCall)
{
    const uint8_t bytes[] = {7, 8, 9};
    const card cards[] = {{0, 12}};
    const char line[] = "hi";
    CActionItem item{};
    using V = std::vector<VARIANT>;
    using L = std::vector<std::string>;
    struct Case {
        UINT control;
        DISPID id;
        V args;
        // An empty list means that the target gets no call; it doesn't tell an event handled
        // without a call from one with no entry.
        L calls;
    };
    // Some expected numbers are not in the event: auto-send carries no seat yet gives "OnTimeOut
    // 0", and chat event 7 gives "PlayFlash 5 -1 item" with its 9 nowhere in the log. Chat event 1
    // ends in SendChatOnStart because both flags of the target are still false.
    const Case cases[] = {
        {IDC_SOCKET, DISPID_DataArrived, V{Pointer(bytes), Long(3)}, L{"OnSocketData window 3 7"}},
        {IDC_SOCKET, DISPID_ConnectResult, V{Short(1)}, L{"OnSocketConnect window 1"}},
        {IDC_PERSONLIST, 1, V{Pointer(&person)}, L{"OnPersonMenu west", "SetSelectedPerson west"}},
        {IDC_PERSONLIST, 2, V{Pointer(&person)}, L{"SetSelectedPerson west"}},
        {IDC_PERSONLIST, 3, V{Pointer(&person)}, L{"SetSelectedPerson west"}},
        {IDC_PERSONLIST, 4, V{Pointer(&person)}, L{"SetChatTarget Westy", "SetSelectedPerson west"}},
        {IDC_CHAT, 1, V{Pointer(&format), Long(5), Pointer(line)}, L{"SendChatOnStart 4 5 hi"}},
        {IDC_CHAT, 2, V{}, L{"OnChatEvent2"}},
        {IDC_CHAT, 3, V{}, L{"OnChatEvent3"}},
        {IDC_CHAT, 4, V{Pointer(&format), Long(2), Pointer("hello")}, L{"SendPhrase 4 2 hello"}},
        {IDC_CHAT, 5, V{}, L{"ExportChatLog"}},
        {IDC_CHAT, 7, V{Pointer(&item), Long(9)}, L{"PlayFlash 5 -1 item"}},
        {IDC_TABLE, DISPID_TABLE_SENDCARD, V{Short(1), Pointer(cards)}, L{}},
        {IDC_TABLE, DISPID_TABLE_REQUESTSEND, V{Short(1), Pointer(cards)}, L{"CheckAndSendCards 1 12"}},
        {IDC_TABLE, DISPID_TABLE_TIMEOUT, V{Short(2)}, L{"OnTimeOut 2"}},
        {IDC_TABLE, DISPID_TABLE_REQUESTDEAL, V{}, L{"RequestDeal"}},
        {IDC_TABLE, DISPID_TABLE_DCLICK, V{Short(3), Short(4)}, L{}},
        {IDC_TABLE, DISPID_TABLE_AUTOSEND, V{}, L{"OnTimeOut 0"}},
        {IDC_TABLE, DISPID_TABLE_GUOPAI, V{}, L{"SendPass"}},
        {IDC_TABLE, DISPID_TABLE_PRETRICK, V{}, L{}},
        {IDC_TABLE, DISPID_TABLE_NEXTTRICK, V{}, L{"ShowNextTrick"}},
        {IDC_TABLE, DISPID_TABLE_SAVE, V{}, L{"SaveReview"}},
        // Outside review mode the review steps do nothing.
        {IDC_TABLE, DISPID_TABLE_PRENO, V{}, L{}},
        {IDC_TABLE, DISPID_TABLE_NEXTNO, V{}, L{}},
        {IDC_TABLE, DISPID_TABLE_PAUSE, V{}, L{"OnPause 0 0"}},
        {IDC_TABLE, DISPID_TABLE_AUTOREVIEW, V{}, L{}},
        {IDC_TABLE, DISPID_TABLE_SELECTACTION, V{}, L{"SetSelectedPerson null", "ShowActionPicker window"}},
        {IDC_ARITHMETIC, _IArithmeticEvents::DISPID_StartNewHand, V{Short(3)}, L{"OnStartNewHand 3"}},
        {IDC_ARITHMETIC, _IArithmeticEvents::DISPID_ExitOneHand, V{}, L{"OnExitOneHand"}},
        {IDC_ARITHMETIC, _IArithmeticEvents::DISPID_StartNewTrick, V{Short(1)}, L{"OnStartNewTrick 1"}},
        {IDC_ARITHMETIC, _IArithmeticEvents::DISPID_ExitOneTrick,
         V{Short(1), Long(2), Short(3), Long(4), Short(5)}, L{}},
        {IDC_ARITHMETIC, _IArithmeticEvents::DISPID_SendCard, V{}, L{}},
        {IDC_ARITHMETIC, _IArithmeticEvents::DISPID_StartDeal, V{Short(1), Short(2)}, L{}},
        {IDC_ARITHMETIC, _IArithmeticEvents::DISPID_ExitDeal, V{}, L{}},
        {IDC_ARITHMETIC, _IArithmeticEvents::DISPID_OnReceiveCards, V{Short(1), Short(2)}, L{}},
        {IDC_ARITHMETIC, _IArithmeticEvents::DISPID_AfterOneHand, V{}, L{}},
        {IDC_ARITHMETIC, _IArithmeticEvents::DISPID_LightSend, V{Short(1)}, L{"LightSend 1"}},
        {IDC_ARITHMETIC, _IArithmeticEvents::DISPID_LightGuo, V{Short(0)}, L{"LightGuoPai 0"}},
        {IDC_ARITHMETIC, _IArithmeticEvents::DISPID_AutoKouPai, V{}, L{}},
        {IDC_ARITHMETIC, _IArithmeticEvents::DISPID_AutoGuoPai, V{}, L{"SendPass"}},
        {IDC_ARITHMETIC, _IArithmeticEvents::DISPID_Bomb, V{}, L{"PlaySound IDW_BOMB"}},
    };
    // Guards against a row lost in an edit; a new row needs this number raised too.
    ASSERT_EQ(std::size(cases), 41u);
    for (const Case& c : cases) {
        // All rows fail at the same line, so the trace names the control and event that did.
        SCOPED_TRACE("control " + std::to_string(c.control) + " event " + std::to_string(c.id));
        EXPECT_EQ(Route(c.control, c.id, c.args), c.calls);
    }
    // The board control has no entry; neither has an unknown event.
    EXPECT_EQ(Route(IDC_SHOWBOARD, 1, {}), L{});
    EXPECT_EQ(Route(IDC_TABLE, 99, {}), L{});
}

TEST_F(TableWndTest, ReviewStepsRunOnlyInReviewMode)
{
    // Set after the fixture has built the window, so the steps run only if the window looks at the
    // app's flag when the event comes and keeps no earlier copy.
    app.m_bReview = 1;
    EXPECT_EQ(Route(IDC_TABLE, DISPID_TABLE_PRENO, {}), std::vector<std::string>{"ReviewStepBack"});
    EXPECT_EQ(Route(IDC_TABLE, DISPID_TABLE_NEXTNO, {}), std::vector<std::string>{"ReviewStepForward"});
    EXPECT_EQ(Route(IDC_TABLE, DISPID_TABLE_AUTOREVIEW, {}), std::vector<std::string>{"StartAutoReview"});
}

TEST_F(TableWndTest, EventsWithBadArgumentsAreDropped)
{
    const card cards[] = {{0, 12}};
    struct Case {
        const char* name;
        UINT control;
        DISPID id;
        std::vector<VARIANT> args;
    };
    // The rows cover missing arguments, a wrong kind, null pointers and negative counts. Where
    // another argument is good, as the cards' address beside a length of -1, the bad one alone
    // must stop the event.
    const Case cases[] = {
        {"data without its length", IDC_SOCKET, DISPID_DataArrived, {Pointer(cards)}},
        {"negative data length", IDC_SOCKET, DISPID_DataArrived, {Pointer(cards), Long(-1)}},
        {"data length without data", IDC_SOCKET, DISPID_DataArrived, {Pointer(nullptr), Long(4)}},
        {"connect result of the wrong kind", IDC_SOCKET, DISPID_ConnectResult, {Long(1)}},
        {"cards without an address", IDC_TABLE, DISPID_TABLE_REQUESTSEND, {Short(2), Pointer(nullptr)}},
        {"negative card count", IDC_TABLE, DISPID_TABLE_REQUESTSEND, {Short(-1), Pointer(cards)}},
        {"time-out without a seat", IDC_TABLE, DISPID_TABLE_TIMEOUT, {}},
        {"chat target without a person", IDC_PERSONLIST, 4, {Pointer(nullptr)}},
        {"chat line without its format", IDC_CHAT, 1, {Pointer(nullptr), Long(0), Pointer("hi")}},
        {"chat line with the format as a number", IDC_CHAT, 1, {Long(4), Long(0), Pointer("hi")}},
        {"chat line without its text", IDC_CHAT, 1, {Pointer(&format), Long(0), Pointer(nullptr)}},
        {"phrase without its key", IDC_CHAT, 4, {Pointer(&format), Long(0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Diagnostics pile up across rows, so without this an earlier row's "bad arguments" would
        // satisfy a later one.
        platform::ClearDiagnostics();
        EXPECT_TRUE(Route(c.control, c.id, c.args).empty());
        // The empty log alone is not enough, since an event that is simply ignored makes no calls
        // either; the message shows that the arguments were refused.
        EXPECT_TRUE(platform::DiagnosticsContain("bad arguments"));
    }
}

TEST_F(TableWndTest, ChatLinesBeforeAfterTheStartAndWhenBarred)
{
    const char line[] = "hi";
    struct Case {
        const char* name;
        bool bForbidden;
        bool bStarted;
        std::vector<std::string> calls;
    };
    // The barred row also has the game started, which shows that the bar wins: no heartbeat and no
    // chat, just the fail sound and a notice of 4000 ms. After the start the heartbeat comes
    // before the line is sent.
    const Case cases[] = {
        {"before the start", false, false, {"SendChatOnStart 4 5 hi"}},
        {"after the start", false, true, {"StartHeartbeat", "SendChat 4 5 hi"}},
        {"barred", true, true,
         {"PlaySound IDW_FAIL",
          "ShowTimedNotice " + std::string(reinterpret_cast<const char*>(u8"对不起，这段时间你被剥夺聊天的权利")) +
              " 4000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one target, so both flags are set each time and none carries over from
        // the row before.
        target.bChatForbidden = c.bForbidden;
        target.bGameStarted = c.bStarted;
        EXPECT_EQ(Route(IDC_CHAT, 1, {Pointer(&format), Long(5), Pointer(line)}), c.calls);
    }
}

TEST_F(TableWndTest, PreTrickWithoutTheBoardDialogOnlySaysSo)
{
    // The message checked below must come from this event, so anything logged earlier is dropped
    // first.
    platform::ClearDiagnostics();
    EXPECT_EQ(Route(IDC_TABLE, DISPID_TABLE_PRETRICK, {}), std::vector<std::string>{});
    // With no dialog to show, the flag must stay at the 0 from SetUp; a toggle made before looking
    // for the dialog would leave it at 1.
    EXPECT_EQ(g_bBoardDialogShown, 0);
    EXPECT_TRUE(platform::DiagnosticsContain("no board dialog"));
}
