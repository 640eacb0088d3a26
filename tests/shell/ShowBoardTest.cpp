// The show-board component over the platform's board control, as the board dialog hosts it.
#include "core/CQorbPokeGameManager.h"
#include "core/CZarnelShowBoardImp.h"
#include "core/ControlIds.h"
#include "platform/com/CComError.h"
#include "platform/sys/Diagnostics.h"
#include "platform/com/ComActivation.h"
#include "platform/controls/CBoardWnd.h"
#include "platform/gfx/Bmp.h"
#include "platform/sys/ResourceLibrary.h"
#include "platform/sys/Text.h"
#include "tests/platform/com/TempRegistry.h"
#include "tests/shell/ShellUiFixture.h"

#include <string>
#include <vector>

using namespace shelltest;
using platform::gbk;

namespace {

// Hosts the board in a bare panel window and looks at the control's own items, by their numbers,
// instead of at pixels. Only the drawing test at the end reads the picture.
class ShowBoardTest : public ShellUiTest {
protected:
    void SetUp() override
    {
        ShellUiTest::SetUp();
        // Both the registration and the seat count have to come before board.Create, which makes
        // the control through COM and one column for each seat.
        ASSERT_EQ(RegisterServerLibrary(PLATFORM_LIBRARY), S_OK);
        g_nSeatNum = 4;
        ASSERT_TRUE(panel.Create("panel", WS_POPUP | WS_VISIBLE, {0, 0, 300, 200}, nullptr));
        ASSERT_TRUE(board.Create(&panel, &panel));
        board.Move(0, 0, 300, 200);
    }
    void TearDown() override
    {
        panel.DestroyWindow();
        // The seat count is global, so it is reset for the tests that follow.
        g_nSeatNum = 0;
        ShellUiTest::TearDown();
    }
    // Usable only after a successful Create, since it dereferences the site window. The cast
    // throws if the window is not the platform's board control.
    const platform::CBoardWnd& Wnd() const { return dynamic_cast<const platform::CBoardWnd&>(*board.GetSiteWindow()); }
    std::string RowText(int n) const
    {
        const auto* item = Wnd().FindText(300 + n, 400 + n);
        return item ? item->text : "<none>";
    }
    // Row n's cards are found by the pair 150 + n, 300 + n. A missing item gives the largest
    // size_t, so it cannot be mistaken for an item with no cards.
    size_t RowCards(int n) const
    {
        const auto* item = Wnd().FindCards(150 + n, 300 + n);
        return item ? item->cards.size() : size_t(-1);
    }

    TempRegistry registry;
    CWnd panel;
    CZarnelShowBoardImp board;
};

// A card is written as suit, then value: {2, 9} has suit 2 and value 9. The pair and the five-card
// run differ in length, so a count tells which of them a row holds.
const std::vector<card> kPair = {{2, 9}, {3, 9}};
const std::vector<card> kRun = {{0, 3}, {1, 4}, {2, 5}, {3, 6}, {0, 7}};

} // namespace

TEST_F(ShowBoardTest, SetUpMakesTheTitleAndOneColumnPerSeat)
{
    EXPECT_EQ(board.GetSiteWindow()->GetDlgCtrlID(), int(IDC_SHOWBOARD));
    const auto* title = Wnd().FindText(0, 139);
    ASSERT_NE(title, nullptr);
    // Create already fills in the title, starting from 1 and 1, before any title call.
    EXPECT_EQ(title->text, gbk(u8"第 1 局   第 1 轮"));
    for (int i = 0; i < 4; ++i) {
        const auto* column = Wnd().FindText(0, 500 + i);
        ASSERT_NE(column, nullptr) << i;
        EXPECT_TRUE(column->bColumn);
    }
    // The four seats have the numbers 500 to 503, so 504 would be a column too many.
    EXPECT_EQ(Wnd().FindText(0, 504), nullptr);
    EXPECT_EQ(Wnd().ItemHeight(), 20);
    // The title and the seat columns are not counted as play rows.
    EXPECT_EQ(board.GetRowCount(), 0);
}

TEST_F(ShowBoardTest, TitlesFillTheirFormats)
{
    board.SetHandTrickTitle(2, 3);
    EXPECT_EQ(Wnd().FindText(0, 139)->text, gbk(u8"第 2 局   第 3 轮"));
    // Writes to the same item as the title above, so the second part of the old text has to
    // disappear.
    board.SetHandTitle(12);
    EXPECT_EQ(Wnd().FindText(0, 139)->text, gbk(u8"第 12 局"));
    board.SetGameStatus(true);
    EXPECT_EQ(Wnd().FindText(0, 450)->text, gbk(u8"状态：游戏"));
    board.SetGameStatus(false);
    EXPECT_EQ(Wnd().FindText(0, 450)->text, gbk(u8"状态：游戏结束"));
}

TEST_F(ShowBoardTest, RowsAreReusedAfterClearRowsAndMadeOnlyWhenNoneIsFree)
{
    board.AddPlayRow("west", kPair, 10, 25, 2, 0, 0);
    board.AddPlayRow("north", kRun, 10, 25, 2, 0, 0);
    board.AddPlayRow("east", kPair, 10, 25, 2, 0, 0);
    // Rows get their numbers in the order in which they are added, starting from 300.
    EXPECT_EQ(Wnd().Rows(), (std::vector<int32_t>{300, 301, 302}));
    EXPECT_EQ(RowText(1), "north");
    EXPECT_EQ(RowCards(1), 5u);

    // Empties the rows but keeps them in the control: the used count falls to 0 while the row
    // count stays 3.
    board.ClearRows();
    EXPECT_EQ(board.GetRowUsed(), 0);
    EXPECT_EQ(board.GetRowCount(), 3);
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(RowText(n), "") << n;
        EXPECT_EQ(RowCards(n), 0u) << n;
    }

    // The first three names go into the kept rows 300 to 302. Only the fourth finds no free row
    // and makes 303.
    for (const char* name : {"me", "west", "north", "east"})
        board.AddPlayRow(name, kPair, 10, 25, 2, 0, 0);
    EXPECT_EQ(Wnd().Rows(), (std::vector<int32_t>{300, 301, 302, 303}));
    EXPECT_EQ(board.GetRowCount(), 4);
    EXPECT_EQ(RowText(0), "me");
    EXPECT_EQ(RowText(3), "east");
    EXPECT_EQ(RowCards(3), 2u);
}

TEST_F(ShowBoardTest, APassShowsItsTextWithoutCardsAndANullTextWithoutCardsAddsNothing)
{
    // With neither a text nor cards there is nothing to show, so no row is taken or made.
    board.AddPlayRow(nullptr, {}, 10, 25, 2, 0, 0);
    EXPECT_EQ(board.GetRowUsed(), 0);
    EXPECT_TRUE(Wnd().Rows().empty());
    board.AddPlayRow("west", {}, 10, 25, 2, 0, 0);
    EXPECT_EQ(board.GetRowUsed(), 1);
    EXPECT_EQ(RowText(0), "west");
    // Zero, not the missing mark: a row without cards still has its card item, which a later use
    // of the row can fill.
    EXPECT_EQ(RowCards(0), 0u);
}

// The limit is counted in bytes but the cut in characters: up to 10 bytes stay whole, and a longer
// text keeps five characters, where a double-byte character counts as one. The mixed case has 2 +
// 10 = 12 bytes and keeps a, b and three Chinese characters, 8 bytes in all. A text that contains
// the mark for the cards left is exempt, although here it has 20 bytes.
TEST_F(ShowBoardTest, LongRowTextsKeepTheirFirstFiveCharactersUnlessTheyNameTheCardsLeft)
{
    struct Case {
        std::string text;
        std::string shown;
    };
    // In the last case 0xB0 is a lead byte and takes the following "e" as its second half, so the
    // fifth character ends after that "e". The literal is split there because a hex escape would
    // otherwise swallow the letters "e" and "f" as digits.
    const Case cases[] = {
        {"", ""},
        {"abcdefghij", "abcdefghij"},                             // 10 bytes: whole
        {"abcdefghijk", "abcde"},                                 // 11 bytes: 5 characters
        {gbk(u8"小明"), gbk(u8"小明")},                           // 4 bytes
        {gbk(u8"一二三四五六"), gbk(u8"一二三四五")},             // 12 bytes: 5 characters, 10 bytes
        {gbk(u8"ab一二三四五"), gbk(u8"ab一二三")},               // mixed widths
        {gbk(u8"东家(剩余牌)很长很长"), gbk(u8"东家(剩余牌)很长很长")}, // the cards left: whole
        {std::string("abcd\xB0", 5) + "efghijk", std::string("abcd\xB0", 5) + "e"},
    };
    // SetRowText works on a row that is already there, so one is added first.
    board.AddPlayRow("x", kPair, 10, 25, 2, 0, 0);
    for (const Case& c : cases) {
        // The trace is converted because the texts are GBK and would be unreadable in the test's
        // output.
        SCOPED_TRACE(platform::Utf8FromGbk(c.text));
        board.SetRowText(0, c.text);
        EXPECT_EQ(RowText(0), c.shown);
    }
    // The raw form skips the cut: these 14 bytes stay whole, where SetRowText would leave "abcde".
    board.SetRowTextRaw(0, "abcdefghijklmn");
    EXPECT_EQ(RowText(0), "abcdefghijklmn");
}

TEST_F(ShowBoardTest, TheExtendedRowKeepsItsTextWhole)
{
    // Differs from a text set with SetRowText, which would cut these 14 bytes to five characters.
    // The cards are taken as usual.
    board.AddPlayRowEx("abcdefghijklmn", kRun, 10, 25, 2, 0, 0);
    EXPECT_EQ(RowText(0), "abcdefghijklmn");
    EXPECT_EQ(RowCards(0), 5u);
}

TEST_F(ShowBoardTest, ClearBoardEmptiesEveryItemAndResetSeatColumnsTheColumns)
{
    board.AddPlayRow("west", kPair, 10, 25, 2, 0, 0);
    board.ClearBoard();
    // The item is still found after ClearBoard; only its text is gone.
    EXPECT_EQ(Wnd().FindText(0, 139)->text, "");
    EXPECT_EQ(RowCards(0), 0u);
    board.ResetSeatColumns();
    // Checks the last of the four seat columns, which a loop that stopped too early would miss.
    EXPECT_EQ(Wnd().FindText(0, 503)->text, "");
}

TEST_F(ShowBoardTest, TheControlRefusesBadCountsAndLengthsWithAComError)
{
    board.AddPlayRow("west", kPair, 10, 25, 2, 0, 0);
    // The calls go straight to the control's interface, so its result codes can be compared
    // without the component in between.
    IBoard& control = *board.GetBoard();
    const BoardCard two[2] = {{2, 9}, {3, 9}};
    EXPECT_EQ(control.SetItemCards(150, 300, -1, two, 0), E_INVALIDARG);
    EXPECT_EQ(control.SetItemCards(150, 300, 109, two, 0), E_INVALIDARG);
    EXPECT_EQ(control.SetItemCards(150, 300, 2, nullptr, 0), E_INVALIDARG);
    EXPECT_EQ(control.SetItemText(300, 400, -3, "x"), E_INVALIDARG);
    EXPECT_EQ(control.InsertRow(300, 0, 0), E_INVALIDARG);
    // The refused calls have left the row as it was, with its two cards.
    EXPECT_EQ(RowCards(0), 2u);
    // A text for an item of a row that does not exist is dropped.
    EXPECT_EQ(control.SetItemText(399, 499, 1, "x"), S_OK);
    EXPECT_EQ(Wnd().FindText(399, 499), nullptr);
}

TEST_F(ShowBoardTest, WithoutTheBoardLibraryRegisteredCreateFailsAndRaisesNothing)
{
    // The board made in SetUp already has its control and is not affected. The next test's SetUp
    // registers the library again.
    ASSERT_EQ(UnregisterServerLibrary(PLATFORM_LIBRARY), S_OK);
    // Create reports the failure in a message box. The answer is queued beforehand so that the box
    // does not hold up the test.
    platform::headless::AnswerDialog(gbk(u8"组件版本不符,请重新下载游戏"), IDOK);
    CZarnelShowBoardImp other;
    EXPECT_FALSE(other.Create(&panel, &panel));
    EXPECT_EQ(other.GetBoard(), nullptr);
    // The board that could not be made is skipped by every call, with a diagnostic.
    platform::ClearDiagnostics();
    EXPECT_NO_THROW(other.ClearBoard());
    EXPECT_NO_THROW(other.SetHandTrickTitle(1, 1));
    EXPECT_TRUE(platform::DiagnosticsContain("show board: no control, call skipped"));
}

TEST_F(ShowBoardTest, DrawsATrickWithSmallCardFaces)
{
    auto style = platform::ResourceLibrary::FromFile(QORB_GAME_BIN "/veskres01.dll");
    ASSERT_NE(style, nullptr);
    const auto* small = style->Find(platform::ResourceKind::Bitmap, "CARDS_SMALL");
    ASSERT_NE(small, nullptr);
    std::optional<platform::Surface> faces = platform::DecodeBmp(small->data);
    ASSERT_TRUE(faces);
    // Needed until the last pixel check, because At pumps messages before it reads and the board
    // may paint again.
    HBITMAP hFaces = platform::CreateBitmapFromSurface(*faces);
    const int cellW = faces->Width() / 13, cellH = faces->Height() / 5;
    // Given straight to the control here, without the global that the board dialog's test uses.
    board.GetBoard()->SetCardBitmap(hFaces, nullptr);
    board.SetBkColor(RGB(0xFC, 0xFA, 0xD6), RGB(0x20, 0x20, 0x60));
    board.SetHandTrickTitle(2, 3);
    board.SetGameStatus(true);
    board.AddPlayRow("west", kPair, 10, 25, 2, 0, 0);
    board.AddPlayRow("north", {}, 10, 25, 2, 0, 0);
    board.AddPlayRow("east", kRun, 10, 25, 2, 0, 0);
    Pump();
    Keep(panel, "show-board-trick");

    const platform::CBoardWnd& wnd = Wnd();
    // The first card of the row lies where the row's text ends; its top-left pixel is the
    // face's, from the cell of its value and suit.
    RECT row0 = const_cast<platform::CBoardWnd&>(wnd).RowRect(0);
    // The card column starts after the margin, the text width and 25 more pixels, the same for
    // each row, so x is used for both rows below.
    const int x = platform::CBoardWnd::kMargin + platform::CBoardWnd::kTextWidth + 25;
    const card first = kPair[0];
    // For {2, 9} this is column 7 and row 2 of the sheet. The 3 pixels lead into the cell, and the
    // same offset is added on the panel.
    const COLORREF face = platform::ColorrefFromArgb(faces->Pixel((first.m_nValue - 2) * cellW + 3, first.m_nColor * cellH + 3));
    EXPECT_EQ(At(panel, x + 3, row0.top + 1 + 3), face);
    // The row without cards keeps the board's stripe there.
    RECT row1 = const_cast<platform::CBoardWnd&>(wnd).RowRect(1);
    // Row 1 was added without cards, so the spot where row 0 has its first card must not show that
    // face.
    EXPECT_NE(At(panel, x + 3, row1.top + 4), face);
    // The background is the board colour below the rows.
    EXPECT_EQ(At(panel, 290, 190), RGB(0xFC, 0xFA, 0xD6));
    DeleteObject(hFaces);
}
