/*
 * Combines, moves and queries regions, and compares the rectangles they are made of. Those
 * comparisons rely on one fixed form: bands from top to bottom, rectangles from left to right
 * within a band, and touching pieces joined. Two regions covering the same pixels are therefore
 * equal however they were built.
 */
#include "platform/gfx/Region.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(Region, CombinesRectanglesByEveryMode)
{
    const Region a(RECT{0, 0, 4, 4});
    const Region b(RECT{2, 2, 6, 6});
    struct Case {
        RegionMode mode;
        std::vector<RECT> expected;
    };
    // The overlap of the two squares is (2, 2) to (4, 4), so their edges cut the union into bands
    // at rows 2 and 4. With RGN_OR the middle band runs unbroken from 0 to 6; RGN_XOR leaves the
    // overlap out and splits it in two.
    const Case cases[] = {
        {RGN_AND, {{2, 2, 4, 4}}},
        {RGN_OR, {{0, 0, 4, 2}, {0, 2, 6, 4}, {2, 4, 6, 6}}},
        {RGN_XOR, {{0, 0, 4, 2}, {0, 2, 2, 4}, {4, 2, 6, 4}, {2, 4, 6, 6}}},
        {RGN_DIFF, {{0, 0, 4, 2}, {0, 2, 2, 4}}},
        {RGN_COPY, {{0, 0, 4, 4}}},
    };
    for (const Case& c : cases) {
        Region r = Region::Combine(a, b, c.mode);
        EXPECT_EQ(std::vector<RECT>(r.Rects().begin(), r.Rects().end()), c.expected) << c.mode;
    }
}

TEST(Region, SamePixelsGiveEqualRegions)
{
    const RECT halves[] = {{0, 0, 5, 10}, {5, 0, 10, 10}};
    // The third rectangle lies wholly inside the other two and must leave no trace.
    const RECT stacked[] = {{0, 0, 10, 3}, {0, 3, 10, 10}, {2, 2, 4, 4}};
    EXPECT_EQ(Region::FromRects(halves), Region(RECT{0, 0, 10, 10}));
    EXPECT_EQ(Region::FromRects(stacked), Region(RECT{0, 0, 10, 10}));
    EXPECT_EQ(Region::FromRects(stacked).Kind(), SIMPLEREGION);
}

TEST(Region, ExcludingEverythingLeavesNullRegion)
{
    Region r = Region::Combine(Region(RECT{1, 1, 3, 3}), Region(RECT{0, 0, 5, 5}), RGN_DIFF);
    EXPECT_TRUE(r.IsEmpty());
    EXPECT_EQ(r.Kind(), NULLREGION);
    EXPECT_EQ(r.GetBox(), RECT{});
    // A rectangle of no width holds no pixel, whatever its height.
    EXPECT_EQ(Region(RECT{3, 3, 3, 8}).Kind(), NULLREGION);
}

TEST(Region, OffsetMovesAndHitTestsFollow)
{
    Region r = Region::Combine(Region(RECT{0, 0, 4, 4}), Region(RECT{1, 1, 3, 3}), RGN_DIFF);
    r.Offset(10, 20);
    EXPECT_EQ(r.GetBox(), (RECT{10, 20, 14, 24}));
    EXPECT_TRUE(r.Contains({10, 20}));
    EXPECT_FALSE(r.Contains({11, 21}));
    // Right and bottom edges are exclusive: the region spans columns 10 to 13.
    EXPECT_FALSE(r.Contains({14, 20}));
    EXPECT_TRUE(r.Intersects(RECT{13, 23, 20, 30}));
    // This rectangle fills exactly the hole, so it lies inside the bounding box but touches no
    // pixel of the region.
    EXPECT_FALSE(r.Intersects(RECT{11, 21, 13, 23}));
}

TEST(Region, FromOpaquePixelsKeepsHalfAndMoreAlpha)
{
    // A ring: opaque border, transparent centre, one pixel just below half alpha.
    Surface s(4, 3, 0xFF000000);
    s.SetPixel(1, 1, 0);
    // 0x7F is just too little and 0x80 just enough, so the middle row keeps its two border pixels
    // only.
    s.SetPixel(2, 1, 0x7F000000);
    s.SetPixel(3, 2, 0x80000000);
    Region r = Region::FromOpaquePixels(s);
    EXPECT_EQ(std::vector<RECT>(r.Rects().begin(), r.Rects().end()),
              (std::vector<RECT>{{0, 0, 4, 1}, {0, 1, 1, 2}, {3, 1, 4, 2}, {0, 2, 4, 3}}));
    EXPECT_TRUE(Region::FromOpaquePixels(Surface(3, 3, 0)).IsEmpty());
}

} // namespace
