// The card table repainted as the user sees it: a 1024 x 768 table window (back buffer with
// the centre picture, four seats with names and clocks, a 27-card hand, played cards and
// the score list) through the table painter, side by side with pixman compositing the same
// pictures; and the area a click that raises one card repaints.

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdlib>
#include <string>

#include "platform/gfx/Png.h"
#include "platform/sys/Text.h"
#include "platform/ui/headless/HeadlessBackend.h"
#include "tests/tablectl/FixedTable.h"
#include "tests/tablectl/TableAssets.h"

using namespace platform;
using namespace tabletest;

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kCardW = 71;
constexpr int kCardH = 96;
constexpr int kHandCards = 27;

struct Scene {
    Scene()
    {
        setenv("QORB_UI", "headless", 0);
        char pattern[] = "/tmp/qorb-bench-table-XXXXXX";
        skin = mkdtemp(pattern) ? pattern : "/tmp";
        const std::string images = ImageFolder(skin);
        WritePng(images + "/center.png", CoordinateSurface(kWidth, kHeight));
        WriteSolidPng(images + "/clock.png", 32, 32, RGB(0, 0, 200));
        WriteSolidPng(images + "/scorelist.png", 310, 159, RGB(200, 100, 0));
        screen.Create("screen", WS_VISIBLE, {0, 0, kWidth, kHeight}, nullptr);
        wnd.Create("table", WS_CHILD | WS_VISIBLE, {0, 0, kWidth, kHeight}, &screen);
        table.m_strSkinDir = skin;
        table.m_clrBack = RGB(0, 90, 40);
        table.CreateScoreList();
        table.ScoreList().SetSkinDir(images);
        table.CreateLocations(4, 2);
        table.LoadImages();
        table.SetCardBitmap(face, backs);
        table.InitPoke(15, 15, 25, 0, table.m_clrBack);
        table.SetTrump(2, 0);
        for (int16_t loc = 0; loc < 4; ++loc) table.At(loc).name = gbk(u8"玩家") + std::to_string(loc);
        for (int i = 0; i < kHandCards; ++i) table.MyHand().AddCard(static_cast<int16_t>(2 + i % 13), static_cast<int16_t>(i % 4));
        const card played[4] = {{0, 9}, {1, 9}, {2, 9}, {3, 9}};
        for (int16_t loc = 1; loc < 4; ++loc) table.SetRecvCards(loc, 4, played, 0);
        SCORE_INFO row;
        for (int16_t i = 0; i < 4; ++i) table.SetScoreRow(4, i, row);
        table.ShowScoreList(true);
        wnd.table = &table;
        headless::Pump();
        // As the control's WM_SIZE does once the first paint has made the background.
        table.ResizeBackBuffer({0, 0, kWidth, kHeight});
        wnd.Invalidate();
        headless::Pump();
    }
    // Every pixel of the window drawn again, as at an erase of the whole control.
    void RepaintAll()
    {
        wnd.RedrawWindow();
        for (int16_t loc = 0; loc < 4; ++loc) table.DrawClock(loc);
    }

    std::string skin;
    HBITMAP face = MakeFaceBitmap(kCardW, kCardH);
    HBITMAP backs = MakeBackStrip(kCardW, kCardH, 4);
    CWnd screen;
    FixedTableWnd wnd;
    FixedTable table{wnd, LargePlaces()};
};

Scene& TheScene()
{
    static Scene scene;
    return scene;
}

void BM_TableRepaintPainter(benchmark::State& state)
{
    Scene& scene = TheScene();
    for (auto _ : state) {
        scene.RepaintAll();
        benchmark::DoNotOptimize(scene.screen.GetSurface()->Pixels().data());
    }
}
BENCHMARK(BM_TableRepaintPainter)->Unit(benchmark::kMicrosecond);

pixman_image_t* Wrap(Surface& s)
{
    return pixman_image_create_bits(PIXMAN_a8r8g8b8, s.Width(), s.Height(), s.Pixels().data(), s.Width() * 4);
}

// The same pictures put together with pixman: the buffer copied, every card copied from
// its face cell, the clocks and the score list laid over, names and numbers as text masks.
void BM_TableRepaintPixman(benchmark::State& state)
{
    Scene& scene = TheScene();
    Surface buffer = *BitmapSurface(scene.table.BackBuffer());
    Surface faces = *BitmapSurface(scene.face);
    Surface clock(32, 32, ArgbFromColorref(RGB(0, 0, 200)));
    Surface list(310, 159, ArgbFromColorref(RGB(200, 100, 0)));
    Surface window(kWidth, kHeight);
    Surface textMask(120, 12);
    {
        CDC textDc(textMask, {0, 0}, Region(textMask.Bounds()));
        textDc.SelectObject(scene.table.NameFont());
        textDc.SetBkMode(TRANSPARENT);
        textDc.SetTextColor(RGB(255, 255, 255));
        textDc.TextOut(0, 0, scene.table.At(0).name);
    }
    pixman_image_t* bg = Wrap(buffer);
    pixman_image_t* faceImage = Wrap(faces);
    pixman_image_t* clockImage = Wrap(clock);
    pixman_image_t* listImage = Wrap(list);
    pixman_image_t* dst = Wrap(window);
    pixman_image_t* mask = Wrap(textMask);
    pixman_color_t white{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    pixman_image_t* ink = pixman_image_create_solid_fill(&white);
    const std::vector<SeatPlace> places = LargePlaces();
    // Names (4), clock numbers (4), captions (6) and score cells (24).
    constexpr int kTexts = 38;
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_SRC, bg, nullptr, dst, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
        for (int i = 0; i < kHandCards; ++i) {
            pixman_image_composite32(PIXMAN_OP_SRC, faceImage, nullptr, dst, (i % 13) * kCardW, (i % 4) * kCardH, 0, 0,
                                     225 + 15 * i, 585, kCardW, kCardH);
        }
        for (int s = 1; s < 4; ++s) {
            for (int i = 0; i < 4; ++i) {
                pixman_image_composite32(PIXMAN_OP_SRC, faceImage, nullptr, dst, 7 * kCardW, i * kCardH, 0, 0,
                                         places[s].sentAt.x + 15 * i, places[s].sentAt.y, kCardW, kCardH);
            }
        }
        for (const SeatPlace& p : places) {
            pixman_image_composite32(PIXMAN_OP_OVER, clockImage, nullptr, dst, 0, 0, 0, 0, p.clock.left, p.clock.top, 32, 32);
        }
        pixman_image_composite32(PIXMAN_OP_OVER, listImage, nullptr, dst, 0, 0, 0, 0, 357, 304, 310, 159);
        for (int i = 0; i < kTexts; ++i) {
            pixman_image_composite32(PIXMAN_OP_OVER, ink, mask, dst, 0, 0, 0, 0, 20 + (i % 8) * 120, 40 + (i / 8) * 140,
                                     textMask.Width(), textMask.Height());
        }
        benchmark::DoNotOptimize(window.Pixels().data());
    }
    for (pixman_image_t* image : {bg, faceImage, clockImage, listImage, dst, mask, ink}) pixman_image_unref(image);
}
BENCHMARK(BM_TableRepaintPixman)->Unit(benchmark::kMicrosecond);

// A click that raises one card: only the hand's rectangle is restored and drawn again.
void BM_TableCardClick(benchmark::State& state)
{
    Scene& scene = TheScene();
    FixedTable& table = scene.table;
    table.DrawMyHand();
    for (auto _ : state) {
        const RECT hand = table.m_rcMyHand;
        table.MyHand().ClickAt(5, 30);
        table.DrawMyHand();
        benchmark::DoNotOptimize(scene.screen.GetSurface()->Pixels().data());
        state.counters["copied_px"] = hand.Width() * hand.Height();
    }
    state.counters["window_px"] = kWidth * kHeight;
}
BENCHMARK(BM_TableCardClick)->Unit(benchmark::kMicrosecond);

} // namespace
