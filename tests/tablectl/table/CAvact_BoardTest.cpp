/*
 * Runs the seat's avatar boards against a fake seat on a headless window, with a virtual clock in
 * place of real time. TableSeat is both the window and the IAvactSeat that the boards ask for
 * rectangles, flags and images, and its OnTimer hands the cycle timer back to them as NextBoard. A
 * test fills an item, passes it to AddBoard, calls StartBoardCycle and then advances the clock or
 * invalidates the board. Picture pumps the waiting messages before it returns the table's surface,
 * so a requested paint is done by the time a pixel is read.
 */
#include "tablectl/CAvact_Boards.h"

#include "platform/com/ComActivation.h"
#include "platform/com/ComRegistry.h"
#include "platform/sys/Diagnostics.h"
#include "platform/sys/Path.h"
#include "platform/sys/Text.h"
#include "platform/ui/VirtualClock.h"
#include "platform/ui/headless/HeadlessBackend.h"
#include "tests/fixtures/GifWriter.h"
#include "tests/fixtures/PicturePath.h"
#include "tests/fixtures/TempFolder.h"
#include "tests/fixtures/com/ITestWidget.h"
#include "tests/platform/com/TempRegistry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using platform::Surface;

namespace {

// The colours are opaque and differ from one another, so a single sampled pixel tells which layer
// was drawn there. The grey is the RGB(128, 128, 128) of the table's fills, since 0x80 is 128.
constexpr uint32_t kTable = 0xFF808080;
constexpr uint32_t kBoardLeft = 0xFF203040;
constexpr uint32_t kBoardRight = 0xFF304020;
constexpr uint32_t kHand = 0xFFFFFFFF;
constexpr uint32_t kPassMark = 0xFFFEFF01;
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kBlue = 0xFF0000FF;
constexpr UINT kCycleTimer = 243;

// The table window with one seat: the board rectangle, the marks and the table's images,
// and a table picture of plain grey. Its cycle timer shows the seat's next board.
class TableSeat : public CWnd, public IAvactSeat {
public:
    TableSeat() : boards(*this, kCycleTimer) {}

    RECT BoardRect() const override { return board; }
    RECT PassMarkRect() const override { return passMark; }
    bool StartSign() const override { return startSign; }
    bool Passed() const override { return passed; }
    const Gdiplus::Image* BoardLeftImage() const override { return &left; }
    const Gdiplus::Image* BoardRightImage() const override { return &right; }
    const Gdiplus::Image* HandImage() const override { return &hand; }
    void BlitBackground(CDC& dc, const RECT& rect) override
    {
        restored.push_back(rect);
        // The fill starts at 0, 0 and takes only its size from rect, because the context it gets
        // has its origin at the corner of that rectangle.
        dc.FillSolidRect(RECT{0, 0, rect.Width(), rect.Height()}, RGB(128, 128, 128));
    }

    // In table coordinates, 120 x 160. The picture area set in SetUp is 90 wide, which leaves a
    // strip of 30 for the board's background and the start sign.
    RECT board{40, 30, 160, 190};
    RECT passMark{115, 120, 158, 188};
    bool startSign = false;
    bool passed = false;
    Gdiplus::Image left{Surface(4, 4, kBoardLeft)};
    Gdiplus::Image right{Surface(4, 4, kBoardRight)};
    Gdiplus::Image hand{Surface(20, 20, kHand)};
    std::vector<RECT> restored;
    int cycleTurns = 0;
    // Declared last, so it is destroyed first, while the images and rectangles that the boards ask
    // the seat for still exist.
    CAvact_Boards boards;

protected:
    void OnPaint() override
    {
        CPaintDC dc(this);
        RECT client;
        GetClientRect(&client);
        dc.FillSolidRect(client, RGB(128, 128, 128));
    }
    void OnTimer(UINT_PTR id) override
    {
        if (id != kCycleTimer) return;
        ++cycleTurns;
        // The timer is killed before the turn because NextBoard sets the same id again for the
        // next board's time. Killing it afterwards would end the cycle after one turn.
        KillTimer(id);
        boards.NextBoard(board);
    }
};

class AvactBoardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(RegisterServerLibrary(PLATFORM_LIBRARY), S_OK);
        ASSERT_TRUE(table.Create("table", WS_POPUP | WS_VISIBLE, RECT{0, 0, 320, 240}, nullptr));
        platform::UseTestFont(true);
        CAvact_Board::SetBoardSize(90, 160);
        // Cleared at the end, so that a message from the registration or the window's creation
        // cannot satisfy or spoil a test's check.
        platform::ClearDiagnostics();
    }
    void TearDown() override
    {
        platform::UseTestFont(false);
        table.DestroyWindow();
        platform::headless::Pump();
    }
    std::string Write(const std::string& name, std::vector<uint8_t> bytes)
    {
        const std::string path = folder.Path() + "/" + name;
        platform::WriteFileAtomically(path, std::string(bytes.begin(), bytes.end()));
        return path;
    }
    static CAvact_Adv_Item Item(int itemId, int seconds, int animated, const std::string& file)
    {
        CAvact_Adv_Item item;
        // The same person for every item, so a search by this id matches all boards and shows
        // which one wins.
        item.m_nPersonId = 7;
        item.m_nItemId = itemId;
        item.m_nShowSeconds = seconds;
        item.m_nAnimated = animated;
        // At most kAvactFileMax bytes are copied, so a longer path is cut and would name another
        // file.
        std::memcpy(item.m_szFile, file.c_str(), std::min(file.size(), kAvactFileMax));
        return item;
    }
    // A board of the seat for the item, as the control makes one.
    CAvact_Board& AddBoard(const CAvact_Adv_Item& item, int16_t side) { return AddBoard(table, item, side); }
    static CAvact_Board& AddBoard(TableSeat& seat, const CAvact_Adv_Item& item, int16_t side)
    {
        auto board = std::make_unique<CAvact_Board>();
        board->Create(&seat);
        board->SetItem(&item);
        board->SetOwnerSeat(&seat);
        board->SetSide(side);
        // The reference is taken before the move, since the pointer is null afterwards. The
        // container owns the board from then on, and the reference lasts only as long as the board
        // stays in it.
        CAvact_Board& added = *board;
        seat.boards.Add(std::move(board));
        return added;
    }
    // Four frames, 100, 100, 200 and 500 ms: red, green, blue, red.
    std::string AnimatedGif()
    {
        GifWriter gif(2, 2);
        const int delays[] = {10, 10, 20, 50};
        // GIF delays count hundredths of a second, so 10 is 100 ms. The colour index is 1 + i % 3,
        // giving 1, 2, 3 and then 1 again for the last frame.
        for (int i = 0; i < 4; ++i) gif.Control(delays[i]).Frame(0, 0, 2, 2, std::vector<int>(4, 1 + i % 3));
        return Write("avatar.gif", gif.Finish());
    }
    Surface Picture() { return Picture(table); }
    static Surface Picture(const TableSeat& seat)
    {
        platform::headless::Pump();
        return *seat.GetSurface();
    }
    static void WritePicture(const CWnd& wnd, const std::string& name)
    {
        // A failed assertion in a helper leaves only the helper; the calling test goes on.
        ASSERT_TRUE(platform::headless::DumpPng(wnd, PicturePath(name)));
    }
    static platform::VirtualClock& Clock() { return platform::headless::Clock(); }

    // Built before the table and destroyed after it, so it is in place from the first registration
    // until the last window is gone.
    TempRegistry registry;
    TempFolder folder{"avact"};
    TableSeat table;
};

} // namespace

TEST_F(AvactBoardTest, BoardsCycleByTheirItemsTimes)
{
    const std::string gif = AnimatedGif();
    const CAvact_Adv_Item items[] = {Item(1, 2, 1, gif), Item(2, 3, 1, gif), Item(3, 5, 1, gif)};
    std::vector<CAvact_Board*> boards;
    for (const CAvact_Adv_Item& item : items) boards.push_back(&AddBoard(item, CAvact_Board::kPictureLeft));
    // The ids lie 10 apart, which leaves room for a board's child window: the movie site takes the
    // board's id + 1.
    EXPECT_EQ(boards[1]->CtrlId(), boards[0]->CtrlId() + 10);
    EXPECT_EQ(table.boards.FindBoard(2), boards[1]);
    EXPECT_EQ(table.boards.FindBoard(7), boards[0]) << "the person's id names the first board";
    EXPECT_EQ(table.boards.FindBoard(9), nullptr);

    table.boards.StartBoardCycle(table.board);
    // The one board on the screen: visible on the board rectangle (a new board is visible but
    // has an empty rectangle until its first turn).
    const auto shown = [&] {
        int index = -1;
        int onScreen = 0;
        for (size_t i = 0; i < boards.size(); ++i) {
            RECT rect;
            boards[i]->GetWindowRect(&rect);
            table.ScreenToClient(&rect);
            if (!boards[i]->IsWindowVisible() || rect != table.board) continue;
            ++onScreen;
            index = int(i);
        }
        // Two boards on the rectangle give -1 just as none does, so an old board left on the
        // screen at a turn fails the check too.
        return onScreen == 1 ? index : -1;
    };
    // The first board shows; the others keep their visibility until the first turn.
    EXPECT_TRUE(boards[0]->IsWindowVisible());
    RECT rect;
    boards[0]->GetWindowRect(&rect);
    table.ScreenToClient(&rect);
    EXPECT_EQ(rect, table.board);
    struct Step {
        int64_t ms;
        int board;
    };
    // Each board stays for its own item's seconds: 2, 3, 5, then the first again.
    const Step steps[] = {{1999, 0}, {1, 1}, {2999, 1}, {1, 2}, {4999, 2}, {1, 0}, {2000, 1}};
    int64_t now = 0;
    // The steps stop 1 ms before a turn and then on it. The running times are 1999 and 2000, 4999
    // and 5000, 9999 and 10000, and last 12000, when the first board's 2 seconds have passed
    // again.
    for (const Step& s : steps) {
        Clock().advance(s.ms);
        now += s.ms;
        SCOPED_TRACE("at " + std::to_string(now) + " ms");
        EXPECT_EQ(shown(), s.board);
    }
}

TEST_F(AvactBoardTest, SingleBoardIsShownAgainAndNoBoardStopsTheCycle)
{
    const CAvact_Adv_Item item = Item(1, 1, 1, AnimatedGif());
    CAvact_Boards none(table, kCycleTimer);
    // Set by hand so that there is something to stop: left running, it would count a turn after
    // the first 1000 ms.
    table.SetTimer(kCycleTimer, 1000);
    none.StartBoardCycle(table.board);
    // Without boards the cycle's timer is gone: nothing turns.
    Clock().advance(5000);
    EXPECT_EQ(table.cycleTurns, 0);
    CAvact_Board& board = AddBoard(item, CAvact_Board::kPictureLeft);
    table.boards.StartBoardCycle(table.board);
    // With one board the next index wraps round to 0, so the same board is placed again and the
    // timer set for another second.
    for (int i = 1; i <= 3; ++i) {
        Clock().advance(1000);
        EXPECT_EQ(table.cycleTurns, i) << "the one board's time restarts at every turn";
        EXPECT_TRUE(board.IsWindowVisible());
        EXPECT_EQ(table.boards.BoardIndex(), 0);
    }
}

TEST_F(AvactBoardTest, BoardDrawsItsSideStartSignPassMarkAndAnimatedPicture)
{
    const std::string gif = AnimatedGif();
    const CAvact_Adv_Item item = Item(1, 5, 1, gif);
    struct Case {
        const char* name;
        int16_t side;
        uint32_t background;
        int pictureX; // the picture area's left, in the board
        int handX;
    };
    // With the picture at the right it covers x 30 to 120 and the strip is 0 to 30; at the left it
    // covers 0 to 90 and the strip is 90 to 120. The start sign stands at the strip's left edge.
    const Case cases[] = {{"seat 3: picture at the right", CAvact_Board::kPictureRight, kBoardLeft, 30, 0},
                          {"seat 1: picture at the left", CAvact_Board::kPictureLeft, kBoardRight, 0, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TableSeat seat;
        ASSERT_TRUE(seat.Create("table", WS_POPUP | WS_VISIBLE, RECT{0, 0, 320, 240}, nullptr));
        seat.startSign = true;
        seat.passed = true;
        CAvact_Board& board = AddBoard(seat, item, c.side);
        seat.boards.StartBoardCycle(seat.board);
        board.Invalidate();
        const Surface s = Picture(seat);
        WritePicture(seat, std::string("avact-board-side") + std::to_string(c.side) + ".png");
        const int bx = seat.board.left;
        const int by = seat.board.top;
        EXPECT_EQ(board.PictureRect(), (RECT{c.pictureX, 0, c.pictureX + 90, 160}));
        // The picture area shows frame 0 of the animation.
        EXPECT_EQ(s.Pixel(bx + c.pictureX + 45, by + 20), kRed);
        // The board background beside the picture area.
        const int besideX = c.side == CAvact_Board::kPictureRight ? 25 : 100;
        EXPECT_EQ(s.Pixel(bx + besideX, by + 20), c.background);
        // The start sign at the bottom, 20 x 20.
        EXPECT_EQ(s.Pixel(bx + c.handX + 10, by + 150), kHand);
        // The sign's top is at 160 - 20 = 140, so y 135 is still plain background.
        EXPECT_EQ(s.Pixel(bx + c.handX + 10, by + 135), c.background);
        EXPECT_EQ(s.Pixel(seat.board.right + 5, by + 20), kTable) << "nothing outside the board";

        // The frame timer steps the picture on the board's own window.
        Clock().advance(100);
        EXPECT_EQ(Picture(seat).Pixel(bx + c.pictureX + 45, by + 20), kGreen);
        Clock().advance(100);
        EXPECT_EQ(Picture(seat).Pixel(bx + c.pictureX + 45, by + 20), kBlue);
        seat.DestroyWindow();
    }
}

TEST_F(AvactBoardTest, PassMarkStandsInThePassMarkRectangle)
{
    const CAvact_Adv_Item item = Item(1, 5, 1, AnimatedGif());
    CAvact_Board& board = AddBoard(item, CAvact_Board::kPictureLeft);
    table.boards.StartBoardCycle(table.board);
    table.passed = true;
    board.Invalidate();
    Surface s = Picture();
    // "过" in the test font: a 12 x 12 block, centred in the pass mark (left + 2 .. right).
    const RECT& m = table.passMark;
    // The centre is (117 + 158) / 2 = 137 and (120 + 188) / 2 = 154 on the table. That is x 97 on
    // the board, beyond the 90 wide picture, so the mark is seen against the background.
    const int cx = (m.left + 2 + m.right) / 2;
    const int cy = (m.top + m.bottom) / 2;
    EXPECT_EQ(s.Pixel(cx, cy), kPassMark);
    table.passed = false;
    board.Repaint();
    s = Picture();
    EXPECT_NE(s.Pixel(cx, cy), kPassMark);
}

TEST_F(AvactBoardTest, MovieItemPlaysInTheBoardsPictureArea)
{
    GifWriter movie(2, 2);
    movie.Control(10).Frame(0, 0, 2, 2, std::vector<int>(4, 3));
    // The 0 for m_nAnimated sends the file to the movie control instead of the board's own frame
    // drawing; the control plays a GIF here.
    const CAvact_Adv_Item item = Item(1, 5, 0, Write("movie.gif", movie.Finish()));
    CAvact_Board& board = AddBoard(item, CAvact_Board::kPictureRight);
    table.boards.StartBoardCycle(table.board);
    board.Invalidate();
    const Surface s = Picture();
    ASSERT_NE(board.FlashSite(), nullptr);
    EXPECT_EQ(board.FlashSite()->GetDlgCtrlID(), int(board.CtrlId() + 1));
    RECT site;
    board.FlashSite()->GetWindowRect(&site);
    board.ScreenToClient(&site);
    EXPECT_EQ(site, board.PictureRect());
    EXPECT_EQ(s.Pixel(table.board.left + 80, table.board.top + 80), kBlue);
}

TEST_F(AvactBoardTest, MovieThatFailsToPlayLeavesOnlyItsItemUndrawn)
{
    // This library holds the broken class, so it is registered before the movie's name is pointed
    // at that class, and both come before the board is made.
    ASSERT_EQ(RegisterServerLibrary(WIDGET_LIBRARY), S_OK);
    // The movie class of the system is one whose movie never starts.
    ASSERT_TRUE(platform::SetClassesValue(std::string(kShockwaveFlashName) + "\\CLSID", "", platform::FormatGuid(CLSID_TestBrokenMovie)));
    // No such file is written: the class fails to play whatever it is given.
    const CAvact_Adv_Item item = Item(1, 5, 0, "movie.gif");
    CAvact_Board& board = AddBoard(item, CAvact_Board::kPictureRight);
    table.startSign = true;
    table.boards.StartBoardCycle(table.board);
    board.Invalidate();
    Surface s;
    // The failure has to end as a diagnostic; an exception leaving the paint would take the rest
    // of the board's drawing with it.
    ASSERT_NO_THROW(s = Picture());
    EXPECT_TRUE(platform::DiagnosticsContain("cannot be played"));
    ASSERT_NE(board.FlashSite(), nullptr);
    EXPECT_FALSE(board.FlashSite()->IsWindowVisible());
    // The board itself still paints: its background and start sign.
    EXPECT_EQ(s.Pixel(table.board.left + 25, table.board.top + 20), kBoardLeft);
    EXPECT_EQ(s.Pixel(table.board.left + 10, table.board.top + 150), kHand);
    // Emptied between the paints, so a message found below could come only from the second one.
    platform::ClearDiagnostics();
    board.Invalidate();
    ASSERT_NO_THROW(Picture());
    EXPECT_FALSE(platform::DiagnosticsContain("cannot be played")) << "the movie is not tried again at every paint";
}
