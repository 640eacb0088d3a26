#include "platform/gfx/Png.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(Png, RoundTripsPremultipliedPixelsThroughStraightAlpha)
{
    Surface s(3, 2);
    // Opaque, transparent and half-transparent pixels; premultiplied values that survive
    // the trip through straight alpha exactly.
    const uint32_t pixels[] = {0xFFFF0000, 0xFF00FF00, 0x00000000, 0x80400000, 0x40004040, 0xFF123456};
    for (int i = 0; i < 6; ++i)
        s.SetPixel(i % 3, i / 3, pixels[i]);
    std::vector<uint8_t> bytes = EncodePng(s);
    ASSERT_FALSE(bytes.empty());
    std::optional<Surface> back = DecodePng(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, s);
}

TEST(Png, RejectsBrokenStreams)
{
    Surface s(4, 4, 0xFF808080);
    std::vector<uint8_t> bytes = EncodePng(s);
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + bytes.size() / 2);
    std::vector<uint8_t> garbage(64, 0x5A);
    EXPECT_FALSE(DecodePng(cut));
    EXPECT_FALSE(DecodePng(garbage));
    EXPECT_FALSE(DecodePng({}));
}

} // namespace
