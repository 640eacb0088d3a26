/*
 * Runs modal and modeless dialogs on the test clock and checks their results, the enabling of the
 * windows beneath and who is active afterwards. DoModal blocks inside its own message loop, so a
 * test must arrange everything beforehand: queued input, a scripted answer, a posted task or the
 * onFirstTick hook. NoticeDialog supplies the timers that drive that loop and ends it when nothing
 * else does. The main window is registered for each test and taken back before teardown.
 */
#include "UiFixture.h"

#include "platform/sys/Diagnostics.h"
#include "platform/sys/Text.h"
#include "platform/ui/CMessageBox.h"

using namespace platform;
using namespace uitest;
namespace headless = platform::headless;

namespace {

constexpr UINT_PTR kTimeout = 213;
constexpr UINT_PTR kCounter = 214;

// A notice that counts the seconds it is open and closes itself as refused.
class NoticeDialog : public CDialog {
public:
    explicit NoticeDialog(CWnd* parent, UINT timeout = 3000)
        : CDialog(parent, {160, 60}, "notice", {{IDOK, "OK", {10, 30, 60, 50}}, {IDCANCEL, "Cancel", {90, 30, 140, 50}}}),
          m_timeout(timeout)
    {
    }

    int elapsed = 0;
    // Starts as true, so a false result proves that a counter tick looked at the owner. Later
    // ticks overwrite it.
    bool ownerEnabledMeanwhile = true;
    // Runs inside the timer handler, after elapsed has become 1, and may open another dialog or
    // end this one. It may be empty.
    std::function<void()> onFirstTick;

protected:
    BOOL OnInitDialog() override
    {
        // With the default of 3000 the counter ticks at 1000 and 2000, and the timeout closes the
        // dialog before a third tick is counted.
        SetTimer(kTimeout, m_timeout);
        SetTimer(kCounter, 1000);
        return TRUE;
    }
    void OnTimer(UINT_PTR id) override
    {
        if (id == kCounter) {
            ownerEnabledMeanwhile = GetOwner() && GetOwner()->IsWindowEnabled();
            // The count rises before the hook is called. If the hook runs a nested loop and this
            // timer fires again there, elapsed becomes 2 and the hook is not entered twice.
            if (++elapsed == 1 && onFirstTick)
                onFirstTick();
            return;
        }
        // Both timers stop before EndDialog, because a modeless dialog keeps its window afterwards
        // and they could fire again.
        KillTimer(kTimeout);
        KillTimer(kCounter);
        EndDialog(IDCANCEL);
    }

private:
    UINT m_timeout = 0;
};

class DialogTest : public UiTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(main.Create("main", WS_OVERLAPPED | WS_VISIBLE, {0, 0, 640, 480}, nullptr));
        AfxSetMainWnd(&main);
        Pump();
        // Drops the messages of creation and activation, so the log holds just what the test
        // causes.
        log.clear();
    }
    void TearDown() override
    {
        // The registration must not outlive main, which is destroyed with the fixture.
        AfxSetMainWnd(nullptr);
        UiTest::TearDown();
    }

    Probe main{"main", log};
};

TEST_F(DialogTest, ModalNoticeRunsItsTimersAndClosesByItsTimeout)
{
    NoticeDialog notice(&main);
    const int64_t start = Clock().Now();
    bool posted = false;
    // The task is posted from within the dialog, so it can run only if the modal loop also serves
    // the main loop's tasks.
    notice.onFirstTick = [&] { MessageLoop::Main().PostTask([&] { posted = true; }); };
    EXPECT_EQ(notice.DoModal(), IDCANCEL);
    EXPECT_EQ(notice.elapsed, 2);
    EXPECT_TRUE(posted);
    EXPECT_EQ(Clock().Now() - start, 3000);
    EXPECT_FALSE(notice.ownerEnabledMeanwhile);
    EXPECT_TRUE(main.IsWindowEnabled());
    EXPECT_EQ(GetActiveWindow(), &main);
    EXPECT_FALSE(notice.IsCreated());
}

TEST_F(DialogTest, ModalDialogIsCentredOverItsOwner)
{
    RECT seen{};
    NoticeDialog notice(&main, 10);
    notice.onFirstTick = nullptr;
    // Posted ahead of DoModal, the task runs once the window exists; after DoModal returns there
    // is no window left to measure.
    MessageLoop::Main().PostTask([&] { notice.GetWindowRect(&seen); });
    notice.DoModal();
    // A dialog of 160 by 60 in 640 by 480 leaves (640 - 160) / 2 = 240 on the left and (480 - 60)
    // / 2 = 210 above.
    EXPECT_EQ(seen, (RECT{240, 210, 400, 270}));
}

TEST_F(DialogTest, ScriptedAnswerPressesTheButton)
{
    const std::string question = gbk(u8"张三要退出,你同意吗?");
    // The script is matched by a part of the dialog's text and must be set before DoModal blocks.
    headless::AnswerDialog(gbk(u8"要退出"), IDOK);
    CDialog dialog(&main, {200, 80}, question, {{IDOK, "OK", {10, 50, 60, 70}}, {IDCANCEL, "Cancel", {100, 50, 150, 70}}});
    EXPECT_EQ(dialog.DoModal(), IDOK);

    headless::AnswerDialog("bad seat", IDNO);
    EXPECT_EQ(MessageBox(&main, "FromLocToSeatNo: bad seat 7", "Zarnel", MB_YESNO), IDNO);
}

TEST_F(DialogTest, UnscriptedMessageBoxIsReportedAndAnswersItsFirstButton)
{
    ClearDiagnostics();
    EXPECT_EQ(AfxMessageBox("FromCharsToCards: bad byte 0xFB", MB_OKCANCEL), IDOK);
    EXPECT_TRUE(DiagnosticsContain("MessageBox: FromCharsToCards: bad byte 0xFB"));
}

TEST_F(DialogTest, NestedModalLoopsReturnInOrder)
{
    NoticeDialog inner(nullptr, 1500);
    NoticeDialog outer(&main, 60000);
    intptr_t innerResult = 0;
    bool outerEnabledDuringInner = true;
    bool mainEnabledDuringInner = true;
    // inner has no parent of its own, yet both windows beneath it must be disabled while it runs.
    inner.onFirstTick = [&] {
        outerEnabledDuringInner = outer.IsWindowEnabled();
        mainEnabledDuringInner = main.IsWindowEnabled();
    };
    outer.onFirstTick = [&] {
        // The inner loop runs inside outer's timer handler, so inner has to return before outer
        // can be ended.
        innerResult = inner.DoModal();
        outer.EndDialog(IDOK);
    };
    EXPECT_EQ(outer.DoModal(), IDOK);
    EXPECT_EQ(innerResult, IDCANCEL);
    EXPECT_EQ(inner.GetOwner(), nullptr) << "gone with its window";
    EXPECT_FALSE(outerEnabledDuringInner);
    EXPECT_FALSE(mainEnabledDuringInner);
    EXPECT_TRUE(main.IsWindowEnabled());
}

TEST_F(DialogTest, EnterPressesTheDefaultButtonAndEscCancels)
{
    struct Case { UINT key; int defId; int expected; };
    for (Case k : {Case{VK_ESCAPE, IDOK, IDCANCEL}, Case{VK_RETURN, IDOK, IDOK}, Case{VK_RETURN, IDCANCEL, IDCANCEL}}) {
        NoticeDialog dialog(&main, 60000);
        dialog.SetDefID(k.defId);
        // The key waits in the queue until the dialog's loop starts; elapsed stays 0 because it
        // closes the dialog before the first tick.
        headless::KeyDown(k.key);
        EXPECT_EQ(dialog.DoModal(), k.expected) << k.key << " " << k.defId;
        EXPECT_EQ(dialog.elapsed, 0);
    }
}

TEST_F(DialogTest, OwnerTakesNoClicksWhileTheDialogRuns)
{
    NoticeDialog notice(&main, 2000);
    headless::Click({20, 20});
    // The dialog stands at 240, 210 and its button begins 10 and 30 further in, so this hits the
    // button's first pixel.
    headless::Click({250, 240}); // the dialog's OK button: it answers at once
    EXPECT_EQ(notice.DoModal(), IDOK);
    EXPECT_EQ(log, (Log{}));
}

TEST_F(DialogTest, QuitInsideAModalDialogEndsItAndTheOuterLoop)
{
    NoticeDialog notice(&main, 60000);
    notice.onFirstTick = [] { PostQuitMessage(5); };
    // DoModal has to run inside Run, hence the task. The quit ends the inner loop first and must
    // then still reach the outer one with its code 5.
    MessageLoop::Main().PostTask([&] { EXPECT_EQ(notice.DoModal(), IDCANCEL); });
    EXPECT_EQ(MessageLoop::Main().Run(), 5);
    EXPECT_FALSE(notice.IsCreated());
}

TEST_F(DialogTest, ModelessDialogIsHiddenByEndDialogAndKeepsItsWindow)
{
    // The answer is scripted first but presses OK during Pump, when the dialog is shown.
    headless::AnswerDialog("notice", IDOK);
    NoticeDialog notice(&main, 60000);
    ASSERT_TRUE(notice.Create(&main));
    EXPECT_FALSE(notice.IsWindowVisible());
    notice.ShowWindow(SW_SHOW);
    EXPECT_EQ(GetActiveWindow(), &notice);
    Pump();
    EXPECT_FALSE(notice.IsWindowVisible());
    EXPECT_TRUE(notice.IsCreated());
    EXPECT_EQ(GetActiveWindow(), &main);
    notice.DestroyWindow();
}

} // namespace
