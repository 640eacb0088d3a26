/*
 * Builds small GIF, BMP and PNG images in memory, decodes them through Image and compares the
 * pixels as rows of letters. The GIFs come from GifWriter, the bitmap from a byte array that some
 * cases copy and damage, and the PNGs from the platform's own encoder. Refusals are observed
 * through a shared diagnostics log, which the refusal checks clear beforehand. The Graphics tests
 * draw an Image through a CDC onto a Surface and then read that Surface back.
 */
#include "platform/gfx/Image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "tests/fixtures/GifWriter.h"
#include "tests/platform/gfx/Picture.h"
#include "platform/gfx/Bmp.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/Png.h"
#include "platform/sys/Diagnostics.h"

using namespace platform;
using Gdiplus::Graphics;
using Gdiplus::Image;

namespace {

constexpr uint32_t K = 0xFF000000;
constexpr uint32_t R = 0xFFFF0000;
constexpr uint32_t G = 0xFF00FF00;
constexpr uint32_t B = 0xFF0000FF;
constexpr uint32_t W = 0xFFFFFFFF;
// Value 0 is the fully transparent pixel; it prints as a space so that cleared areas can be seen
// in the expected rows. The GIF colour indices 0 to 3 used below decode to black, red, green and
// blue.
const std::map<uint32_t, char> kLetters{{0, ' '}, {K, '.'}, {R, 'R'}, {G, 'G'}, {B, 'B'}, {W, 'W'}};
using Rows = std::vector<std::string>;
using Bytes = std::vector<uint8_t>;

// Drops the result of the selection, so pass an index known to exist: a refused one would show the
// previously active frame. The image stays on the chosen frame afterwards.
std::vector<std::string> FrameRows(Image& image, int frame)
{
    image.SelectActiveFrame(frame);
    return Picture(image.Pixels(), kLetters);
}

TEST(Image, DecodesAnimatedGifFramesAndDelays)
{
    GifWriter gif(3, 2);
    gif.Control(10).Frame(0, 0, 3, 2, {1, 1, 1, 1, 1, 1});
    // Index 0 is transparent here, so the frame below shows through; then the area is cleared.
    gif.Control(10, 0, 2).Frame(1, 0, 2, 2, {2, 0, 0, 3});
    // Clearing the previous frame's area empties columns 1 and 2 of both rows and leaves "R  "
    // twice. This single pixel at (0, 1) then turns the lower row into "B  ".
    gif.Control(20).Frame(0, 1, 1, 1, {3});
    // Nothing is cleared between the last two frames, so the pixel at (2, 0) is added to what the
    // third one left: "R G" above "B  ".
    gif.Control(50).Frame(2, 0, 1, 1, {2});
    std::unique_ptr<Image> image = Image::FromMemory(gif.Finish());
    ASSERT_EQ(image->GetFrameCount(), 4);
    EXPECT_EQ(std::vector<uint32_t>(image->GetFrameDelays().begin(), image->GetFrameDelays().end()),
              (std::vector<uint32_t>{10, 10, 20, 50}));
    EXPECT_EQ(image->GetWidth(), 3);
    EXPECT_EQ(FrameRows(*image, 0), (Rows{"RRR", "RRR"}));
    EXPECT_EQ(FrameRows(*image, 1), (Rows{"RGR", "RRB"}));
    EXPECT_EQ(FrameRows(*image, 2), (Rows{"R  ", "B  "}));
    EXPECT_EQ(FrameRows(*image, 3), (Rows{"R G", "B  "}));
    // A refused index must leave the selection alone, so frame 3 from the last FrameRows call is
    // still active.
    EXPECT_FALSE(image->SelectActiveFrame(4));
    EXPECT_EQ(image->GetActiveFrame(), 3);
}

TEST(Image, DecodesInterlacedGifRowsInPictureOrder)
{
    GifWriter gif(1, 9);
    // An interlaced file of nine rows stores them in the order 0, 8, 4, 2, 6, 1, 3, 5, 7. A
    // decoder that kept the stored order would give R, R, R, B, B, G, ., G, . instead of the
    // expected column.
    gif.Frame(0, 0, 1, 9, {1, 2, 3, 0, 1, 2, 3, 0, 1}, true);
    std::unique_ptr<Image> image = Image::FromMemory(gif.Finish());
    EXPECT_EQ(Picture(image->Pixels(), kLetters), (Rows{"R", "G", "B", ".", "R", "G", "B", ".", "R"}));
}

TEST(Image, RefusesGifFramesTooLargeBeforeAllocating)
{
    ClearDiagnostics();
    GifWriter gif(2, 2);
    // At four bytes a pixel this frame would take about 17 GB, while only two pixels are supplied.
    // Looking for the size in the diagnostics shows that the dimensions caused the refusal and not
    // the short data.
    gif.Frame(0, 0, 65535, 65535, {1, 1});
    std::unique_ptr<Image> image = Image::FromMemory(gif.Finish());
    EXPECT_TRUE(image->IsNull());
    EXPECT_TRUE(DiagnosticsContain("65535x65535"));
}

TEST(Image, GifWithoutControlBlocksHasNoDelays)
{
    GifWriter gif(1, 1);
    gif.Frame(0, 0, 1, 1, {3}).Frame(0, 0, 1, 1, {2});
    std::unique_ptr<Image> image = Image::FromMemory(gif.Finish());
    EXPECT_EQ(image->GetFrameCount(), 2);
    // The list is empty, not filled with zeros, although there are two frames. Code that looks up
    // a delay by frame number has to allow for that.
    EXPECT_TRUE(image->GetFrameDelays().empty());
}

// A bottom-up 24-bit BMP of 2 x 2: the first row in the file is the picture's bottom row.
const Bytes kBmp24 = {
    'B',  'M', 70,   0,   0,    0,   0, 0, 0, 0, 54, 0, 0, 0, // file header
    40,   0,   0,    0,   2,    0,   0, 0, 2, 0, 0,  0, 1, 0,
    24,   0,   0,    0,   0,    0, // info header ...
    0,    0,   0,    0,   0,    0,   0, 0, 0, 0, 0,  0, 0, 0,
    0,    0,   0,    0,   0,    0,         // ... sizes and colour counts
    0xFF, 0,   0,    255, 255,  255, 0, 0, // bottom: blue, white
    0,    0,   0xFF, 0,   0xFF, 0,   0, 0, // top: red, green
};

TEST(Image, DecodesBmpFilesAndResourceBitmaps)
{
    // Pixels are stored as blue, green, red, and each row of two takes 6 bytes plus 2 of padding
    // to reach a multiple of four.
    std::unique_ptr<Image> image = Image::FromMemory(kBmp24);
    EXPECT_EQ(Picture(image->Pixels(), kLetters), (Rows{"RG", "BW"}));

    // A 4-bit top-down resource bitmap (no file header) with a two-colour table.
    Bytes dib = {40, 0, 0, 0, 3, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 1, 0, 4, 0, 0, 0, 0, 0,
                 0,  0, 0, 0, 0, 0, 0, 0, 0,    0,    0,    0,    2, 0, 0, 0, 0, 0, 0, 0};
    dib.insert(dib.end(), {0, 0xFF, 0, 0, 0, 0, 0xFF, 0}); // green, red
    // The high half of a byte is the left pixel: 01 00 reads as indices 0, 1, 0 and a spare one,
    // giving GRG, and 10 10 gives RGR. The height in the header is -2, and the minus sign marks
    // the rows as stored top first.
    dib.insert(dib.end(), {0x01, 0x00, 0, 0, 0x10, 0x10, 0, 0});
    std::optional<Surface> s = DecodeDib(dib);
    ASSERT_TRUE(s);
    EXPECT_EQ(Picture(*s, kLetters), (Rows{"GRG", "RGR"}));
}

TEST(Image, MissingOrBrokenFilesGiveNullImages)
{
    Bytes png = EncodePng(Surface(4, 4, R));
    Bytes gif = GifWriter(2, 2).Control(5).Frame(0, 0, 2, 2, {1, 2, 3, 1}).Finish();
    Bytes rle = kBmp24;
    rle[30] = 1; // run-length compression
    struct Case {
        const char* what;
        Bytes bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"unknown format", {'J', 'U', 'N', 'K', 0, 0, 0, 0}},
        {"cut PNG", Bytes(png.begin(), png.begin() + 40)},
        {"cut GIF", Bytes(gif.begin(), gif.begin() + 30)},
        {"cut BMP", Bytes(kBmp24.begin(), kBmp24.end() - 4)},
        {"compressed BMP", rle},
        {"BMP with a huge height",
         [] {
             Bytes b = kBmp24;
             // The height occupies bytes 22 to 25, lowest first, so this turns 2 into 0x7F000002,
             // over two thousand million rows.
             b[25] = 0x7F;
             return b;
         }()},
        {"BMP with an info header past its end",
         [] {
             Bytes b = kBmp24;
             // The info header starts at byte 14 and its first field is its own size. 14 + 200 is
             // far beyond the 70 bytes of the file.
             b[14] = 200;
             return b;
         }()},
    };
    for (const Case& c : cases) {
        // Cleared for every case, so that a line left by an earlier refusal cannot satisfy the
        // check below.
        ClearDiagnostics();
        std::unique_ptr<Image> image = Image::FromMemory(c.bytes);
        EXPECT_FALSE(DiagnosticLines().empty()) << c.what << ": refused without a word";
        // A failed load still gives an object, never a null pointer; callers find out through
        // IsNull.
        ASSERT_TRUE(image) << c.what;
        EXPECT_TRUE(image->IsNull()) << c.what;
        EXPECT_EQ(image->GetWidth(), 0) << c.what;
        EXPECT_EQ(image->GetFrameCount(), 0) << c.what;
    }
    ClearDiagnostics();
    std::unique_ptr<Image> missing = Image::FromFile("/nonexistent\\skin\\image\\center.png");
    EXPECT_TRUE(missing->IsNull());
    EXPECT_TRUE(DiagnosticsContain("center.png"));
    Surface target(2, 2, K);
    CDC dc(target, {0, 0}, Region(target.Bounds()));
    // Drawing a null image reports false and leaves the target as it was.
    EXPECT_FALSE(Graphics(dc).DrawImage(missing.get(), 0, 0, 2, 2));
    EXPECT_EQ(target, Surface(2, 2, K));
}

TEST(Image, LoadsFromFileByContentWhateverTheName)
{
    // The process id keeps test runs at the same time out of each other's folder.
    auto dir = std::filesystem::temp_directory_path() / ("gfx-image-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "image");
    Surface pixels(2, 1);
    pixels.SetPixel(0, 0, 0x80800000);
    pixels.SetPixel(1, 0, B);
    ASSERT_TRUE(WritePng((dir / "image" / "hand.gif").string(), pixels));
    // The stored bytes are a PNG in spite of the .gif ending, and the backslashes have to be taken
    // as folder separators.
    std::unique_ptr<Image> image = Image::FromFile(dir.string() + "\\image\\hand.gif");
    EXPECT_EQ(image->Pixels(), pixels);
    std::filesystem::remove_all(dir);
}

TEST(Graphics, DrawsWithAlphaWholeAndFromSourceRectangle)
{
    // Quadrants: red, green / blue, half-transparent red.
    Surface pixels(4, 4, R);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            pixels.SetPixel(x, y, y < 2 ? (x < 2 ? R : G) : (x < 2 ? B : 0x80800000));
    Image image(pixels);
    Surface target(5, 5, W);
    CDC dc(target, {1, 0}, Region(RECT{0, 0, 5, 4}));
    Graphics g(dc);
    // The context's origin is (1, 0), so this destination covers columns 1 and 2 and rows 1 and 2
    // of the surface. The source rectangle is the half-transparent quadrant.
    EXPECT_TRUE(g.DrawImage(&image, RECT{0, 1, 2, 3}, 2, 2, 2, 2));
    const std::map<uint32_t, char> letters{{W, 'W'}, {R, 'R'}, {G, 'G'}, {B, 'B'}, {0xFFFF7F7F, 'p'}};
    EXPECT_EQ(Picture(target, letters), (Rows{"WWWWW", "WppWW", "WppWW", "WWWWW", "WWWWW"}));
    // Whole and unscaled, the picture starts at surface column 3 and row 1. Only its two left
    // columns fit into the target, and the clip ending at row 4 cuts off its last row.
    EXPECT_TRUE(g.DrawImage(&image, 2, 1));
    EXPECT_EQ(Picture(target, letters), (Rows{"WWWWW", "WppRR", "WppRR", "WWWBB", "WWWWW"}));
}

TEST(Graphics, ScalesBilinearlyWithoutFadingTheEdges)
{
    Surface pixels(2, 1);
    pixels.SetPixel(0, 0, R);
    pixels.SetPixel(1, 0, B);
    Image image(pixels);
    Surface target(4, 2, K);
    CDC dc(target, {0, 0}, Region(target.Bounds()));
    EXPECT_TRUE(Graphics(dc).DrawImage(&image, 0, 0, 4, 2));
    for (int y = 0; y < 2; ++y) {
        EXPECT_EQ(target.Pixel(0, y), R);
        // The centre of target pixel 1 falls at 1.5 / 2 = 0.75 in the source, a quarter of the way
        // from the red centre at 0.5 to the blue one at 1.5. That gives 191 red and 63 blue.
        // Pixels 0 and 3 lie outside both centres and keep the pure edge colour.
        EXPECT_EQ(target.Pixel(1, y), 0xFFBF003Fu);
        EXPECT_EQ(target.Pixel(2, y), 0xFF3F00BFu);
        EXPECT_EQ(target.Pixel(3, y), B);
    }
}

TEST(Image, ClonesSubRectanglesInsideThePicture)
{
    Surface pixels(3, 2, R);
    pixels.SetPixel(2, 1, G);
    Image image(pixels);
    std::unique_ptr<Image> cell = image.Clone(1, 1, 2, 1);
    ASSERT_TRUE(cell);
    EXPECT_EQ(Picture(cell->Pixels(), kLetters), (Rows{"RG"}));
    // A rectangle that sticks out is refused, not trimmed: columns 2 and 3 are asked for and the
    // picture ends after column 2. Empty rectangles and null images give no clone either.
    EXPECT_FALSE(image.Clone(2, 1, 2, 1));
    EXPECT_FALSE(image.Clone(0, 0, 0, 1));
    EXPECT_FALSE(Image().Clone(0, 0, 1, 1));
}

} // namespace
