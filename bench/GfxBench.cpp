// Compositing a table-sized scene: the back buffer copied to the window, 100 card-sized
// pictures with alpha edges drawn over it, and the seats' name lines. The same work done
// with pixman is the floor to compare with.

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <string>

#include "platform/gfx/CDC.h"
#include "platform/gfx/Graphics.h"
#include "platform/sys/Text.h"

using namespace platform;

namespace {

// Draws the same scene twice over, once through the platform's CDC and Graphics classes and once
// with direct pixman calls, so that the two times can be compared. Both benchmarks take the
// background, card and font from one shared scene and the positions from the same two functions.
// Every pass begins by overwriting the whole window, so blended pixels do not build up from pass
// to pass.
constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kCardWidth = 71;
constexpr int kCardHeight = 96;
constexpr int kCards = 100;
constexpr int kLines = 20;

// A card face: opaque pattern, rounded corners fading out over two pixels.
Surface MakeCard()
{
    Surface card(kCardWidth, kCardHeight);
    for (int y = 0; y < kCardHeight; ++y)
        for (int x = 0; x < kCardWidth; ++x) {
            // Distance into the border zone: 0 for x from 5 to 65, rising to 5 at x = 0 and x =
            // 70.
            int dx = std::max({0, 5 - x, x - (kCardWidth - 6)});
            int dy = std::max({0, 5 - y, y - (kCardHeight - 6)});
            int d2 = dx * dx + dy * dy;
            // Pixel (0, 0) has d2 = 50 and is clear, (2, 1) has 9 + 16 = 25 and is half covered.
            // The outermost pixels of the straight edges also have 25, so they blend as well.
            uint32_t alpha = d2 <= 16 ? 255 : d2 <= 25 ? 128 : 0;
            uint32_t colour = PackArgb(alpha, 200 + (x * 3) % 55, 200 + (y * 5) % 55, 255);
            card.SetPixel(x, y, Premultiply(colour));
        }
    return card;
}

Surface MakeBackground()
{
    Surface bg(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            bg.SetPixel(x, y, PackArgb(0xFF, 0x10, 0x60 + (x + y) % 32, 0x30));
    return bg;
}

// Four rows of 25. The step of 36 is less than the card's width of 71, so neighbours overlap and
// blend over each other; card 99 lands at (904, 540), still wholly inside the window.
POINT CardPosition(int i) { return {40 + (i % 25) * 36, 60 + (i / 25) * 160}; }
POINT LinePosition(int i) { return {20 + (i % 4) * 250, 40 + (i / 4) * 140}; }

const std::string& LineText()
{
    static const std::string text = gbk(u8"玩家昵称 Player01 本局 12 总分 1024");
    return text;
}

struct Scene {
    Surface background = MakeBackground();
    Gdiplus::Image card{MakeCard()};
    HFONT font = CreateFont(12, 6, 0, 0, 500, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, gbk(u8"宋体"));
};

Scene& TheScene()
{
    // Built at the first call, which both benchmarks make before their loops, so its cost is not
    // timed.
    static Scene scene;
    return scene;
}

void BM_TableSceneGfx(benchmark::State& state)
{
    Scene& scene = TheScene();
    HBITMAP backBuffer = CreateBitmapFromSurface(scene.background);
    CDC memory;
    memory.SelectObject(backBuffer);
    Surface window(kWidth, kHeight);
    CDC dc(window, {0, 0}, Region(window.Bounds()));
    dc.SelectObject(scene.font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(255, 255, 255));
    for (auto _ : state) {
        dc.BitBlt(0, 0, kWidth, kHeight, &memory, 0, 0, SRCCOPY);
        // Made anew in each pass, so its construction counts as part of the drawing.
        Gdiplus::Graphics g(dc);
        for (int i = 0; i < kCards; ++i)
            g.DrawImage(&scene.card, CardPosition(i).x, CardPosition(i).y);
        for (int i = 0; i < kLines; ++i)
            dc.TextOut(LinePosition(i).x, LinePosition(i).y, LineText());
        benchmark::DoNotOptimize(window.Pixels().data());
    }
    DeleteObject(backBuffer);
}
BENCHMARK(BM_TableSceneGfx)->Unit(benchmark::kMicrosecond);

// The pixman image uses the surface's own pixels without copying them, so the surface must outlive
// it. The stride is in bytes and takes the rows to be packed without padding.
pixman_image_t* Wrap(Surface& s)
{
    return pixman_image_create_bits(PIXMAN_a8r8g8b8, s.Width(), s.Height(), s.Pixels().data(), s.Width() * 4);
}

void BM_TableScenePixman(benchmark::State& state)
{
    Scene& scene = TheScene();
    Surface background = scene.background;
    Surface card = scene.card.Pixels();
    Surface window(kWidth, kHeight);
    // The text as pixman would get it from a glyph cache: the line's coverage as a mask.
    Surface textMask(400, 12);
    {
        // The text is drawn once here, so the loop times only the blending of its mask, not the
        // glyph drawing.
        CDC textDc(textMask, {0, 0}, Region(textMask.Bounds()));
        textDc.SelectObject(scene.font);
        textDc.SetBkMode(TRANSPARENT);
        textDc.SetTextColor(RGB(255, 255, 255));
        textDc.TextOut(0, 0, LineText());
    }
    pixman_image_t* bg = Wrap(background);
    pixman_image_t* cardImage = Wrap(card);
    pixman_image_t* dst = Wrap(window);
    pixman_image_t* mask = Wrap(textMask);
    pixman_color_t white{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    pixman_image_t* ink = pixman_image_create_solid_fill(&white);
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_SRC, bg, nullptr, dst, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
        for (int i = 0; i < kCards; ++i)
            pixman_image_composite32(PIXMAN_OP_OVER, cardImage, nullptr, dst, 0, 0, 0, 0, CardPosition(i).x,
                                     CardPosition(i).y, kCardWidth, kCardHeight);
        // The mask's alpha scales the white ink. A line in the last column starts at x = 770 and
        // its 400 pixels pass the right edge, where pixman clips them.
        for (int i = 0; i < kLines; ++i)
            pixman_image_composite32(PIXMAN_OP_OVER, ink, mask, dst, 0, 0, 0, 0, LinePosition(i).x,
                                     LinePosition(i).y, textMask.Width(), textMask.Height());
        benchmark::DoNotOptimize(window.Pixels().data());
    }
    // Frees the wrappers only; the pixels belong to the surfaces, which go at the end of the
    // function.
    for (pixman_image_t* image : {bg, cardImage, dst, mask, ink})
        pixman_image_unref(image);
}
BENCHMARK(BM_TableScenePixman)->Unit(benchmark::kMicrosecond);

} // namespace
