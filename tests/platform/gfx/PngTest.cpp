/*
 * Encodes small surfaces as PNG, decodes them again and expects equal pixels, or no surface at all
 * when the stream is damaged or claims a huge size. For the huge size an encoded 1 x 1 picture is
 * patched in place and its header checksum recomputed, so that the decoder gets as far as judging
 * the dimensions.
 */
#include "platform/gfx/Png.h"

#include <gtest/gtest.h>

#include "platform/sys/Diagnostics.h"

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

// The PNG chunk checksum.
uint32_t Crc32(const uint8_t* data, size_t n)
{
    uint32_t crc = 0xFFFFFFFF;
    for (size_t i = 0; i < n; ++i) {
        crc ^= data[i];
        // Each byte is worked off lowest bit first, which is why the remainder shifts to the
        // right.
        for (int k = 0; k < 8; ++k)
            crc = crc & 1 ? 0xEDB88320 ^ (crc >> 1) : crc >> 1;
    }
    return ~crc;
}

TEST(Png, RefusesHugeSizeBeforeAllocating)
{
    std::vector<uint8_t> bytes = EncodePng(Surface(1, 1, 0xFF000000));
    // The header chunk follows the 8-byte signature: length, "IHDR", width, height, ..., checksum.
    for (int i : {16, 20}) {
        // Sizes are stored highest byte first, so 00 01 00 00 is 65536.
        bytes[i] = 0x00;
        bytes[i + 1] = 0x01;
        bytes[i + 2] = 0x00;
        bytes[i + 3] = 0x00;
    }
    // The checksum covers the 4-byte chunk name and the 13 data bytes, 17 in all from offset 12,
    // but not the length before them. It is stored right behind, at 12 + 17 = 29, highest byte
    // first.
    uint32_t crc = Crc32(bytes.data() + 12, 17);
    for (int k = 0; k < 4; ++k)
        bytes[29 + k] = uint8_t(crc >> (24 - 8 * k));
    ClearDiagnostics();
    EXPECT_FALSE(DecodePng(bytes));
    EXPECT_TRUE(DiagnosticsContain("65536x65536"));
}

} // namespace
