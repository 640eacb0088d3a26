/*
 * Builds icon files byte by byte, decodes them through Image::FromMemory and compares the pictures
 * as rows of letters. The helpers stack up a file from the inside out: pixels and mask behind an
 * info header, then that picture behind a directory. PNG pictures come from EncodePng instead. The
 * last test damages such files one way at a time and expects an image that is null, along with a
 * diagnostic.
 */
#include "platform/gfx/Ico.h"

#include <gtest/gtest.h>

#include "platform/gfx/Image.h"
#include "platform/gfx/Png.h"
#include "platform/sys/Diagnostics.h"
#include "tests/platform/gfx/Picture.h"

using namespace platform;
using Gdiplus::Image;

namespace {

constexpr uint32_t K = 0xFF000000;
constexpr uint32_t R = 0xFFFF0000;
constexpr uint32_t G = 0xFF00FF00;
constexpr uint32_t B = 0xFF0000FF;
constexpr uint32_t W = 0xFFFFFFFF;
// Half-transparent blue, premultiplied.
constexpr uint32_t b = 0x80000080;
const std::map<uint32_t, char> kLetters{{0, ' '}, {K, '.'}, {R, 'R'}, {G, 'G'}, {B, 'B'}, {W, 'W'}, {b, 'b'}};
using Rows = std::vector<std::string>;
using Bytes = std::vector<uint8_t>;

// Appends the lowest byte first, as the icon format stores its numbers: 22 becomes 22, 0, 0, 0.
void Put32(Bytes& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(v >> 8 * i));
}

// An icon directory of the given pictures, each with its directory width, height and bit
// count, stored one after another behind the directory.
struct Entry {
    uint8_t width, height;
    uint16_t bits;
    Bytes bytes;
};
Bytes Ico(const std::vector<Entry>& pictures)
{
    Bytes out = {0, 0, 1, 0, uint8_t(pictures.size()), 0};
    // The first picture starts behind the 6-byte head and 16 bytes for each entry: at 22 for one
    // picture, at 70 for four.
    uint32_t offset = uint32_t(6 + 16 * pictures.size());
    for (const Entry& p : pictures) {
        // These eight bytes, the size and the offset make up one 16-byte entry. The offset then
        // moves on by this picture's size, so the pictures must be appended below in the same
        // order.
        out.insert(out.end(), {p.width, p.height, 0, 0, 1, 0, uint8_t(p.bits), 0});
        Put32(out, uint32_t(p.bytes.size()));
        Put32(out, offset);
        offset += uint32_t(p.bytes.size());
    }
    for (const Entry& p : pictures)
        out.insert(out.end(), p.bytes.begin(), p.bytes.end());
    return out;
}

// The info header of an icon bitmap of 2 x 2: its height counts the colour rows and the mask's.
Bytes IconHeader(uint16_t bits, uint32_t colours = 0)
{
    // A header of 40 bytes: width at byte 4, height at 8, bit count at 14 and the number of
    // colours at 32. The height of 4 is two colour rows and two mask rows.
    return {40, 0, 0, 0, 2, 0, 0, 0, 4, 0, 0, 0, 1, 0, uint8_t(bits), 0, 0, 0, 0, 0,
            0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, uint8_t(colours), 0, 0, 0, 0, 0, 0, 0};
}

// 32-bit pixels, bottom row first, then the AND mask (rows of 4 bytes, bottom first).
Bytes Icon32(const Bytes& bgra, const Bytes& mask)
{
    Bytes out = IconHeader(32);
    out.insert(out.end(), bgra.begin(), bgra.end());
    out.insert(out.end(), mask.begin(), mask.end());
    return out;
}

// The first four bytes are the bottom row, with nothing masked. In the top row 0x40 sets the
// second bit from the left, which is x 1.
const Bytes kMaskTopRight = {0, 0, 0, 0, 0x40, 0, 0, 0};

TEST(Ico, DecodesAPngEntry)
{
    Surface pixels(2, 1);
    pixels.SetPixel(0, 0, R);
    pixels.SetPixel(1, 0, b);
    const Bytes png = EncodePng(pixels);
    // The directory written out: one 2 x 1 picture of 32 bits, right behind the 22 bytes of
    // the directory.
    Bytes ico = {0, 0, 1, 0, 1, 0, 2, 1, 0, 0, 1, 0, 32, 0};
    Put32(ico, uint32_t(png.size()));
    ico.insert(ico.end(), {22, 0, 0, 0});
    ico.insert(ico.end(), png.begin(), png.end());
    std::unique_ptr<Image> image = Image::FromMemory(ico);
    EXPECT_EQ(Picture(image->Pixels(), kLetters), (Rows{"Rb"}));
}

TEST(Ico, DecodesBitmapEntriesWithTheirMask)
{
    struct Case {
        const char* what;
        Bytes dib;
        Rows picture;
    };
    Bytes oneBit = IconHeader(1, 2);
    // The colour table (black, white), rows of 4 bytes bottom first, then the mask: the top
    // right pixel is transparent.
    oneBit.insert(oneBit.end(), {0, 0, 0, 0, 255, 255, 255, 0, 0x40, 0, 0, 0, 0x80, 0, 0, 0});
    // The one-bit rows before this read 0x40 for the bottom, black then white, and 0x80 for the
    // top, white then black. The mask hides that black pixel.
    oneBit.insert(oneBit.end(), kMaskTopRight.begin(), kMaskTopRight.end());
    Bytes eightBit = IconHeader(8, 3);
    eightBit.insert(eightBit.end(), {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0});
    // Indices into the three colours above, stored blue first: 0 is red, 1 green, 2 blue. The
    // bottom row is 2, 2 and the top row 0, 1, whose green pixel the mask hides.
    eightBit.insert(eightBit.end(), {2, 2, 0, 0, 0, 1, 0, 0});
    eightBit.insert(eightBit.end(), kMaskTopRight.begin(), kMaskTopRight.end());
    // With alpha present, the last pixel's blue of 255 at alpha 128 is premultiplied to 128, the
    // letter b, although the mask marks it. When every alpha byte is 0 the pixels count as opaque
    // and the mask decides.
    const Case cases[] = {
        {"1 bit", oneBit, {"W ", ".W"}},
        {"8 bits", eightBit, {"R ", "BB"}},
        {"32 bits with alpha: the mask is not used",
         Icon32({255, 0, 0, 255, 0, 0, 255, 255, 0, 255, 0, 255, 255, 0, 0, 128}, kMaskTopRight),
         {"Gb", "BR"}},
        {"32 bits without alpha: the mask is",
         Icon32({255, 0, 0, 0, 0, 0, 255, 0, 0, 255, 0, 0, 255, 255, 255, 0}, kMaskTopRight),
         {"G ", "BR"}},
    };
    for (const Case& c : cases) {
        ClearDiagnostics();
        // The directory claims 32 bits for every case, so the 1-bit and 8-bit pictures come out
        // right only if their own header is followed.
        std::unique_ptr<Image> image = Image::FromMemory(Ico({Entry{2, 2, 32, c.dib}}));
        EXPECT_EQ(Picture(image->Pixels(), kLetters), c.picture) << c.what;
    }
}

TEST(Ico, TakesTheLargestPictureAndOfEqualSizesTheDeepest)
{
    const Bytes small = EncodePng(Surface(1, 1, R));
    const Bytes large = EncodePng(Surface(2, 2, G));
    const Bytes deep = EncodePng(Surface(2, 2, B));
    // The wanted picture is third, with a larger one before it and smaller ones at both ends, so
    // taking the first or the last entry would fail. The bit counts compared are the directory's,
    // 8 against 32.
    std::unique_ptr<Image> image = Image::FromMemory(Ico({{1, 1, 32, small}, {2, 2, 8, large}, {2, 2, 32, deep}, {1, 1, 32, small}}));
    EXPECT_EQ(Picture(image->Pixels(), kLetters), (Rows{"BB", "BB"}));
}

TEST(Ico, BrokenOrTruncatedFilesGiveNoImageAndSaySo)
{
    // The sound file is 86 bytes: 22 of directory, 40 of header, 16 of pixels and 8 of mask.
    // Cutting it to 20 bytes ends it inside its only entry.
    const Bytes good = Ico({{2, 2, 32, Icon32({255, 0, 0, 255, 0, 0, 255, 255, 0, 255, 0, 255, 128, 0, 0, 128}, kMaskTopRight)}});
    const Bytes png = EncodePng(Surface(2, 2, R));
    struct Case {
        const char* what;
        Bytes bytes;
        const char* said;
    };
    const Case cases[] = {
        {"directory cut in its entries", Bytes(good.begin(), good.begin() + 20), "cut short"},
        {"picture beyond the file", Bytes(good.begin(), good.end() - 1), "beyond"},
        {"mask cut short",
         Ico({{2, 2, 32, Icon32({255, 0, 0, 255, 0, 0, 255, 255, 0, 255, 0, 255, 128, 0, 0, 128}, {0, 0, 0, 0})}}),
         "AND mask"},
        {"colour rows cut short", Ico({{2, 2, 32, Icon32({255, 0, 0, 255}, {})}}), "cut short"},
        {"bitmap of one row in all", [] {
             Bytes dib = IconHeader(32);
             // The height covers colour and mask rows together, so a height of 1 halves to no
             // colour row at all.
             dib[8] = 1;
             dib.insert(dib.end(), 12, 0);
             return Ico({{2, 2, 32, dib}});
         }(), "bad size"},
        {"picture that is no bitmap", Ico({{2, 2, 32, Bytes(48, 7)}}), "DecodeDib"},
        {"cut PNG entry", Ico({{2, 2, 32, Bytes(png.begin(), png.begin() + 40)}}), ""},
        {"picture offset past the end", [&] {
             Bytes b = good;
             // Bytes 18 to 21 hold the entry's picture offset, lowest byte first. Setting the two
             // outer ones turns 22 into 0x7F0000FF, far past the end of the file.
             b[18] = 0xFF;
             b[21] = 0x7F;
             return b;
         }(), "beyond"},
    };
    for (const Case& c : cases) {
        ClearDiagnostics();
        std::unique_ptr<Image> image = Image::FromMemory(c.bytes);
        // Even a broken file gives an Image object, one that reports itself null. The ASSERT
        // guards the call below it.
        ASSERT_TRUE(image) << c.what;
        EXPECT_TRUE(image->IsNull()) << c.what;
        EXPECT_FALSE(DiagnosticLines().empty()) << c.what << ": refused without a word";
        EXPECT_TRUE(DiagnosticsContain(c.said)) << c.what;
    }
    // A directory of no pictures is no icon.
    EXPECT_FALSE(IsIco(Bytes{0, 0, 1, 0, 0, 0}));
    // IsIco is asked about the sound file as well, so an answer of false for everything would not
    // pass.
    EXPECT_TRUE(IsIco(good));
}

} // namespace
