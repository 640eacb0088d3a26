/*
 * Checks how an image list cuts a bitmap strip into images, draws them with one colour left out,
 * and turns down bad input. A small strip is added to a list, an image is drawn on a plain
 * surface, and single pixels of that surface are compared with the expected colour.
 */
#include "platform/ui/CImageList.h"

#include "platform/gfx/Color.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kBack = RGB(10, 20, 30);

// A strip of two 4 x 4 images: red and blue, each with a magenta corner pixel.
HBITMAP Strip()
{
    Surface pixels(8, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            pixels.SetPixel(x, y, ArgbFromColorref(x < 4 ? RGB(255, 0, 0) : RGB(0, 0, 255)));
    pixels.SetPixel(0, 0, ArgbFromColorref(kMagenta));
    pixels.SetPixel(4, 0, ArgbFromColorref(kMagenta));
    // The caller owns the bitmap and deletes it with DeleteObject.
    return CreateBitmapFromSurface(std::move(pixels));
}

// The image is drawn at (2, 2) and probe is in target coordinates, so a 4 x 4 image covers 2 to 5
// both ways: probe (2, 2) hits the magenta corner and (6, 6) lies just outside.
COLORREF DrawnAt(const CImageList& list, int index, POINT probe)
{
    Surface target(10, 10);
    for (uint32_t& pixel : target.Pixels())
        pixel = ArgbFromColorref(kBack);
    CDC dc(target, {0, 0}, Region(target.Bounds()));
    list.Draw(&dc, index, {2, 2});
    return ColorrefFromArgb(target.Pixel(probe.x, probe.y));
}

TEST(ImageList, CutsAStripIntoImagesAndDrawsTheMaskColourAsTransparent)
{
    CImageList list;
    ASSERT_TRUE(list.Create(4, 4, ILC_COLORDDB | ILC_MASK, 8, 8));
    HBITMAP strip = Strip();
    EXPECT_EQ(list.Add(strip, kMagenta), 0);
    // Add returns the index of the first new image; each 8-pixel strip gives two, so the second
    // strip starts at 2.
    EXPECT_EQ(list.Add(strip, kMagenta), 2);
    EXPECT_EQ(list.GetImageCount(), 4);
    struct Case {
        int index;
        POINT probe;
        COLORREF colour;
    };
    for (Case c : {Case{0, {3, 3}, RGB(255, 0, 0)}, Case{1, {3, 3}, RGB(0, 0, 255)}, Case{1, {2, 2}, kBack},
                   Case{0, {6, 6}, kBack}, Case{3, {5, 5}, RGB(0, 0, 255)}})
        EXPECT_EQ(DrawnAt(list, c.index, c.probe), c.colour) << c.index << " at " << c.probe.x << "," << c.probe.y;
    EXPECT_FALSE(list.Draw(nullptr, 0, {0, 0}));
    EXPECT_EQ(DrawnAt(list, 9, {3, 3}), kBack) << "a bad index draws nothing";
    EXPECT_TRUE(list.Remove(0));
    EXPECT_EQ(list.GetImageCount(), 3);
    DeleteObject(strip);
}

TEST(ImageList, RefusesWhatItCannotHold)
{
    CImageList list;
    HBITMAP strip = Strip();
    EXPECT_EQ(list.Add(strip, kMagenta), -1) << "not created";
    ASSERT_TRUE(list.Create(16, 16, ILC_COLOR, 1, 1));
    // The strip is 8 x 4, so not one 16 x 16 image can be cut from it.
    EXPECT_EQ(list.Add(strip, kMagenta), -1) << "smaller than one image";
    DeleteObject(strip);
    EXPECT_EQ(list.Add(static_cast<HBITMAP>(nullptr), kMagenta), -1);
    // Both adds failed, so there is no image 0 to remove.
    EXPECT_FALSE(list.Remove(0));
}

} // namespace
