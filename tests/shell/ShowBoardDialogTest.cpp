/*
 * Tests the dialog that frames the show-board component beside the play table: its place and size
 * on different screens, how it hides, and a trick drawn in the real skin. The dialog and the board
 * are separate objects, and where a test looks at the board it first creates the dialog, then the
 * board with the dialog as its parent, and then calls ShowOnTable. The fixture registers the
 * control library and sets the global seat count beforehand, and afterwards puts the globals back.
 */
#include "shell/dialogs/CShowBoardDialog.h"

#include "core/CQorbPokeGameManager.h"
#include "core/CZarnelPlayTableImp.h"
#include "core/CZarnelShowBoardImp.h"
#include "platform/com/ComActivation.h"
#include "platform/gfx/Bmp.h"
#include "platform/sys/ResourceLibrary.h"
#include "platform/sys/Text.h"
#include "shell/widgets/WidgetMessages.h"
#include "tests/platform/com/TempRegistry.h"
#include "tests/shell/ShellUiFixture.h"

#include <vector>

using namespace shelltest;

namespace {

class ShowBoardDialogTest : public ShellUiTest {
protected:
    void SetUp() override
    {
        ShellUiTest::SetUp();
        // The board's control is made through COM, so its library has to be registered before a
        // test calls board.Create.
        ASSERT_EQ(RegisterServerLibrary(PLATFORM_LIBRARY), S_OK);
        g_nSeatNum = 4;
        // The dialog's full size, 300 by 400, is expected to match this picture.
        WritePicture("board_dlg.png", 300, 400, kBackground);
        WritePicture("trick_button_gray.png", 60, 18, kOffFace);
        WritePicture("trick_button_color.png", 60, 18, kOkFace);
    }
    void TearDown() override
    {
        // The screen size and the seat count outlive a test. The placement test ends on an 800
        // pixel screen, which must not carry over to the next one.
        platform::headless::SetScreenSize(1024, 768);
        g_nSeatNum = 0;
        ShellUiTest::TearDown();
    }

    TempRegistry registry;
    CZarnelPlayTableImp table;
    // The dialogs are locals of the tests, so they are destroyed before the table and the board
    // whose addresses they hold.
    CZarnelShowBoardImp board;
};

} // namespace

TEST_F(ShowBoardDialogTest, SitsAtTheTablesRightEdgeNarrowerOnASmallScreen)
{
    struct Case {
        int screen;
        int width;
        int fromRight;
    };
    // At 1024 and 1280 the box ends 304 - 300 = 4 pixels short of the client area's right edge. At
    // 800 it starts 230 from that edge and is 240 wide, so it reaches 10 pixels beyond it.
    for (const Case& c : {Case{1024, 300, 304}, Case{1280, 300, 304}, Case{800, 240, 230}}) {
        SCOPED_TRACE(c.screen);
        // Set before the dialog is made, because its width depends on the screen.
        platform::headless::SetScreenSize(c.screen, 768);
        CShowBoardDialog dialog(&table, &board, &main);
        dialog.SetImageDir(ImageDir());
        ASSERT_TRUE(dialog.Create(&main));
        ASSERT_TRUE(board.Create(&dialog, &dialog));
        dialog.ShowOnTable(&main);
        Pump();
        const RECT client = ClientOnScreen(main);
        const RECT placed = ScreenRect(dialog);
        EXPECT_EQ(placed, (RECT{client.right - c.fromRight, client.top + 27, client.right - c.fromRight + c.width,
                                client.top + 27 + 400}));
        EXPECT_TRUE(dialog.IsWindowVisible());
        // The board inside, and the page buttons at the bottom right.
        RECT inside = ScreenRect(*board.GetSiteWindow());
        dialog.ScreenToClient(&inside);
        // For a 300 pixel dialog this is {15, 42, 286, 362}; for 240 only the right edge moves, to
        // 226.
        EXPECT_EQ(inside, (RECT{15, 42, 15 + c.width - 29, 42 + 400 - 80}));
        RECT pages = ScreenRect(*dialog.GetDlgItem(CShowBoardDialog::IDC_BOARD_PAGE));
        dialog.ScreenToClient(&pages);
        EXPECT_EQ(pages, (RECT{c.width - 100, 378, c.width - 40, 396}));
        // Shown again, it keeps its size.
        dialog.ShowOnTable(&main);
        // On the small screen a second call must not narrow the box again from 240.
        EXPECT_EQ(ScreenRect(dialog).Width(), c.width);
        dialog.DestroyWindow();
    }
}

TEST_F(ShowBoardDialogTest, OkAndTheCloseBoxHideItAndTheSendBoxWithIt)
{
    CWnd sendBox;
    ASSERT_TRUE(sendBox.Create("send box", WS_POPUP | WS_VISIBLE, {0, 0, 50, 50}, nullptr));
    CShowBoardDialog dialog(&table, &board, &main);
    dialog.SetImageDir(ImageDir());
    dialog.SetHideWith(&sendBox);
    // There is no Create call before this, so ShowOnTable has to make the window itself.
    dialog.ShowOnTable(&main);
    platform::headless::Click(CloseBoxPoint(dialog));
    Pump();
    EXPECT_FALSE(dialog.IsWindowVisible());
    EXPECT_FALSE(sendBox.IsWindowVisible());
    // Shown again by the test, so that the second hiding can be seen.
    sendBox.ShowWindow(SW_SHOW);
    dialog.ShowOnTable(&main);
    ASSERT_TRUE(dialog.IsWindowVisible());
    // SendMessage returns after the command has been handled, so no Pump is needed before the
    // checks.
    dialog.SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_FALSE(dialog.IsWindowVisible());
    EXPECT_FALSE(sendBox.IsWindowVisible());
    sendBox.DestroyWindow();
}

TEST_F(ShowBoardDialogTest, DrawsTheBoardWithATrickInTheSkinsPanel)
{
    auto style = platform::ResourceLibrary::FromFile(QORB_GAME_BIN "/veskres01.dll");
    ASSERT_NE(style, nullptr);
    std::optional<platform::Surface> faces =
        platform::DecodeBmp(style->Find(platform::ResourceKind::Bitmap, "CARDS_SMALL")->data);
    ASSERT_TRUE(faces);
    // The test gives the board no bitmap directly. The faces reach it through this global, so it
    // is set before the board is created and drawn.
    g_hCardsSmall = platform::CreateBitmapFromSurface(*faces);
    CShowBoardDialog dialog(&table, &board, &main);
    dialog.SetImageDir(QORB_GAME_IMAGES);
    ASSERT_TRUE(dialog.Create(&main));
    ASSERT_TRUE(board.Create(&dialog, &dialog));
    dialog.ShowOnTable(&main);
    platform::UseTestFont(false);
    board.SetHandTrickTitle(2, 3);
    const std::vector<card> pair = {{2, 9}, {3, 9}}, run = {{0, 3}, {1, 4}, {2, 5}, {3, 6}, {0, 7}};
    board.AddPlayRow(platform::gbk(u8"西家").c_str(), pair, 10, 25, 2, 0, 0);
    board.AddPlayRow(platform::gbk(u8"北家").c_str(), {}, 10, 25, 2, 0, 0);
    board.AddPlayRow(platform::gbk(u8"东家").c_str(), run, 10, 25, 2, 0, 0);
    Pump();
    Keep(dialog, "board-dialog-trick");
    // The first card's face lies in the first row, right of the name.
    RECT inside = ScreenRect(*board.GetSiteWindow());
    dialog.ScreenToClient(&inside);
    const int cellW = faces->Width() / 13, cellH = faces->Height() / 5;
    // The sheet has 13 columns by value, starting at 2, and a row for each suit. The card {2, 9}
    // is in column 9 - 2 = 7 of row 2, and the 3 pixels lead inside its cell.
    const COLORREF face = platform::ColorrefFromArgb(faces->Pixel((9 - 2) * cellW + 3, 2 * cellH + 3));
    const int rowTop = inside.top + 2 * 20 + 2;
    // The card starts 4 + 72 + 25 = 101 pixels into the board and one pixel below the row's top.
    // Adding the same 3 pixels picks the point that was sampled from the sheet.
    EXPECT_EQ(At(dialog, inside.left + 4 + 72 + 25 + 3, rowTop + 1 + 3), face);
    DeleteObject(g_hCardsSmall);
    // Cleared so that later code does not find a handle to a deleted bitmap.
    g_hCardsSmall = nullptr;
}
