/*
 * Draws through device contexts and compares the pixels that result, written as rows of letters. A
 * window context is built over a surface with an origin and a clip region, while a memory context
 * draws into whatever bitmap is selected into it. The tests go through clipping, copying, scaling,
 * brushes and lines, then what the handle calls do once a bitmap is deleted or a size is refused.
 * Coordinates given to a context are relative to its origin, but the pictures show the whole
 * surface.
 */
#include "platform/gfx/CDC.h"

#include <gtest/gtest.h>

#include "tests/platform/gfx/Picture.h"

using namespace platform;

namespace {

constexpr uint32_t K = 0xFF000000; // opaque black, the surfaces' starting colour
// Surface pixels hold alpha in the top byte, then red, green and blue. The drawing calls take
// RGB() values instead, which carry no alpha.
constexpr uint32_t R = 0xFFFF0000;
constexpr uint32_t G = 0xFF00FF00;
constexpr uint32_t B = 0xFF0000FF;
constexpr uint32_t W = 0xFFFFFFFF;
const std::map<uint32_t, char> kLetters{{K, '.'}, {R, 'R'}, {G, 'G'}, {B, 'B'}, {W, 'W'}};

using Rows = std::vector<std::string>;

// A memory context over a fresh bitmap of opaque black, deleted with the fixture.
struct MemoryBitmap {
    MemoryBitmap(int w, int h) : bitmap(CreateCompatibleBitmap(nullptr, w, h)) { dc.SelectObject(bitmap); }
    // This body runs before dc is destroyed, so the bitmap is deleted while still selected.
    ~MemoryBitmap() { DeleteObject(bitmap); }
    // BitmapSurface gives null for a deleted handle, so this may be used only while the bitmap
    // lives.
    const Surface& Pixels() const { return *BitmapSurface(bitmap); }
    HBITMAP bitmap;
    CDC dc;
};

TEST(CDC, WindowContextDrawsThroughOriginInsideVisiblePart)
{
    Surface top(6, 4, K);
    // The child window sits at (2, 1) and only its 3 x 2 visible part may be drawn.
    CDC dc(top, {2, 1}, Region(RECT{2, 1, 5, 3}));
    dc.FillSolidRect(RECT{-5, -5, 50, 50}, RGB(255, 0, 0));
    dc.SetPixel(0, 0, RGB(0, 255, 0));
    EXPECT_EQ(Picture(top, kLetters), (Rows{"......", "..GRR.", "..RRR.", "......"}));
    EXPECT_EQ(dc.GetPixel(0, 0), RGB(0, 255, 0));
    RECT box;
    // The region was given in surface coordinates, but the box comes back relative to the origin:
    // (2, 1, 5, 3) less (2, 1) is (0, 0, 3, 2).
    EXPECT_EQ(dc.GetClipBox(&box), SIMPLEREGION);
    EXPECT_EQ(box, (RECT{0, 0, 3, 2}));
}

TEST(CDC, ClipRectanglesExcludeAddUpAndCanBeReset)
{
    MemoryBitmap m(5, 3);
    m.dc.ExcludeClipRect(RECT{0, 0, 2, 2});
    // The first exclusion takes columns 0 and 1 from rows 0 and 1, this one takes columns 3 and 4
    // from rows 1 and 2. Column 2 is left whole.
    m.dc.ExcludeClipRect(RECT{3, 1, 5, 3});
    m.dc.FillSolidRect(RECT{0, 0, 5, 3}, RGB(255, 0, 0));
    EXPECT_EQ(Picture(m.Pixels(), kLetters), (Rows{"..RRR", "..R..", "RRR.."}));

    // A null region lifts both exclusions. The new clip (1, 1, 3, 2) then moves by (2, 1) to (3,
    // 2, 5, 3), the last two pixels of the bottom row.
    m.dc.SelectClipRgn(nullptr);
    m.dc.IntersectClipRect(RECT{1, 1, 3, 2});
    m.dc.OffsetClipRgn(2, 1);
    m.dc.FillSolidRect(RECT{0, 0, 5, 3}, RGB(0, 0, 255));
    EXPECT_EQ(Picture(m.Pixels(), kLetters), (Rows{"..RRR", "..R..", "RRRBB"}));

    Region only(RECT{0, 0, 1, 1});
    EXPECT_EQ(m.dc.SelectClipRgn(&only), SIMPLEREGION);
    m.dc.FillSolidRect(RECT{0, 0, 5, 3}, RGB(0, 255, 0));
    EXPECT_EQ(Picture(m.Pixels(), kLetters)[0], "G.RRR");
    // Taking away the one pixel still in the clip leaves nothing, which the return value reports.
    EXPECT_EQ(m.dc.ExcludeClipRect(RECT{0, 0, 1, 1}), NULLREGION);
}

TEST(CDC, BitBltCopiesSubRectangleBetweenContexts)
{
    MemoryBitmap src(4, 2);
    src.dc.FillSolidRect(RECT{0, 0, 2, 2}, RGB(255, 0, 0));
    src.dc.FillSolidRect(RECT{2, 0, 4, 2}, RGB(0, 255, 0));
    Surface top(5, 3, K);
    CDC window(top, {1, 0}, Region(top.Bounds()));
    // Two columns from x 1 of the source, to (1, 1) of the window; the source's edge ends the copy.
    EXPECT_TRUE(window.BitBlt(1, 1, 2, 5, &src.dc, 1, 0, SRCCOPY));
    // Window (1, 1) is surface (2, 1). Source columns 1 and 2 are red and green, and of the five
    // rows asked for the source has two.
    EXPECT_EQ(Picture(top, kLetters), (Rows{".....", "..RG.", "..RG."}));
}

TEST(CDC, BitBltWithinOneSurfaceReadsTheOldPixels)
{
    MemoryBitmap m(5, 1);
    m.dc.SetPixel(0, 0, RGB(255, 0, 0));
    m.dc.SetPixel(1, 0, RGB(0, 255, 0));
    m.dc.SetPixel(2, 0, RGB(0, 0, 255));
    // Source and target overlap by two pixels. A plain copy from left to right would read pixels
    // it had just written and spread red over the row.
    EXPECT_TRUE(m.dc.BitBlt(1, 0, 3, 1, &m.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(Picture(m.Pixels(), kLetters)[0], "RRGB.");
}

TEST(CDC, BitBltKeepsAlphaAndRefusesUnknownRasterOperations)
{
    MemoryBitmap dst(1, 1);
    CDC src;
    HBITMAP half = CreateBitmapFromSurface(Surface(1, 1, 0x80400000));
    src.SelectObject(half);
    EXPECT_FALSE(dst.dc.BitBlt(0, 0, 1, 1, &src, 0, 0, 0x00EE0086));
    // A refused operation must leave the target untouched.
    EXPECT_EQ(dst.Pixels().Pixel(0, 0), K);
    EXPECT_TRUE(dst.dc.BitBlt(0, 0, 1, 1, &src, 0, 0, SRCCOPY));
    // The pixel arrives with its alpha of 0x80, neither blended with the black below nor made
    // opaque.
    EXPECT_EQ(dst.Pixels().Pixel(0, 0), 0x80400000u);
    DeleteObject(half);
}

TEST(CDC, StretchBltScalesByNearestPixel)
{
    MemoryBitmap src(2, 1);
    src.dc.SetPixel(0, 0, RGB(255, 0, 0));
    src.dc.SetPixel(1, 0, RGB(0, 0, 255));
    MemoryBitmap dst(5, 2);
    EXPECT_TRUE(dst.dc.StretchBlt(0, 0, 4, 2, &src.dc, 0, 0, 2, 1, SRCCOPY));
    // Four columns from two: target columns 0 and 1 take source column 0, columns 2 and 3 take
    // column 1. Column 4 lies outside the target rectangle.
    EXPECT_EQ(Picture(dst.Pixels(), kLetters), (Rows{"RRBB.", "RRBB."}));
    MemoryBitmap shrunk(2, 1);
    EXPECT_TRUE(shrunk.dc.StretchBlt(0, 0, 1, 1, &dst.dc, 0, 0, 4, 2, SRCCOPY));
    // One pixel from "RRBB" comes out blue, so the sample is not taken at the left edge, which is
    // red.
    EXPECT_EQ(Picture(shrunk.Pixels(), kLetters)[0], "B.");
}

TEST(CDC, PatternBrushRepeatsFromOriginAndOutlivesItsBitmap)
{
    HBITMAP tile = CreateCompatibleBitmap(nullptr, 2, 1);
    {
        CDC t;
        t.SelectObject(tile);
        t.SetPixel(0, 0, RGB(255, 0, 0));
        t.SetPixel(1, 0, RGB(0, 0, 255));
    }
    // The brush must keep pixels of its own, because the tile is deleted before the first fill.
    HBRUSH brush = CreatePatternBrush(tile);
    ASSERT_TRUE(brush);
    EXPECT_TRUE(DeleteObject(tile));
    Surface top(6, 1, K);
    CDC dc(top, {1, 0}, Region(top.Bounds()));
    dc.FillRect(RECT{1, 0, 4, 1}, brush);
    // The pattern is counted from the context's origin, not from the filled rectangle: x 1 to 3
    // give blue, red, blue, which land on surface columns 2 to 4.
    EXPECT_EQ(Picture(top, kLetters)[0], "..BRB.");
    EXPECT_TRUE(DeleteObject(brush));
    // A deleted brush paints nothing, so the picture stays as it was.
    dc.FillRect(RECT{-1, 0, 5, 1}, brush);
    EXPECT_EQ(Picture(top, kLetters)[0], "..BRB.");
}

TEST(CDC, Draws3dRectAndLinesWithoutEndPoints)
{
    MemoryBitmap m(5, 4);
    m.dc.Draw3dRect(RECT{0, 0, 4, 3}, RGB(255, 255, 255), RGB(0, 0, 255));
    // The second colour wins at the top right and bottom left corners.
    EXPECT_EQ(Picture(m.Pixels(), kLetters), (Rows{"WWWB.", "W..B.", "BBBB.", "....."}));

    HPEN green = CreatePen(PS_SOLID, 1, RGB(0, 255, 0));
    m.dc.SelectObject(green);
    m.dc.MoveTo(4, 3);
    // Each line leaves out its end point, but the next one starts there: this draws x 4 to 1, and
    // the line up to (0, 1) draws (0, 3) and (0, 2). The white pixel at (0, 1) survives.
    m.dc.LineTo(0, 3);
    m.dc.LineTo(0, 1);
    m.dc.MoveTo(4, 0);
    m.dc.LineTo(4, 2);
    EXPECT_EQ(Picture(m.Pixels(), kLetters), (Rows{"WWWBG", "W..BG", "GBBB.", "GGGGG"}));
    DeleteObject(green);
}

TEST(CDC, FocusRectInvertsEveryOtherPixelAndTwiceRestores)
{
    MemoryBitmap m(4, 3);
    m.dc.DrawFocusRect(RECT{0, 0, 4, 3});
    // On the outline, the pixels whose x + y is even are inverted. (1, 1) is even too but lies
    // inside, so it stays black.
    EXPECT_EQ(Picture(m.Pixels(), kLetters), (Rows{"W.W.", "...W", "W.W."}));
    m.dc.DrawFocusRect(RECT{0, 0, 4, 3});
    EXPECT_EQ(Picture(m.Pixels(), kLetters), (Rows{"....", "....", "...."}));
}

TEST(CDC, DeletedBitmapFailsSafely)
{
    HBITMAP bitmap = CreateCompatibleBitmap(nullptr, 3, 3);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(bitmap);
    ASSERT_TRUE(DeleteObject(bitmap));
    EXPECT_FALSE(DeleteObject(bitmap));
    BITMAP info;
    EXPECT_FALSE(GetObject(bitmap, &info));
    EXPECT_EQ(BitmapSurface(bitmap), nullptr);
    EXPECT_EQ(CreatePatternBrush(bitmap), nullptr);
    // The context still has the dead bitmap selected; the fill must simply have no effect, and
    // copies from or to this context report failure.
    dc.FillSolidRect(RECT{0, 0, 3, 3}, RGB(255, 0, 0));
    MemoryBitmap other(3, 3);
    EXPECT_FALSE(other.dc.BitBlt(0, 0, 3, 3, &dc, 0, 0, SRCCOPY));
    EXPECT_FALSE(dc.BitBlt(0, 0, 3, 3, &other.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(dc.SelectObject(bitmap), nullptr);
    // Putting the first selection's null back deselects, so later drawing goes nowhere.
    HBITMAP live = CreateCompatibleBitmap(nullptr, 1, 1);
    CDC restored;
    EXPECT_EQ(restored.SelectObject(live), nullptr);
    // Selecting returns the previous bitmap, here the live one.
    EXPECT_EQ(restored.SelectObject(HBITMAP{}), live);
    restored.SetPixel(0, 0, RGB(255, 0, 0));
    EXPECT_EQ(BitmapSurface(live)->Pixel(0, 0), K);
    DeleteObject(live);
    // A new bitmap never gets the old handle.
    HBITMAP next = CreateCompatibleBitmap(nullptr, 3, 3);
    EXPECT_NE(next, bitmap);
    DeleteObject(next);
}

TEST(CDC, BitmapsReportSizeAndRefuseBadSizes)
{
    HBITMAP bitmap = CreateCompatibleBitmap(nullptr, 13 * 71, 5 * 96);
    BITMAP info;
    ASSERT_TRUE(GetObject(bitmap, &info));
    EXPECT_EQ(info.bmWidth, 923);
    EXPECT_EQ(info.bmHeight, 480);
    DeleteObject(bitmap);
    EXPECT_EQ(CreateCompatibleBitmap(nullptr, 0, 5), nullptr);
    EXPECT_EQ(CreateCompatibleBitmap(nullptr, 100000, 5), nullptr);
}

} // namespace
