/*
 * Checks what the exit dialog's buttons do in each state of the game: which leave packets go out,
 * whether the table counts as leaving and whether the main window is told to close. The fixture
 * writes plain pictures for the skin, registers a local player and sets the global role and review
 * flags. A table subclass sets the game's state directly, so no hand has to be played. The main
 * test walks a list of cases, queues the reply to the confirming question before the click, and
 * reads the results from the fake socket, the table and the window's close counter.
 */
#include "shell/dialogs/CGameCloseDialog.h"

#include "core/CQorbPokeGameManager.h"
#include "core/CTaveloApp.h"
#include "core/CZarnelPlayTableImp.h"
#include "platform/sys/Text.h"
#include "protocol/ByteOrder.h"
#include "protocol/MessageTypes.h"
#include "tests/core/FakeGameSocket.h"
#include "tests/shell/ShellUiFixture.h"

#include <cstdio>
#include <string>
#include <vector>

using namespace shelltest;
using platform::gbk;

namespace {

// The play table at a point of the game, as the leaving rules see it.
class TableInState : public CZarnelPlayTableImp {
public:
    // Writes the base class's members straight away, without the messages that would otherwise
    // lead there. The combination is taken as given: nothing checks that a running hand belongs to
    // a started game.
    void Set(bool bStarted, bool bRunning, bool bInPlay)
    {
        m_bGameStarted = bStarted;
        m_bHandRunning = bRunning;
        SetInPlay(bInPlay);
    }
};

// None means that no question is expected, and TimeOut that one is expected but left unanswered
// until it ends by itself.
enum class Answer { None, Agree, Refuse, TimeOut };

// The defaulted comparison lets whole vectors be compared, so number, order and values of the
// packets are checked at once.
struct Sent {
    uint16_t type = 0;
    int16_t value2 = 0;
    friend bool operator==(const Sent&, const Sent&) = default;
};

class GameCloseDialogTest : public ShellUiTest {
protected:
    void SetUp() override
    {
        ShellUiTest::SetUp();
        for (const char* name : {"force_color.png", "force_gray.png", "request_color.png", "request_gray.png"})
            WritePicture(name, 80, 24, kOkFace);
        WritePicture("cancel.png", 60, 24, kOffFace);
        // This picture's 300 x 120 is the dialog size that the centring test computes with.
        WritePicture("dlg_bk.png", 300, 120, kBackground);
        auto me = std::make_unique<TablePerson>();
        me->id = 7;
        me->deskno = 1;
        me->seatno = 2;
        me->status = 4;
        theApp.m_persons.push_back(std::move(me));
        theApp.m_pMe = theApp.m_persons.back().get();
        g_nSeatNum = 4;
        // These are globals that the cases overwrite, so TearDown sets them again to keep one
        // test's role from leaking into the next.
        g_bIsPlayer = 1;
        g_bReview = 0;
        table.SetSocket(&socket);
    }
    void TearDown() override
    {
        g_bIsPlayer = 1;
        g_bReview = 0;
        g_nSeatNum = 0;
        // Cleared before the persons are deleted, so the global never points at a freed one.
        theApp.m_pMe = nullptr;
        theApp.DeletePersons();
        ShellUiTest::TearDown();
    }
    std::vector<Sent> SentLeaves() const
    {
        std::vector<Sent> sent;
        for (const auto& packet : socket.packets) {
            // Heartbeats depend on how long the clock ran and not on the button, and a question
            // that times out lets it run for seconds.
            if (packet.type == MSG_HEARTBEAT)
                continue;
            // The force flag of 3026 and the 1 of 3031; the other leave messages carry none.
            const bool bFlag = packet.type == MSG_PLAYER_LEAVE || packet.type == MSG_LEAVE_REQUEST;
            const int16_t value2 =
                bFlag && packet.bytes.size() >= 32 + 8 ? int16_t(LoadNet16(packet.bytes.data() + 32 + 6)) : 0;
            // The value is the 16-bit field 6 bytes into the body, so at least 40 bytes are
            // needed. Shorter packets and types without the field report 0, which keeps them
            // comparable with the expected lists.
            sent.push_back({packet.type, value2});
        }
        return sent;
    }

    // Must outlive the table, which holds its address; members are destroyed in reverse order.
    FakeGameSocket socket;
    TableInState table;
};

} // namespace

TEST_F(GameCloseDialogTest, BothButtonsFollowTheLeavingRules)
{
    const std::string kTrustee = gbk(u8"将进入服务器托管状态，同意吗");
    const std::string kAngry = gbk(u8"你想招惹众怒吗？");
    const std::string kDeserter = gbk(u8"你想当逃兵吗？");
    struct Case {
        const char* what;
        bool review, player, started, running, inPlay;
        int button;
        Answer answer;
        std::string question;
        std::vector<Sent> sent;
        // `leaving` is compared with the table's own flag, `closes` with one more close of the
        // main window. They differ in review, where the window closes though the table never
        // counts as leaving.
        bool leaving, closes;
    };
    const int F = CGameCloseDialog::IDC_FORCE_EXIT, R = CGameCloseDialog::IDC_REQUEST_EXIT;
    // A plain and a forced leave share one message type and differ in the flag alone, 0 against 1.
    const Sent leave{MSG_PLAYER_LEAVE, 0}, forced{MSG_PLAYER_LEAVE, 1}, watcher{MSG_WATCHER_LEAVE, 0};
    const Sent before{MSG_LEAVE_BEFORE_START, 0}, request{MSG_LEAVE_REQUEST, 1};
    // Review comes first: with every game flag set, nothing is sent and nothing asked. A watcher
    // or a game between hands leaves at once. Force asks one of two questions: in play, agreeing
    // closes without any leave packet, and out of play with the hand running it sends the forced
    // flag. An agreed request sends its packet but keeps the player at the table until the others
    // have answered.
    const Case cases[] = {
        {"force, review", true, true, true, true, true, F, Answer::None, "", {}, false, true},
        {"request, review", true, true, true, true, true, R, Answer::None, "", {}, false, true},
        {"force, watcher", false, false, true, true, true, F, Answer::None, "", {watcher}, true, true},
        {"request, watcher", false, false, true, true, true, R, Answer::None, "", {watcher}, true, true},
        {"force, not started", false, true, false, false, false, F, Answer::None, "", {before}, true, true},
        {"request, not started", false, true, false, false, false, R, Answer::None, "", {before}, true, true},
        {"force, between hands", false, true, true, false, false, F, Answer::None, "", {leave}, true, true},
        {"request, between hands", false, true, true, false, false, R, Answer::None, "", {leave}, true, true},
        {"force in play, agree", false, true, true, true, true, F, Answer::Agree, kTrustee, {}, true, true},
        {"force in play, refuse", false, true, true, true, true, F, Answer::Refuse, kTrustee, {}, false, false},
        {"force in play, time-out", false, true, true, true, true, F, Answer::TimeOut, kTrustee, {}, false, false},
        {"force, agree", false, true, true, true, false, F, Answer::Agree, kAngry, {forced}, true, true},
        {"force, refuse", false, true, true, true, false, F, Answer::Refuse, kAngry, {}, false, false},
        {"force, time-out", false, true, true, true, false, F, Answer::TimeOut, kAngry, {}, false, false},
        {"request, agree", false, true, true, true, true, R, Answer::Agree, kDeserter, {request}, false, false},
        {"request, refuse", false, true, true, true, true, R, Answer::Refuse, kDeserter, {}, false, false},
        {"request, time-out", false, true, true, true, false, R, Answer::TimeOut, kDeserter, {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh table for each case, since the leaving flag set by one would still stand in the
        // next.
        TableInState state;
        state.SetSocket(&socket);
        socket.packets.clear();
        g_bReview = c.review;
        g_bIsPlayer = c.player;
        state.Set(c.started, c.running, c.inPlay);
        CGameCloseDialog dialog(state);
        dialog.SetImageDir(ImageDir());
        dialog.ShowModeless(&main);
        Pump();
        ASSERT_TRUE(dialog.IsWindowVisible());
        // Queued ahead of the click because the question opens and ends inside the click and pump
        // below, where the test has no turn to answer. For TimeOut nothing is queued.
        if (c.answer == Answer::Agree || c.answer == Answer::Refuse)
            platform::headless::AnswerDialog(c.question, c.answer == Answer::Agree ? IDOK : IDCANCEL);
        const int64_t before = platform::headless::Clock().Now();
        // The counter runs on over all the cases, so the difference is what counts.
        const int closesBefore = main.closes;
        platform::headless::Click(CentreOf(*dialog.GetDlgItem(c.button)));
        Pump();
        // Drops a reply that no question picked up, which would otherwise answer one in a later
        // case.
        platform::headless::ClearDialogAnswers();
        const int64_t waited = platform::headless::Clock().Now() - before;
        if (c.answer == Answer::TimeOut) {
            // On the test clock an unanswered question lasts at least 8 seconds and less than 9.
            // The other cases must stay under 8, which shows that the queued reply ended the
            // question and not its time-out.
            EXPECT_GE(waited, 8000);
            EXPECT_LT(waited, 9000);
        } else {
            EXPECT_LT(waited, 8000);
        }
        EXPECT_EQ(SentLeaves(), c.sent);
        EXPECT_EQ(state.IsLeaving(), c.leaving);
        EXPECT_EQ(main.closes - closesBefore, c.closes ? 1 : 0);
        // The exit dialog is gone after either button.
        EXPECT_FALSE(dialog.IsWindowVisible());
    }
}

TEST_F(GameCloseDialogTest, CancelAndTheCloseBoxOnlyEndTheDialog)
{
    // A running hand, so a leave button would ask its question here. Cancel and the close box must
    // come through without one.
    table.Set(true, true, false);
    CGameCloseDialog dialog(table);
    dialog.SetImageDir(ImageDir());
    // One dialog serves both rounds, so it must also be able to show again after it has ended.
    for (bool closeBox : {false, true}) {
        dialog.ShowModeless(&main);
        Pump();
        ASSERT_TRUE(dialog.IsWindowVisible());
        platform::headless::Click(closeBox ? CloseBoxPoint(dialog) : CentreOf(*dialog.GetDlgItem(IDCANCEL)));
        Pump();
        EXPECT_FALSE(dialog.IsWindowVisible()) << closeBox;
    }
    // Checks the raw list, so not even a heartbeat may have gone out.
    EXPECT_TRUE(socket.packets.empty());
    EXPECT_EQ(main.closes, 0);
    EXPECT_FALSE(table.IsLeaving());
}

TEST_F(GameCloseDialogTest, TheRequestIsOfferedTwiceAGameAndNotWhileOneIsPending)
{
    table.Set(true, true, true);
    CGameCloseDialog dialog(table);
    dialog.SetImageDir(ImageDir());
    dialog.ShowModeless(&main);
    EXPECT_TRUE(dialog.GetDlgItem(CGameCloseDialog::IDC_REQUEST_EXIT)->IsWindowEnabled());
    // The dialog is ended and shown again before each look at the button, so that its state is
    // worked out anew from the table.
    dialog.EndDialog(IDCANCEL);
    // Goes straight to the table and skips the dialog's question, as only the count and the lock
    // matter here.
    table.SendLeaveRequest();
    dialog.ShowModeless(&main);
    EXPECT_FALSE(dialog.GetDlgItem(CGameCloseDialog::IDC_REQUEST_EXIT)->IsWindowEnabled());
    dialog.EndDialog(IDCANCEL);
    // The lock runs out: a second request may go.
    table.OnTimer(&main, CQorbPokePlayTableImp::ID_TIMER_LEAVE_LOCK);
    dialog.ShowModeless(&main);
    EXPECT_TRUE(dialog.GetDlgItem(CGameCloseDialog::IDC_REQUEST_EXIT)->IsWindowEnabled());
    dialog.EndDialog(IDCANCEL);
    table.SendLeaveRequest();
    // The lock is released again, so the button that stays disabled below is held by the limit of
    // two requests and not by a pending one.
    table.OnTimer(&main, CQorbPokePlayTableImp::ID_TIMER_LEAVE_LOCK);
    dialog.ShowModeless(&main);
    EXPECT_FALSE(dialog.GetDlgItem(CGameCloseDialog::IDC_REQUEST_EXIT)->IsWindowEnabled());
}

TEST_F(GameCloseDialogTest, SitsCentredOverTheWindowsClientAreaOnTheScreen)
{
    CGameCloseDialog dialog(table);
    dialog.SetImageDir(ImageDir());
    dialog.ShowModeless(&main);
    const RECT client = ClientOnScreen(main);
    const RECT placed = ScreenRect(dialog);
    // Half of the room left over goes to each side: over a client area 800 wide the dialog starts
    // (800 - 300) / 2 = 250 pixels from its left edge.
    EXPECT_EQ(placed, (RECT{client.left + (client.Width() - 300) / 2, client.top + (client.Height() - 120) / 2,
                            client.left + (client.Width() - 300) / 2 + 300, client.top + (client.Height() - 120) / 2 + 120}));
    EXPECT_EQ(At(dialog, 5, 50), kBackground);
    // A point on a button's picture, which shows that the controls moved along with the dialog.
    EXPECT_EQ(At(dialog, 60, 88), kOkFace);
}

TEST_F(GameCloseDialogTest, DrawsTheSkinsExitDialog)
{
    CGameCloseDialog dialog(table);
    // The game's own pictures replace the fixture's plain ones, so no exact colours are known
    // here.
    dialog.SetImageDir(QORB_GAME_IMAGES);
    dialog.ShowModeless(&main);
    Pump();
    Keep(dialog, "exit-dialog");
    // The request button's face is drawn where the button lies.
    CWnd* request = dialog.GetDlgItem(CGameCloseDialog::IDC_REQUEST_EXIT);
    RECT r = ScreenRect(*request);
    // At() counts from the dialog's corner and ScreenRect from the screen's, so the rectangle has
    // to be converted first.
    dialog.ScreenToClient(&r);
    // Compares a point 10 pixels inside the button with one 6 pixels left of it. Any difference
    // will do, as long as the face starts where the control does.
    EXPECT_NE(At(dialog, r.left + 10, r.top + 12), At(dialog, r.left - 6, r.top + 12));
}
