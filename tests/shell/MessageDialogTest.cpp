/*
 * Exercises a skinned message box with one OK button, both directly and through the play table's
 * dialog helper. The box can be shown modeless or run modally, and in each form a flag decides
 * whether OK also closes the main window. The fixture's main window only counts its closes, so a
 * test can go on after one and compare the count. Blocking calls need their answer queued before
 * they start, while modeless ones are clicked and then pumped.
 */
#include "shell/dialogs/CMessageDialog.h"

#include "platform/sys/Text.h"
#include "core/CZarnelPlayTableImp.h"
#include "shell/dialogs/CSkinPlayTableDialogs.h"
#include "tests/shell/ShellUiFixture.h"

using namespace shelltest;

namespace {

class MessageDialogTest : public ShellUiTest {
protected:
    void SetUp() override
    {
        ShellUiTest::SetUp();
        // The placement test computes its rectangles from this screen size.
        platform::headless::SetScreenSize(1024, 768);
    }
    void Prepare(CMessageDialog& dialog, std::string_view text)
    {
        dialog.SetText(text);
        dialog.SetColors(0, 0, kTextColour);
        dialog.SetImageDir(ImageDir());
    }
    // Makes a GBK text of n double-byte characters, 2 * n bytes. The placement test counts 12
    // pixels of width for each.
    static std::string Wide(int n)
    {
        std::string text;
        for (int i = 0; i < n; ++i)
            text += platform::gbk(u8"戏");
        return text;
    }
};

TEST_F(MessageDialogTest, OkClosesTheMainWindowOnlyWhenShownSo)
{
    for (BOOL bCloseMain : {TRUE, FALSE}) {
        main.closes = 0;
        CMessageDialog message;
        Prepare(message, platform::gbk(u8"由于网络故障,游戏结束"));
        message.Show(&main, bCloseMain);
        Pump();
        EXPECT_TRUE(message.IsWindowVisible());
        EXPECT_EQ(GetActiveWindow(), &message);
        EXPECT_EQ(At(message, 3, 3), kBackground);
        EXPECT_EQ(At(message, CSkinNoticeDialog::kTextOrigin.x + 3, CSkinNoticeDialog::kTextOrigin.y + 3), kTextColour);
        if (bCloseMain)
            Keep(message, "message-dialog");
        platform::headless::Click(CentreOf(*message.GetDlgItem(IDOK)));
        Pump();
        EXPECT_FALSE(message.IsWindowVisible()) << bCloseMain;
        // OK hides the box without destroying its window, so the object can be shown again.
        EXPECT_TRUE(message.GetSafeHwnd()) << bCloseMain;
        EXPECT_EQ(main.closes, bCloseMain ? 1 : 0);
        // The flag reads TRUE after OK in both passes, so a FALSE lasts for one showing only.
        EXPECT_TRUE(message.GetCloseMainOnOk());
    }
}

TEST_F(MessageDialogTest, EveryShowPlacesTheBoxBelowTheScreensMiddle)
{
    CMessageDialog message;
    for (int chars : {10, 30}) {
        // The second text goes into the box while it is still open, so Show has to measure and
        // place it afresh.
        Prepare(message, Wide(chars));
        message.Show(nullptr, FALSE);
        const int w = chars * 12 + 50;
        // Centred across; down, it sits one box height (85) below the centred position. For 10
        // characters w is 170, which gives left 427, top 341 + 85 = 426, right 597 and bottom 511.
        EXPECT_EQ(ScreenRect(message), (RECT{(1024 - w) / 2, (768 - 85) / 2 + 85, (1024 - w) / 2 + w, (768 - 85) / 2 + 170}))
            << chars;
        RECT ok;
        message.GetDlgItem(IDOK)->GetWindowRect(&ok);
        message.ScreenToClient(&ok);
        // The button stays centred as the box grows: it starts at x = 60 for a width of 170 and at
        // 180 for a width of 410.
        EXPECT_EQ(ok, (RECT{(w - 50) / 2, 53, (w - 50) / 2 + 50, 73})) << chars;
        EXPECT_EQ(message.GetDefID(), IDOK);
        EXPECT_EQ(GetFocus(), message.GetDlgItem(IDOK));
        EXPECT_EQ(At(message, (w - 50) / 2 + 5, 60), kOkFace);
    }
}

TEST_F(MessageDialogTest, ModalFormWaitsForOkAndClosesTheMainWindowOnlyWhenAsked)
{
    for (BOOL bCloseMain : {FALSE, TRUE}) {
        main.closes = 0;
        CMessageDialog message;
        Prepare(message, Wide(5));
        // Queued first, because DoModal does not return until the box is answered. The answer is
        // matched by the box's text.
        platform::headless::AnswerDialog(Wide(5), IDOK);
        // No window is passed here. The close reaches the window that the fixture set with
        // AfxSetMainWnd.
        EXPECT_EQ(message.DoModal(bCloseMain), IDOK);
        Pump();
        EXPECT_EQ(main.closes, bCloseMain ? 1 : 0);
    }
}

TEST_F(MessageDialogTest, ThePlayTablesNoticesKeepOrCloseTheGame)
{
    CZarnelPlayTableImp table;
    CSkinPlayTableDialogs dialogs(table, ImageDir());
    // The third colour is the text colour, which the message dialog is expected to take over
    // below.
    dialogs.SetColours({1, 2, kTextColour, 4, 5, 0});
    // The recoverable network notice waits for its OK and leaves the game running.
    const std::string& reconnect = platform::gbk(u8"网络故障,重连服务器");
    platform::headless::AnswerDialog(reconnect, IDOK);
    dialogs.ShowMessage(nullptr, reconnect, false);
    Pump();
    EXPECT_EQ(main.closes, 0);
    // The game-over notice is the one message dialog, reused.
    dialogs.ShowMessageDialog(&main, platform::gbk(u8"不能连接服务器，游戏结束"), true);
    CMessageDialog* message = dialogs.GetMessageDialog();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->GetTextColor(), kTextColour);
    platform::headless::Click(CentreOf(*message->GetDlgItem(IDOK)));
    Pump();
    EXPECT_EQ(main.closes, 1);
    dialogs.ShowMessageDialog(&main, Wide(3), false);
    // The pointer is the same as before the click, so a second notice reuses the hidden dialog and
    // only shows it again.
    EXPECT_EQ(dialogs.GetMessageDialog(), message);
    EXPECT_TRUE(message->IsWindowVisible());
}

TEST_F(MessageDialogTest, ThePlayTablesWaitNoticeIsModelessAndReplaced)
{
    CZarnelPlayTableImp table;
    CSkinPlayTableDialogs dialogs(table, ImageDir());
    // Returns at once although the notice may stay up for 150000 ms; the checks below run while it
    // is shown.
    dialogs.ShowWaitNotice(platform::gbk(u8"连接服务器，请稍候.."), 150000);
    CTimerDialog* first = dialogs.GetWaitDialog();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(dialogs.IsWaitNoticeShown());
    EXPECT_TRUE(first->GetExStyle() & WS_EX_TOPMOST);
    // The first notice is still up here. Its pointer is not used after this call, since the dialog
    // may have been replaced.
    dialogs.ShowWaitNotice(platform::gbk(u8"别桌还没打完，请稍候..."), 90000);
    EXPECT_TRUE(dialogs.IsWaitNoticeShown());
    dialogs.CloseWaitNotice();
    EXPECT_FALSE(dialogs.IsWaitNoticeShown());
    EXPECT_EQ(dialogs.GetWaitDialog(), nullptr);
    // A timed notice holds the caller until its time-out.
    const int64_t start = platform::headless::Clock().Now();
    dialogs.ShowTimedNotice(platform::gbk(u8"不符合出牌规则"), 2000);
    // The clock is virtual, so the wait can be checked to the exact millisecond.
    EXPECT_EQ(platform::headless::Clock().Now() - start, 2000);
}

} // namespace
