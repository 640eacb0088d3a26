/*
 * Measures and draws text through a CDC and checks extents, placement, clipping, ellipsis and line
 * breaks. The TestFontText tests switch on a font of solid blocks, whose cells are 6 or 12 pixels
 * wide and 12 high, so each expected rectangle can be worked out by hand. The FreeTypeText tests
 * use real fonts and mostly check ranges and proportions. Drawn text is found again by scanning
 * the target surface for coloured pixels.
 */
#include "platform/gfx/CDC.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/gfx/Png.h"
#include "platform/sys/Text.h"

using namespace platform;

namespace {

constexpr uint32_t K = 0xFF000000;
constexpr COLORREF kInk = RGB(255, 255, 255);
constexpr uint32_t kInkPixel = 0xFFFFFFFF;

// The smallest rectangle holding every pixel of the colour.
RECT InkBox(const Surface& s, uint32_t colour)
{
    // Starts inside out, so the first matching pixel sets all four edges. If none matches, left
    // keeps its start value and the result is an empty rectangle.
    RECT box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            if (s.Pixel(x, y) == colour)
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                       std::max(box.bottom, y + 1)};
    return box.left == INT32_MAX ? RECT{} : box;
}

// The switch to the test font is undone after each test, because the FreeTypeText tests in this
// program need the real fonts.
class TestFontText : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseTestFont(true);
        dc.SetTextColor(kInk);
        dc.SetBkMode(TRANSPARENT);
    }
    void TearDown() override { UseTestFont(false); }

    // Declared before the context that draws into it, since members are constructed in this order.
    Surface target{80, 40, K};
    CDC dc{target, {0, 0}, Region(target.Bounds())};
};

TEST_F(TestFontText, MeasuresHalfAndFullWidthCharacters)
{
    // Two half-width cells and two full-width ones: 6 + 6 + 12 + 12 = 36. The full-width colon in
    // the next line counts 12 like an ideograph.
    EXPECT_EQ(dc.GetTextExtent(gbk(u8"ab中文")), (SIZE{36, 12}));
    EXPECT_EQ(dc.GetTextExtent(gbk(u8"用户：")), (SIZE{36, 12}));
    // An empty text has no width but still the height of a line.
    EXPECT_EQ(dc.GetTextExtent(""), (SIZE{0, 12}));
    // Every font measures alike while the test font is on.
    HFONT clock = CreateFont(14, 7, 0, 0, 700, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, gbk(u8"黑体"));
    dc.SelectObject(clock);
    EXPECT_EQ(dc.GetTextExtent("30"), (SIZE{12, 12}));
    DeleteObject(clock);
}

TEST_F(TestFontText, PlacesSingleLineByAlignment)
{
    struct Case {
        uint32_t format;
        RECT ink;
    };
    // "a中" is 18 pixels wide; each character's block is inset by one pixel from its cell.
    const Case cases[] = {
        {DT_LEFT | DT_TOP | DT_SINGLELINE, {11, 6, 27, 16}},
        {DT_CENTER | DT_VCENTER | DT_SINGLELINE, {17, 15, 33, 25}},
        {DT_RIGHT | DT_BOTTOM | DT_SINGLELINE, {23, 24, 39, 34}},
        // Vertical placement needs a single line.
        {DT_CENTER | DT_VCENTER, {17, 6, 33, 16}},
    };
    for (const Case& c : cases) {
        target.Fill(K);
        RECT r{10, 5, 40, 35};
        // The result is the height of the text alone, also when the line is centred or at the
        // bottom.
        EXPECT_EQ(dc.DrawText(gbk(u8"a中"), &r, c.format), 12);
        EXPECT_EQ(InkBox(target, kInkPixel), c.ink) << c.format;
    }
}

TEST_F(TestFontText, ClipsToTheRectangleUnlessNoClip)
{
    RECT r{0, 0, 15, 12};
    dc.DrawText("abcd", &r, DT_SINGLELINE);
    // The third character occupies columns 12 to 17, so its block is cut at the rectangle's edge,
    // 15. Without clipping the fourth block ends at 24 - 1 = 23.
    EXPECT_EQ(InkBox(target, kInkPixel), (RECT{1, 1, 15, 11}));
    target.Fill(K);
    dc.DrawText("abcd", &r, DT_SINGLELINE | DT_NOCLIP);
    EXPECT_EQ(InkBox(target, kInkPixel), (RECT{1, 1, 23, 11}));
    // The context's own clip holds as well.
    target.Fill(K);
    // Takes away the first character's cell. DT_NOCLIP lifts only the limit of the text rectangle,
    // so the ink now starts with the second block at 7.
    dc.ExcludeClipRect(RECT{0, 0, 6, 12});
    dc.DrawText("abcd", &r, DT_SINGLELINE | DT_NOCLIP);
    EXPECT_EQ(InkBox(target, kInkPixel), (RECT{7, 1, 23, 11}));
}

TEST_F(TestFontText, EndsTooLongLinesWithEllipsis)
{
    RECT r{0, 0, 30, 12};
    RECT calc = r;
    // Eight letters need 48 pixels and 30 are there. The three dots take 18, which leaves room for
    // two letters, so the measured width is that of the shortened text.
    dc.DrawText("abcdefgh", &calc, DT_SINGLELINE | DT_END_ELLIPSIS | DT_CALCRECT);
    EXPECT_EQ(calc, (RECT{0, 0, 30, 12}));
    dc.DrawText("abcdefgh", &r, DT_SINGLELINE | DT_END_ELLIPSIS);
    // "ab..." : five blocks, the last one ending at 29.
    EXPECT_EQ(InkBox(target, kInkPixel), (RECT{1, 1, 29, 11}));
    // Column 13 is where the block of the first dot begins, right after the two letters.
    EXPECT_EQ(target.Pixel(12 + 1, 5), kInkPixel);
    RECT fits{0, 20, 30, 32};
    calc = fits;
    // Five letters of 6 pixels make exactly the width of the rectangle, the border between whole
    // and shortened text.
    dc.DrawText("abcde", &calc, DT_SINGLELINE | DT_END_ELLIPSIS | DT_CALCRECT);
    EXPECT_EQ(calc.right, 30);
}

TEST_F(TestFontText, BreaksLinesAtLineFeedsAndWordsAndMeasuresThem)
{
    struct Case {
        const char8_t* text;
        uint32_t format;
        RECT expected;
    };
    // At 30 pixels "ab cd" just fits and "ef" goes to a second line. Ideographs may break between
    // any two, so two of them, 24 pixels, share a line. A word without spaces is split after five
    // letters. With DT_SINGLELINE a line feed starts no line and takes no width: four cells, 24.
    const Case cases[] = {
        {u8"ab\ncdef", DT_LEFT, {0, 0, 24, 24}},      {u8"ab\r\ncd", DT_LEFT, {0, 0, 12, 24}},
        {u8"ab cd ef", DT_WORDBREAK, {0, 0, 30, 24}}, {u8"中文字体", DT_WORDBREAK, {0, 0, 24, 24}},
        {u8"abcdefgh", DT_WORDBREAK, {0, 0, 30, 24}}, {u8"ab\ncd", DT_SINGLELINE, {0, 0, 24, 12}},
    };
    for (const Case& c : cases) {
        RECT r{0, 0, 30, 100};
        int height = dc.DrawText(gbk(c.text), &r, c.format | DT_CALCRECT);
        EXPECT_EQ(r, c.expected) << reinterpret_cast<const char*>(c.text);
        EXPECT_EQ(height, c.expected.bottom) << reinterpret_cast<const char*>(c.text);
    }
    // DT_CALCRECT only measures, so after all the cases the target is still blank.
    EXPECT_EQ(InkBox(target, kInkPixel), RECT{});
}

TEST_F(TestFontText, OpaqueModeFillsBehindTheText)
{
    dc.SetBkMode(OPAQUE);
    dc.SetBkColor(RGB(0, 0, 255));
    dc.TextOut(2, 3, "a ");
    // The background covers both whole cells, trailing space included: 12 by 12 pixels from (2,
    // 3). The ink is only the block of the first letter.
    EXPECT_EQ(InkBox(target, 0xFF0000FF), (RECT{2, 3, 14, 15}));
    EXPECT_EQ(InkBox(target, kInkPixel), (RECT{3, 4, 7, 14}));
}

TEST(FreeTypeText, RendersChineseFacesAntiAliasedInTheCjkFont)
{
    Surface target(60, 20, K);
    CDC dc(target, {0, 0}, Region(target.Bounds()));
    HFONT song = CreateFont(12, 6, 0, 0, 500, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, gbk(u8"宋体"));
    dc.SelectObject(song);
    // Ideographs of the CJK font are as wide as the font is high.
    EXPECT_EQ(dc.GetTextExtent(gbk(u8"中文")), (SIZE{24, 12}));
    dc.SetTextColor(RGB(255, 255, 255));
    dc.SetBkMode(TRANSPARENT);
    RECT r{0, 0, 60, 20};
    dc.DrawText(gbk(u8"中文"), &r, DT_SINGLELINE | DT_VCENTER);
    // Strokes are strong, their edges shaded.
    int strong = 0, shaded = 0;
    RECT ink{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (int y = 0; y < target.Height(); ++y)
        for (int x = 0; x < target.Width(); ++x) {
            // White on black makes the red channel a direct measure of how much of the pixel a
            // stroke covers.
            uint32_t level = RedOf(target.Pixel(x, y));
            strong += level >= 0xC0;
            shaded += level > 0 && level < 0xC0;
            if (level > 0)
                ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1),
                       std::max(ink.bottom, y + 1)};
        }
    EXPECT_GT(strong, 20);
    EXPECT_GT(shaded, 10);
    EXPECT_GE(ink.left, 0);
    // The text is 24 pixels wide, and one more is allowed for shaded edges. Centred in 20 rows,
    // the line covers rows 4 to 15; the limits below again leave one pixel on each side.
    EXPECT_LE(ink.right, 25);
    EXPECT_GE(ink.top, 3);
    EXPECT_LE(ink.bottom, 17);
    DeleteObject(song);
}

TEST(FreeTypeText, LatinFacesAreProportionalAndFallBackForChinese)
{
    Surface target(10, 10, K);
    CDC dc(target, {0, 0}, Region(target.Bounds()));
    HFONT arial = CreateFont(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    dc.SelectObject(arial);
    EXPECT_LT(dc.GetTextExtent("iiii").cx, dc.GetTextExtent("WWWW").cx);
    // A full 12 pixels shows that the ideograph comes from a CJK font at the same size.
    EXPECT_EQ(dc.GetTextExtent(gbk(u8"中")).cx, 12);
    DeleteObject(arial);
}

TEST(FreeTypeText, HeightsOfAnySignAndSizeGiveALineOfAtMost512)
{
    Surface target(10, 10, K);
    CDC dc(target, {0, 0}, Region(target.Bounds()));
    struct Case {
        int height;
        int line;
    };
    // Height 0 stands for a default of 12, a negative height counts by its magnitude, and anything
    // above 512 is held there. INT32_MIN has no positive counterpart in 32 bits, so simply
    // negating it would overflow.
    for (const Case& c : {Case{0, 12}, Case{-14, 14}, Case{513, 512}, Case{-100000, 512}, Case{INT32_MIN, 512}}) {
        HFONT font = CreateFont(c.height, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
        dc.SelectObject(font);
        EXPECT_EQ(dc.GetTextExtent("").cy, c.line) << c.height;
        DeleteObject(font);
    }
}

// A picture of the system's texts at the sizes it uses, for a look by eye.
TEST(FreeTypeText, WritesSamplePictureOfChineseText)
{
    Surface target(360, 130, PackArgb(0xFF, 0x1E, 0x6E, 0x3C));
    CDC dc(target, {0, 0}, Region(target.Bounds()));
    dc.SetBkMode(TRANSPARENT);
    struct Line {
        int height;
        int weight;
        const char8_t* face;
        COLORREF colour;
        const char8_t* text;
    };
    const Line lines[] = {
        {12, 500, u8"宋体", RGB(255, 255, 255), u8"宋体 12：用户 本局 总分 赢 输 平 Player01"},
        {14, 700, u8"黑体", RGB(255, 255, 255), u8"黑体 14 粗：30 29 15 不能连接服务器，游戏结束"},
        {16, 500, u8"黑体", RGB(254, 255, 1), u8"黑体 16：过 上一轮 下一轮 动作/魔法"},
        {12, 500, u8"宋体", RGB(0, 0, 0), u8"商城 帮助 设置 退出 √  哈哈笑"},
        {12, 400, u8"Tahoma", RGB(255, 255, 255), u8"Tahoma 12: The quick brown fox 中文"},
    };
    int y = 6;
    for (const Line& line : lines) {
        HFONT font = CreateFont(line.height, line.height / 2, 0, 0, line.weight, 0, 0, 0, DEFAULT_CHARSET, 0,
                                0, 0, 0, gbk(line.face));
        dc.SelectObject(font);
        dc.SetTextColor(line.colour);
        dc.TextOut(8, y, gbk(line.text));
        // The lines start at 6, 28, 52, 78 and 100, so the last one ends at 112 and stays within
        // the 130 rows.
        y += line.height + 10;
        DeleteObject(font);
    }
    // Beside the game folder, in the build folder.
    std::string path = std::string(QORB_GAME_DIR) + "/../gfx-chinese-text.png";
    EXPECT_TRUE(WritePng(path, target));
}

} // namespace
