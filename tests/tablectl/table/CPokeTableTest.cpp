// The table painter on the headless screen with synthetic skin pictures: the back buffer
// and its background, the partial redraws that restore from it, and the clocks.

#include "platform/gfx/Png.h"
#include "platform/ui/headless/HeadlessBackend.h"
#include "tablectl/hand/CardOrder.h"
#include "tests/fixtures/TempFolder.h"
#include "tests/tablectl/FixedTable.h"
#include "tests/tablectl/TableAssets.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <memory>

using namespace tabletest;
namespace headless = platform::headless;

namespace {

// Given to the table both as m_clrBack and in the InitPoke call, so a probe that reads this colour
// has hit plain background. The clock colour fills all of clock.png, so a clock probe doesn't
// depend on where in the picture it lands.
constexpr COLORREF kTable = RGB(0, 90, 40);
constexpr COLORREF kClock = RGB(0, 0, 200);
// Cards are laid 15 pixels apart in these tests, so a covered card shows a 15-pixel strip and the
// last one its full 20. Probes sit 5 pixels into a strip to stay clear of the edges.
constexpr int kCardW = 20;
constexpr int kCardH = 28;
constexpr int kRaise = 10;
// The table window lies inside the screen window at this offset, so that a picture aligned
// to the screen rather than to the table would show.
constexpr POINT kOrigin{40, 30};

class PokeTablePicture : public ::testing::Test {
protected:
    // The level and colour-sort globals outlive a test and decide the card order that the probes
    // expect. The screen size is set here because the table chooses its buffer size from it when
    // Open runs.
    void SetUp() override
    {
        g_nLevelValue = 2;
        g_bSortWithColour = 1;
        platform::UseTestFont(true);
        headless::SetScreenSize(1280, 1024);
        ASSERT_FALSE(m_skin.Path().empty());
        const std::string images = ImageFolder(m_skin.Path());
        ASSERT_TRUE(WriteSolidPng(images + "/clock.png", 8, 8, kClock));
    }
    // The table was handed both card bitmaps by handle, so Close destroys it before they are
    // deleted. The font and screen settings are process-wide and are put back for the tests that
    // follow.
    void TearDown() override
    {
        Close();
        for (HBITMAP b : {m_face, m_backs}) DeleteObject(b);
        platform::UseTestFont(false);
        headless::SetScreenSize(1024, 768);
    }
    // The window's pointer is cleared first, so that no paint can reach a table that is gone, and
    // the table goes before the window it draws on. Tests that loop call this themselves and
    // TearDown calls it again, so it must stand being run twice.
    void Close()
    {
        m_wnd.table = nullptr;
        m_table.reset();
        m_screen.DestroyWindow();
        headless::Pump();
    }
    // The table window of the client size, painted once.
    void Open(int w, int h, std::vector<SeatPlace> places = LargePlaces())
    {
        // The screen window is larger by kOrigin, so the table window fits exactly: a 720 x 650
        // client gets a 760 x 680 screen.
        ASSERT_TRUE(m_screen.Create("screen", WS_VISIBLE, {0, 0, w + kOrigin.x, h + kOrigin.y}, nullptr));
        ASSERT_TRUE(m_wnd.Create("table", WS_CHILD | WS_VISIBLE, {kOrigin.x, kOrigin.y, kOrigin.x + w, kOrigin.y + h}, &m_screen));
        m_table = std::make_unique<FixedTable>(m_wnd, std::move(places));
        FixedTable& t = *m_table;
        // The skin folder is set before LoadImages, so a test that wants a centre picture must
        // write it before calling Open.
        t.m_strSkinDir = m_skin.Path();
        t.m_clrBack = kTable;
        t.CreateLocations(4, 2);
        t.LoadImages();
        t.SetCardBitmap(m_face, m_backs);
        t.InitPoke(15, 15, kRaise, 0, kTable);
        t.SetTrump(2, 0);
        // The window learns of the table only once it is fully set up; the pump then runs the
        // first paint.
        m_wnd.table = &t;
        m_wnd.Invalidate();
        headless::Pump();
    }
    // Client coordinates of the table window.
    COLORREF At(int x, int y) const
    {
        // This reads what has already reached the screen window's surface. After Invalidate a test
        // must pump first, while DrawMyHand and the clock calls show at once.
        return platform::ColorrefFromArgb(m_screen.GetSurface()->Pixel(x + kOrigin.x, y + kOrigin.y));
    }
    static void Fill(CPokeHand& hand, std::initializer_list<int> values, int colour = 1)
    {
        for (int v : values) hand.AddCard(static_cast<int16_t>(v), static_cast<int16_t>(colour));
    }
    // The picture is for looking at and nothing compares it; only a failed write fails the test.
    void Dump(const char* name)
    {
        const std::string path = "/tmp/qorb-table-" + std::string(name) + ".png";
        ASSERT_TRUE(headless::DumpPng(m_screen, path));
        std::cout << "picture: " << path << "\n";
    }

    TempFolder m_skin{"table-skin"};
    HBITMAP m_face = MakeFaceBitmap(kCardW, kCardH);
    HBITMAP m_backs = MakeBackStrip(kCardW, kCardH, 4);
    CWnd m_screen;
    FixedTableWnd m_wnd;
    // Declared last, so it is destroyed before the window it refers to, even without Close.
    std::unique_ptr<FixedTable> m_table;
};

bool Near(COLORREF a, COLORREF b, int tolerance)
{
    return std::abs(int(GetRValue(a)) - int(GetRValue(b))) <= tolerance &&
           std::abs(int(GetGValue(a)) - int(GetGValue(b))) <= tolerance &&
           std::abs(int(GetBValue(a)) - int(GetBValue(b))) <= tolerance;
}

TEST_F(PokeTablePicture, CentreImageIsCroppedWhenLargeEnoughAndStretchedOtherwise)
{
    ASSERT_TRUE(platform::WritePng(m_skin.Path() + "/image/center.png", CoordinateSurface(1000, 800)));
    // The probe is a client position and the source is the picture position expected there.
    // Unscaled, the offset is (1000 - 720) / 2 = 140 and (800 - 650) / 2 = 75, so 719,649 shows
    // 859,724. Stretched, 110 * 1000 / 1100 = 100 and 65 * 800 / 650 = 80.
    struct Case {
        int w, h;
        POINT probe;
        POINT source;
    };
    // 720 x 650 shows the middle of the picture unscaled; 1100 x 650 is wider than the
    // picture, which is then stretched over the whole client.
    for (const Case& c : {Case{720, 650, {0, 0}, {140, 75}}, Case{720, 650, {719, 649}, {859, 724}},
                          Case{720, 650, {360, 300}, {500, 375}}, Case{1100, 650, {550, 325}, {500, 400}},
                          Case{1100, 650, {110, 65}, {100, 80}}}) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " at " << c.probe.x << "," << c.probe.y);
        Open(c.w, c.h);
        m_table->ResizeBackBuffer({0, 0, c.w, c.h});
        m_wnd.Invalidate();
        headless::Pump();
        // An unscaled copy must match exactly; stretching may blend neighbouring pixels, so each
        // channel may be off by 2.
        EXPECT_TRUE(Near(At(c.probe.x, c.probe.y), CoordinateColour(c.source.x, c.source.y), c.w == 720 ? 0 : 2));
        Close();
    }
}

TEST_F(PokeTablePicture, CentreImageLargerThanTheScreenShowsTheSameMiddle)
{
    // Only the screen's part of the picture is kept; odd margins must not move the middle.
    ASSERT_TRUE(platform::WritePng(m_skin.Path() + "/image/center.png", CoordinateSurface(1000, 800)));
    // Halving in two steps would lose a pixel here: 199 / 2 = 99 for the picture in the screen and
    // 81 / 2 = 40 for the client in the screen give 139, not the 140 of the direct way.
    headless::SetScreenSize(801, 701);
    Open(720, 650);
    m_table->ResizeBackBuffer({0, 0, 720, 650});
    m_wnd.Invalidate();
    headless::Pump();
    for (POINT probe : {POINT{0, 0}, POINT{719, 649}, POINT{360, 300}}) {
        SCOPED_TRACE(testing::Message() << probe.x << "," << probe.y);
        EXPECT_EQ(At(probe.x, probe.y), CoordinateColour(probe.x + 140, probe.y + 75));
    }
}

TEST_F(PokeTablePicture, PatternBackgroundTilesFromTheTableWindowsOrigin)
{
    Open(400, 300);
    const HBITMAP tile = platform::CreateBitmapFromSurface(CoordinateSurface(16, 16));
    m_table->SetBkBitmap(tile);
    m_wnd.Invalidate();
    headless::Pump();
    // Probe 17,33 is the second column and third row of tiles and must show tile pixel 1,1. The
    // window offset 40,30 isn't a multiple of 16, so tiles counted from the screen's corner would
    // give other colours.
    for (POINT p : {POINT{0, 0}, POINT{17, 33}, POINT{250, 199}, POINT{399, 15}}) {
        EXPECT_EQ(At(p.x, p.y), CoordinateColour(p.x % 16, p.y % 16)) << p.x << "," << p.y;
    }
    // The table still holds the tile's handle, so it goes before the tile is deleted.
    m_table.reset();
    DeleteObject(tile);
}

TEST_F(PokeTablePicture, ShrinkingHandLeavesTheBackgroundWhereItsCardsWere)
{
    Open(1024, 768);
    CPokeHand& hand = m_table->MyHand();
    Fill(hand, {3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    m_table->DrawMyHand();
    // My hand lies right of seat 0's boards (right edge 220), top-aligned with them.
    const RECT r = m_table->m_rcMyHand;
    EXPECT_EQ(r, (RECT{225, 560, 225 + 15 * 9 + kCardW, 560 + kCardH + kRaise}));
    // Five pixels into the tenth card, which is the 3 because the hand runs from high to low. With
    // two cards the hand ends at x 260, so this spot at 365 proves that the old, wider area was
    // erased.
    const int lastCardX = 225 + 15 * 9 + 5;
    EXPECT_EQ(At(lastCardX, 560 + kRaise + 5), FaceColour(1, 3));
    Dump("hand-of-ten");

    hand.Clear();
    Fill(hand, {13, 14});
    m_table->DrawMyHand();
    EXPECT_EQ(At(lastCardX, 560 + kRaise + 5), kTable);
    EXPECT_EQ(At(225 + 5, 560 + kRaise + 5), FaceColour(1, 14));
    EXPECT_EQ(At(225 + 15 + 5, 560 + kRaise + 5), FaceColour(1, 13));
    // The first pixel right of the second card, at x 260, since a right edge is not part of its
    // rectangle.
    EXPECT_EQ(At(225 + 15 + kCardW, 560 + kRaise + 5), kTable);
}

TEST_F(PokeTablePicture, StopClockRestoresTheClockButKeepsThePlayedCardsOverIt)
{
    std::vector<SeatPlace> places = LargePlaces();
    places[1].clock = {120, 250, 152, 282}; // under the left edge of seat 1's played cards
    Open(1024, 768, places);
    m_table->StartChoice(1);
    EXPECT_EQ(At(125, 255), kClock);
    const card played[2] = {{2, 9}, {2, 10}};
    m_table->SetRecvCards(1, 2, played, 0);
    EXPECT_EQ(m_table->At(1).m_rcSent, (RECT{140, 260, 140 + 15 + kCardW, 260 + kCardH}));
    EXPECT_EQ(At(145, 265), FaceColour(2, 10));
    EXPECT_EQ(At(125, 255), kClock);

    // The clock and the cards overlap in x 140 to 152, y 260 to 282. Stopping the clock has to
    // restore its whole rectangle and then draw the cards again, so 145,255 turns to background
    // while 145,265 and 145,278 stay card.
    m_table->StopClock(1);
    EXPECT_EQ(At(125, 255), kTable);
    EXPECT_EQ(At(145, 255), kTable);
    EXPECT_EQ(At(145, 265), FaceColour(2, 10));
    EXPECT_EQ(At(145, 278), FaceColour(2, 10));
}

TEST_F(PokeTablePicture, ClockStartOfOneSeatRepairsTheNeighbourItsEraseCutInto)
{
    std::vector<SeatPlace> places = LargePlaces();
    places[1].sentAt = {200, 300};
    places[2].sentAt = {300, 300};
    Open(1024, 768, places);
    const card two[2] = {{0, 5}, {0, 6}};
    const card ten[10] = {{3, 3}, {3, 4}, {3, 5}, {3, 6}, {3, 7}, {3, 8}, {3, 9}, {3, 10}, {3, 11}, {3, 12}};
    // Seat 2 is drawn first so that seat 1's longer row covers it.
    m_table->SetRecvCards(2, 2, two, 0);
    m_table->SetRecvCards(1, 10, ten, 0);
    // Seat 1's ten cards (x 200 to 355) lie over seat 2's two (x 300 to 335).
    EXPECT_EQ(At(310, 310), FaceColour(3, 5));

    // Starting seat 1's clock erases its ten cards, and seat 2's two with them where they overlap.
    // Seat 2 must then be drawn again: its 6 shows from x 300, its 5 from 315, and beyond 335
    // there is only background.
    m_table->StartChoice(1);
    EXPECT_EQ(At(250, 310), kTable);
    EXPECT_EQ(At(310, 310), FaceColour(0, 6));
    EXPECT_EQ(At(325, 310), FaceColour(0, 5));
    EXPECT_EQ(At(345, 310), kTable);
}

TEST_F(PokeTablePicture, BackBufferStartsAtTheScreenClassSizeOrTheLargerClientAndFollowsIt)
{
    struct Case {
        // The size after Open and the size after ResizeBackBuffer. A client that exceeds the class
        // size in one direction replaces it whole: 700 x 700 stays 700 wide and isn't widened to
        // 720. The 1023 case shows that this width still belongs to the smaller class, since 580 x
        // 501 would fit in 720 x 650.
        int screenWidth;
        int w, h;
        SIZE first;
        SIZE rebuilt;
    };
    // A client larger than the screen class's buffer in either direction has its size from
    // the first build on.
    for (const Case& c : {Case{1024, 800, 600, {800, 600}, {800, 600}}, Case{1024, 700, 700, {700, 700}, {700, 700}},
                          Case{1024, 600, 400, {720, 650}, {720, 650}}, Case{1280, 720, 650, {720, 650}, {720, 650}},
                          Case{800, 800, 600, {800, 600}, {800, 600}}, Case{800, 500, 400, {580, 500}, {580, 500}},
                          Case{1023, 580, 501, {580, 501}, {580, 501}}}) {
        SCOPED_TRACE(testing::Message() << "screen " << c.screenWidth << ", client " << c.w << "x" << c.h);
        headless::SetScreenSize(c.screenWidth, 1024);
        Open(c.w, c.h);
        EXPECT_EQ(m_table->BackSize(), c.first);
        BITMAP info;
        ASSERT_TRUE(GetObject(m_table->BackBuffer(), &info));
        EXPECT_EQ((SIZE{info.bmWidth, info.bmHeight}), c.first);
        m_table->ResizeBackBuffer({0, 0, c.w, c.h});
        EXPECT_EQ(m_table->BackSize(), c.rebuilt);
        ASSERT_TRUE(GetObject(m_table->BackBuffer(), &info));
        EXPECT_EQ((SIZE{info.bmWidth, info.bmHeight}), c.rebuilt);
        Close();
    }
}

TEST_F(PokeTablePicture, NewBackgroundColourReachesABufferThatAlreadyFits)
{
    Open(400, 300);
    EXPECT_EQ(At(200, 150), kTable);
    // The client keeps its size between the two paints, so the colour change alone must cause the
    // background to be drawn anew.
    m_table->SetBkColor(RGB(90, 10, 10));
    m_wnd.Invalidate();
    headless::Pump();
    EXPECT_EQ(At(200, 150), RGB(90, 10, 10));
}

TEST_F(PokeTablePicture, WholeTableWithSeatsHandAndClocks)
{
    ASSERT_TRUE(platform::WritePng(m_skin.Path() + "/image/center.png", CoordinateSurface(1000, 800)));
    Open(1024, 768);
    for (int16_t loc = 0; loc < 4; ++loc) m_table->At(loc).name = "seat " + std::to_string(loc);
    Fill(m_table->MyHand(), {3, 5, 5, 8, 9, 11, 12, 14}, 0);
    m_table->MyHand().AddCard(17, 4);
    const card played[3] = {{1, 7}, {2, 7}, {3, 7}};
    m_table->SetRecvCards(2, 3, played, 0);
    m_wnd.Invalidate();
    headless::Pump();
    m_table->StartChoice(3);
    // The click lands 2 pixels into the first card and below the raise margin, so it hits a card
    // that isn't raised yet. The raised card then covers y 560 to 570, where the others leave
    // background.
    m_table->MyHand().ClickAt(2, kRaise + 2);
    m_table->DrawMyHand();
    Dump("whole");
    // The small joker sorts first and stands raised.
    EXPECT_EQ(At(225 + 5, 560 + 5), FaceColour(4, 17));
    EXPECT_EQ(At(225 + 15 + 5, 560 + kRaise + 5), FaceColour(0, 14));
    EXPECT_EQ(At(425, 125), FaceColour(3, 7));
    EXPECT_EQ(At(905, 265), kClock);
}

} // namespace
