/*
 * Holds the row functions CopyRow, OverRow and CoverRow to the results of the one-pixel formulas,
 * and pins those formulas at their end values. The random input comes from a fixed seed, so a
 * failure can be repeated. Results are compared bit for bit, because a pixel must not change with
 * its position in a row.
 */
#include "platform/gfx/PixelRows.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/gfx/Surface.h"

using namespace platform;

namespace {

// Valid premultiplied pixels of every kind: opaque, transparent and in between.
std::vector<uint32_t> RandomPixels(std::mt19937& random, size_t n)
{
    std::vector<uint32_t> pixels(n);
    for (uint32_t& p : pixels) {
        // A quarter of the pixels is forced transparent and a quarter opaque, since an even spread
        // of alpha would seldom hit either end.
        uint32_t kind = random() % 4;
        uint32_t a = kind == 0 ? 0 : kind == 1 ? 255 : random() % 256;
        p = Premultiply(PackArgb(a, random() % 256, random() % 256, random() % 256));
    }
    return pixels;
}

// The four-at-a-time paths give exactly what the one-pixel formulas give, at every length.
TEST(PixelRows, WholeRowsMatchThePixelFormulas)
{
    std::mt19937 random(11);
    // Divided by four, these lengths leave 0, 1 or 3 pixels over, so both the groups and the
    // leftovers are exercised.
    for (size_t n : {1u, 3u, 4u, 5u, 15u, 16u, 17u, 71u}) {
        std::vector<uint32_t> src = RandomPixels(random, n), dst = RandomPixels(random, n);
        std::vector<uint8_t> coverage(n);
        for (uint8_t& c : coverage)
            c = uint8_t(random() % 3 == 0 ? 0 : random() % 256);

        std::vector<uint32_t> copied(n), over = dst, covered = dst;
        CopyRow(src.data(), copied.data(), n);
        OverRow(src.data(), over.data(), n);
        CoverRow(coverage.data(), 0xFF20C040, covered.data(), n);
        EXPECT_EQ(copied, src) << n;
        for (size_t i = 0; i < n; ++i) {
            EXPECT_EQ(over[i], BlendOver(dst[i], src[i])) << n << " at " << i;
            EXPECT_EQ(covered[i], Mix255(dst[i], 0xFF20C040, coverage[i])) << n << " at " << i;
        }
    }
}

TEST(PixelRows, BlendOverAndMixKeepTheEnds)
{
    EXPECT_EQ(BlendOver(0xFF123456, 0), 0xFF123456u);
    EXPECT_EQ(BlendOver(0xFF123456, 0xFF654321), 0xFF654321u);
    // Alpha 128 leaves 127/255 of the white, so green and blue become 127 and red 128 + 127 = 255.
    EXPECT_EQ(BlendOver(0xFFFFFFFF, 0x80800000), 0xFFFF7F7Fu);
    EXPECT_EQ(Mix255(0xFF123456, 0xFF654321, 0), 0xFF123456u);
    EXPECT_EQ(Mix255(0xFF123456, 0xFF654321, 255), 0xFF654321u);
}

} // namespace
