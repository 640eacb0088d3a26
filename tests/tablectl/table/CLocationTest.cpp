// What every seat does the same way: its earlier tricks shown again, its start sign, and
// the height of a wrapped name line.

#include "platform/sys/Text.h"
#include "platform/ui/headless/HeadlessBackend.h"
#include "tablectl/hand/CardOrder.h"
#include "tests/tablectl/FixedTable.h"
#include "tests/tablectl/TableAssets.h"

#include <gtest/gtest.h>

using namespace tabletest;
namespace headless = platform::headless;

namespace {

constexpr COLORREF kTable = RGB(0, 90, 40);

class Location : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The order of shown cards depends on these globals, so they are set for every test and
        // not left to the one before.
        g_nLevelValue = 2;
        g_bSortWithColour = 1;
        platform::UseTestFont(true);
        ASSERT_TRUE(m_wnd.Create("table", WS_VISIBLE, {0, 0, 1024, 768}, nullptr));
        m_table.CreateLocations(4, 2);
        m_table.m_clrBack = kTable;
        m_table.SetCardBitmap(m_face, nullptr);
        m_table.InitPoke(15, 15, 25, 0, kTable);
        m_wnd.table = &m_table;
        m_wnd.Invalidate();
        headless::Pump();
        // As the control's WM_SIZE does once the first paint has made the background.
        m_table.ResizeBackBuffer({0, 0, 1024, 768});
        m_wnd.Invalidate();
        headless::Pump();
    }
    void TearDown() override
    {
        // Detached first, so that a paint during the destruction or the last pump no longer
        // reaches the table.
        m_wnd.table = nullptr;
        m_wnd.DestroyWindow();
        headless::Pump();
        platform::UseTestFont(false);
    }
    ~Location() override { DeleteObject(m_face); }
    // The surface stores ARGB, while kTable and the face colours are COLORREF, whose red and blue
    // are the other way round.
    COLORREF At(int x, int y) const { return platform::ColorrefFromArgb(m_wnd.GetSurface()->Pixel(x, y)); }

    HBITMAP m_face = MakeFaceBitmap(20, 28);
    FixedTableWnd m_wnd;
    // Built from m_wnd, so it has to be declared after it.
    FixedTable m_table{m_wnd, LargePlaces()};
};

TEST_F(Location, MeasureTextGivesTheWrappedHeight)
{
    struct Case {
        int16_t width;
        std::u8string text;
        int16_t height;
    };
    // The test font: 12 pixels a line, 12 wide a Chinese character.
    for (const Case& c : {Case{120, u8"东南西北", 12}, Case{60, u8"东南西北中发白一二三", 24}, Case{24, u8"东南西北中", 36}}) {
        EXPECT_EQ(m_table.Seat(1).MeasureText(c.width, platform::gbk(c.text)), c.height) << c.width;
    }
}

TEST_F(Location, ShowTrickShowsAnEarlierTrickAndIgnoresOneItDoesNotHave)
{
    CLocation& seat = m_table.Seat(2);
    seat.Tricks() = {{{1, 4}, {2, 4}}, {{3, 13}}};
    // There are two tricks, 0 and 1, so 2 and -1 lie just outside both ends and leave the shown
    // cards alone.
    seat.ShowTrick(2);
    seat.ShowTrick(-1);
    EXPECT_EQ(seat.SentPoke().GetCount(), 0);
    seat.ShowTrick(1);
    ASSERT_EQ(seat.SentPoke().GetCount(), 1);
    EXPECT_EQ(At(425, 125), FaceColour(3, 13));
    seat.ShowTrick(0);
    EXPECT_EQ(seat.SentPoke().GetCount(), 2);
    EXPECT_EQ(At(425, 125), FaceColour(2, 4));
    // The cards start 15 apart and are 20 wide: two cover x 420 to 455, and 455 is the first pixel
    // past them.
    EXPECT_EQ(At(440 + 15, 125), kTable);
}

TEST_F(Location, PlayedCardsShrinkingFromTenToTwoLeaveTheOldAreaErased)
{
    CLocation& seat = m_table.Seat(2);
    for (int v = 3; v <= 12; ++v) seat.SentPoke().AddCard(static_cast<int16_t>(v), 0);
    seat.Redraw(true);
    // The highest card stands at the left, so the 3 is the tenth, starting at 420 + 9 * 15 = 555.
    EXPECT_EQ(At(420 + 135 + 5, 125), FaceColour(0, 3));
    seat.SentPoke().Clear();
    seat.SentPoke().AddCard(13, 0);
    seat.SentPoke().AddCard(14, 0);
    seat.Redraw(true);
    EXPECT_EQ(At(420 + 135 + 5, 125), kTable);
    EXPECT_EQ(At(425, 125), FaceColour(0, 14));
    // With no cards only the old area is restored.
    seat.SentPoke().Clear();
    seat.Redraw(true);
    EXPECT_EQ(At(425, 125), kTable);
}

TEST_F(Location, SetStartSignRepaintsOnlyWhenRaised)
{
    FixedSeat& seat = m_table.At(3);
    seat.name = "three";
    seat.SetStartSign(false);
    EXPECT_EQ(At(927, 240), kTable);
    // The pixel lies where the sign is drawn, so its change shows that raising the sign painted
    // without a call to Redraw.
    seat.SetStartSign(true);
    EXPECT_TRUE(seat.StartSign());
    EXPECT_NE(At(927, 240), kTable);
}

} // namespace
