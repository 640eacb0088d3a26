/*
 * Exercises the timed dialog in its modal and modeless forms against the headless platform, where
 * the tests control the clock and the input. A test sets the dialog up, shows it, then checks its
 * answer flags, geometry and pixels. DoModal blocks until there is an answer, so checks on an open
 * modal box run from the timers of a second window, which the same loop serves. Modeless boxes
 * return at once and are checked directly.
 */
#include "shell/dialogs/CTimerDialog.h"

#include "platform/gfx/GdiObjects.h"
#include "platform/sys/Text.h"
#include "tests/shell/ShellUiFixture.h"

using namespace shelltest;

namespace {

// A window whose timers look at the notice while its modal loop runs.
class Watcher : public CWnd {
public:
    std::function<void(UINT_PTR)> onTimer;

protected:
    // Calling an empty std::function throws, so onTimer has to be assigned before a timer can
    // fire.
    void OnTimer(UINT_PTR id) override { onTimer(id); }
};

class TimerDialogTest : public ShellUiTest {
protected:
    void Prepare(CTimerDialog& dialog, std::string_view text, bool bQuestion)
    {
        dialog.SetText(text);
        dialog.SetColors(RGB(1, 2, 3), RGB(4, 5, 6), kTextColour);
        dialog.SetImageDir(ImageDir());
        if (bQuestion)
            dialog.SetQuestion();
        else
            dialog.SetNoticeOnly();
    }
    // n full-width characters: 12 pixels each in the test font.
    static std::string Wide(int n)
    {
        std::string text;
        // In GBK this character takes two bytes, so the string holds 2n bytes. Wide(20) is 20 * 12
        // = 240 pixels wide.
        for (int i = 0; i < n; ++i)
            text += platform::gbk(u8"请");
        return text;
    }
    // Takes a child window: the screen rectangle is converted to its parent's client coordinates,
    // so the result doesn't depend on where the dialog stands.
    static RECT ClientRectOf(const CWnd& wnd)
    {
        RECT r;
        wnd.GetWindowRect(&r);
        wnd.GetParent()->ScreenToClient(&r);
        return r;
    }
};

TEST_F(TimerDialogTest, NoticeCountsTheSecondsAndTimesOutAsRefused)
{
    CTimerDialog notice(&main);
    Prepare(notice, platform::gbk(u8"不符合出牌规则"), false);
    Watcher watcher;
    ASSERT_TRUE(watcher.Create("watcher", WS_POPUP, {0, 0, 10, 10}, nullptr));
    struct Seen {
        int16_t elapsed;
        COLORREF counter;
    };
    std::vector<Seen> seen;
    watcher.onTimer = [&](UINT_PTR id) {
        // Window timers repeat until killed. Without this, the 500 ms timer would add further
        // entries and the three expected ones would no longer line up.
        watcher.KillTimer(id);
        // Inside the counter's first character, and the same place's background.
        seen.push_back({notice.GetElapsed(), At(notice, 8, 28)});
        if (id == 1)
            Keep(notice, "timer-notice-counting");
    };
    // The entries follow the firing times, not the ids: seen[0] comes from id 3, seen[1] from id 1
    // and seen[2] from id 2. The half-second offsets keep each look clear of the whole-second
    // ticks.
    watcher.SetTimer(3, 500);
    watcher.SetTimer(1, 1500);
    watcher.SetTimer(2, 2500);
    const int64_t start = platform::headless::Clock().Now();
    EXPECT_EQ(notice.DoModal(), IDCANCEL);
    EXPECT_EQ(platform::headless::Clock().Now() - start, int64_t(CTimerDialog::kDefaultTimeOutMs));
    EXPECT_FALSE(notice.m_bOk);
    // A time-out returns IDCANCEL as a refusal does, but leaves m_bCancel clear. That flag tells
    // the two apart.
    EXPECT_FALSE(notice.m_bCancel);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].elapsed, 0);
    // During the first second no counter is drawn, so its place still shows the background.
    EXPECT_EQ(seen[0].counter, kBackground);
    EXPECT_EQ(seen[1].elapsed, 1);
    EXPECT_EQ(seen[1].counter, kTextColour);
    EXPECT_EQ(seen[2].elapsed, 2);
    EXPECT_EQ(seen[2].counter, kTextColour);
}

TEST_F(TimerDialogTest, BoxAndButtonsAreSizedByTheText)
{
    struct Case {
        const char* what;
        int chars;
        bool question;
        bool modeless;
        SIZE box;
        // Client coordinates of the dialog. Two 50 pixel buttons with a 50 pixel gap make a group
        // of 150, so a box of 290 starts it at (290 - 150) / 2 = 70. In a narrow box OK stays at
        // 10 and Cancel ends 10 before the right edge; at 98 wide they overlap, 10 to 60 against
        // 38 to 88.
        RECT ok, cancel;
    };
    // W = text width + 50; the buttons are centred only in a box wider than 150.
    const Case cases[] = {
        {"notice", 7, false, true, {134, 60}, {}, {}},
        {"narrow question", 4, true, true, {98, 85}, {10, 50, 60, 70}, {38, 50, 88, 70}},
        {"question just narrower than 150", 8, true, true, {146, 85}, {10, 50, 60, 70}, {86, 50, 136, 70}},
        {"wide question", 20, true, true, {290, 85}, {70, 50, 120, 70}, {170, 50, 220, 70}},
        {"wide modal question", 20, true, false, {290, 85}, {70, 60, 120, 80}, {170, 60, 220, 80}},
    };
    for (const Case& c : cases) {
        CTimerDialog dialog(&main);
        Prepare(dialog, Wide(c.chars), c.question);
        // Shared by both paths: called directly for a modeless box, from the watcher's timer for a
        // modal one. A failed ASSERT_TRUE leaves only this lambda, not the test.
        auto check = [&] {
            const RECT box = ScreenRect(dialog);
            EXPECT_EQ(box.Width(), c.box.cx) << c.what;
            EXPECT_EQ(box.Height(), c.box.cy) << c.what;
            CWnd* ok = dialog.GetDlgItem(IDOK);
            CWnd* cancel = dialog.GetDlgItem(IDCANCEL);
            // A notice has both button windows too; they are merely hidden.
            ASSERT_TRUE(ok && cancel);
            EXPECT_EQ(bool(ok->IsWindowVisible()), c.question) << c.what;
            if (!c.question)
                return;
            EXPECT_EQ(ClientRectOf(*ok), c.ok) << c.what;
            EXPECT_EQ(ClientRectOf(*cancel), c.cancel) << c.what;
            // Default button and focus are both on Cancel, so Enter pressed without thought
            // refuses.
            EXPECT_EQ(dialog.GetDefID(), IDCANCEL) << c.what;
            EXPECT_EQ(GetFocus(), cancel) << c.what;
        };
        if (c.modeless) {
            dialog.ShowModeless(&main);
            check();
            dialog.Close();
            continue;
        }
        Watcher watcher;
        ASSERT_TRUE(watcher.Create("watcher", WS_POPUP, {0, 0, 10, 10}, nullptr));
        watcher.onTimer = [&](UINT_PTR id) {
            watcher.KillTimer(id);
            check();
            Keep(dialog, "timer-question");
            // Ends the modal loop with the command a click on OK would send; DoModal then returns
            // IDOK.
            dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED));
        };
        watcher.SetTimer(1, 100);
        EXPECT_EQ(dialog.DoModal(), IDOK) << c.what;
    }
}

TEST_F(TimerDialogTest, QuestionAnswersByItsButtonsAndEscape)
{
    struct Case {
        const char* what;
        int button; // 0: the Escape key
        intptr_t result;
        BOOL ok, cancel;
    };
    const Case cases[] = {{"agree", IDOK, IDOK, TRUE, FALSE},
                          {"refuse", IDCANCEL, IDCANCEL, FALSE, TRUE},
                          {"escape", 0, IDCANCEL, FALSE, TRUE}};
    for (const Case& c : cases) {
        CTimerDialog question(&main);
        Prepare(question, Wide(20), true);
        Watcher watcher;
        ASSERT_TRUE(watcher.Create("watcher", WS_POPUP, {0, 0, 10, 10}, nullptr));
        watcher.onTimer = [&](UINT_PTR id) {
            watcher.KillTimer(id);
            // The faces are the skin's pictures.
            const RECT ok = ClientRectOf(*question.GetDlgItem(IDOK));
            const RECT cancel = ClientRectOf(*question.GetDlgItem(IDCANCEL));
            EXPECT_EQ(At(question, ok.left + 2, ok.top + 2), kOkFace);
            EXPECT_EQ(At(question, cancel.left + 2, cancel.top + 2), kOffFace);
            // IDOK and IDCANCEL are both nonzero, which leaves 0 free to mean the key.
            if (c.button) {
                platform::headless::Click(CentreOf(*question.GetDlgItem(c.button)));
            } else {
                platform::headless::KeyDown(VK_ESCAPE);
                platform::headless::KeyUp(VK_ESCAPE);
            }
        };
        watcher.SetTimer(1, 100);
        EXPECT_EQ(question.DoModal(), c.result) << c.what;
        EXPECT_EQ(question.m_bOk, c.ok) << c.what;
        EXPECT_EQ(question.m_bCancel, c.cancel) << c.what;
    }
}

TEST_F(TimerDialogTest, ModelessBoxIsCentredOverTheWindowOrTheScreenAndStaysOnTop)
{
    // The box shown without an owner is centred on the screen, so the size must be known here.
    platform::headless::SetScreenSize(1024, 768);
    const std::string text = Wide(10); // 120 pixels: the box is 170 wide
    {
        CTimerDialog notice(&main);
        Prepare(notice, text, false);
        notice.ShowModeless(&main);
        // main: (100, 50), client 640 x 480.
        EXPECT_EQ(ScreenRect(notice), (RECT{100 + (640 - 170) / 2, 50 + (480 - 60) / 2, 100 + (640 - 170) / 2 + 170,
                                            50 + (480 - 60) / 2 + 60}));
        EXPECT_TRUE(notice.GetExStyle() & WS_EX_TOPMOST);
        EXPECT_TRUE(notice.IsWindowVisible());
        // Showing the notice leaves the activation with the main window.
        EXPECT_EQ(GetActiveWindow(), &main);
        EXPECT_EQ(At(notice, 2, 2), kBackground);
        EXPECT_EQ(At(notice, CSkinNoticeDialog::kTextOrigin.x + 3, CSkinNoticeDialog::kTextOrigin.y + 3), kTextColour);
        Keep(notice, "timer-notice-modeless");
    }
    CTimerDialog question(&main);
    Prepare(question, text, true);
    question.ShowModeless(nullptr);
    EXPECT_EQ(ScreenRect(question), (RECT{(1024 - 170) / 2, (768 - 85) / 2, (1024 - 170) / 2 + 170, (768 - 85) / 2 + 85}));
    // The box is wider than 150, so the group is centred: (170 - 150) / 2 = 10, the same left edge
    // as in a narrow box.
    EXPECT_EQ(ClientRectOf(*question.GetDlgItem(IDOK)), (RECT{10, 50, 60, 70}));
}

TEST_F(TimerDialogTest, ModelessBoxTimesOutHiddenAndKeepsItsWindow)
{
    CTimerDialog notice;
    Prepare(notice, Wide(3), false);
    notice.SetTimeout(2000);
    notice.ShowModeless(nullptr);
    // One millisecond short of the time-out, so the next step tests the exact boundary.
    Advance(1999);
    EXPECT_TRUE(notice.IsWindowVisible());
    Advance(1);
    EXPECT_FALSE(notice.IsWindowVisible());
    // The time-out hides the window without destroying it, so the same dialog can be shown again.
    EXPECT_TRUE(notice.GetSafeHwnd());
    EXPECT_FALSE(notice.m_bOk);
    // Shown again it counts from the start.
    notice.ShowModeless(nullptr);
    EXPECT_EQ(notice.GetElapsed(), 0);
}

TEST_F(TimerDialogTest, CloseOfABoxNeverShownOnlyClearsTheAnswer)
{
    CTimerDialog dialog;
    // Both flags start set, so finding them clear proves that Close reset them.
    dialog.m_bOk = TRUE;
    dialog.m_bCancel = TRUE;
    dialog.Close();
    EXPECT_FALSE(dialog.m_bOk);
    EXPECT_FALSE(dialog.m_bCancel);
    EXPECT_FALSE(dialog.GetSafeHwnd());
}

TEST_F(TimerDialogTest, ALentBrushOutlivesTheDialog)
{
    const HBITMAP lent = CreateCompatibleBitmap(nullptr, 4, 4);
    const HBITMAP other = CreateCompatibleBitmap(nullptr, 4, 4);
    {
        CTimerDialog notice;
        Prepare(notice, Wide(3), false);
        notice.AttachBrush(reinterpret_cast<uintptr_t>(lent));
        // A second attach is ignored: the first brush stays.
        notice.AttachBrush(reinterpret_cast<uintptr_t>(other));
        EXPECT_EQ(notice.GetBrush(), reinterpret_cast<uintptr_t>(lent));
        notice.ShowModeless(nullptr);
    }
    BITMAP info;
    // The dialog is gone by now. The handle still answers, and both deletions succeed, because
    // ownership stayed with the caller.
    EXPECT_TRUE(GetObject(lent, &info));
    EXPECT_TRUE(DeleteObject(lent));
    EXPECT_TRUE(DeleteObject(other));
}

TEST_F(TimerDialogTest, MissingPicturesDrawNothingAndTheBoxStillWorks)
{
    CTimerDialog question(&main);
    Prepare(question, Wide(20), true);
    // Replaces the folder given by Prepare before the box is shown.
    question.SetImageDir(ImageDir() + "/missing");
    // Arranged beforehand, since DoModal doesn't return until the box is answered.
    platform::headless::AnswerDialog(Wide(20), IDOK);
    EXPECT_EQ(question.DoModal(), IDOK);
    EXPECT_TRUE(question.m_bOk);
}

} // namespace
