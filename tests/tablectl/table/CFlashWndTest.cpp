/*
 * Checks the movie window in its two forms, layered with per-pixel alpha and shaped by a window
 * region, on a headless screen with a virtual clock. MakeFlash picks the form by passing either a
 * counting update function or null, then places the window over the table. ShowContent starts the
 * fixture's movie, Pump or a clock advance lets it draw, and the composed screen, the region or
 * the clicks that reach the table show the result. MovieAlone draws the same frame without the
 * window and serves as the reference for both forms.
 */
#include "tablectl/CFlashWnd.h"

#include "platform/com/ComActivation.h"
#include "platform/sys/Diagnostics.h"
#include "platform/sys/Path.h"
#include "platform/sys/Text.h"
#include "platform/ui/Compositor.h"
#include "platform/ui/VirtualClock.h"
#include "platform/ui/headless/HeadlessBackend.h"
#include "tests/fixtures/GifWriter.h"
#include "tests/fixtures/PicturePath.h"
#include "tests/fixtures/TempFolder.h"
#include "tests/platform/com/TempRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::Surface;

namespace {

constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr uint32_t kGreyArgb = 0xFF808080;
constexpr UINT kSeatFlashHide = 250;

// The table under the movie: grey, and it notes the clicks that reach it.
class TableWnd : public CWnd {
public:
    std::vector<POINT> clicks;
    // Borrowed from the fixture, which owns the window; null until MakeFlash sets it.
    CFlashWnd* flash = nullptr;

protected:
    void OnPaint() override
    {
        CPaintDC dc(this);
        RECT client;
        GetClientRect(&client);
        dc.FillSolidRect(client, kGrey);
    }
    void OnLButtonDown(UINT, POINT point) override { clicks.push_back(point); }
    // As the control's window hides a seat's movie when its time is up.
    void OnTimer(UINT_PTR id) override
    {
        if (id != kSeatFlashHide) return;
        // A window timer repeats until it is killed, and one hiding is wanted for each showing.
        KillTimer(id);
        if (flash) flash->Hide();
    }
};

// A global because the plain function pointer given to the window can carry no state of its own;
// SetUp sets it back to 0 for each test.
int g_layeredUpdates = 0;

// Counts the call and passes it on unchanged, so the window is really composed while the tests can
// tell whether it drew.
BOOL CountedUpdateLayeredWindow(HWND wnd, CDC* dst, const POINT* at, const SIZE* size, const CDC* src,
                                const POINT* srcAt, COLORREF key, const BLENDFUNCTION* blend, DWORD flags)
{
    ++g_layeredUpdates;
    return UpdateLayeredWindow(wnd, dst, at, size, src, srcAt, key, blend, flags);
}

class FlashWndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The screen size is shared by the whole process. It is made small here so that ShowSize
        // has a near limit to meet, and TearDown puts 1024 x 768 back.
        platform::headless::SetScreenSize(320, 240);
        ASSERT_EQ(RegisterServerLibrary(PLATFORM_LIBRARY), S_OK);
        ASSERT_TRUE(table.Create("table", WS_POPUP | WS_VISIBLE, RECT{20, 20, 220, 170}, nullptr));
        g_layeredUpdates = 0;
        platform::ClearDiagnostics();
        // A movie of two frames, 20 x 10: the left half red, the right half empty; then all blue.
        GifWriter gif(20, 10);
        std::vector<int> half;
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 20; ++x) half.push_back(x < 10 ? 1 : 0);
        // Each frame lasts 50 hundredths, 500 ms, and index 0 is the transparent one. Shown at 60
        // x 30 the picture is three times its size, so the red ends near x 30 of the window.
        gif.Control(50, 0).Frame(0, 0, 20, 10, half).Control(50, 0).Frame(0, 0, 20, 10, std::vector<int>(200, 3));
        item.m_bstrSwf = Write("magic.gif", gif.Finish());
        item.m_nShowWidth = 60;
        item.m_nShowHeight = 30;
    }
    void TearDown() override
    {
        // The movie window goes first, since it was created with the table as its parent.
        flash.reset();
        table.DestroyWindow();
        platform::headless::Pump();
        platform::headless::SetScreenSize(1024, 768);
    }
    std::string Write(const std::string& name, std::vector<uint8_t> bytes)
    {
        const std::string path = folder.Path() + "/" + name;
        platform::WriteFileAtomically(path, std::string(bytes.begin(), bytes.end()));
        return path;
    }
    // The window as the table makes it: layered when the system has the update, over the
    // table's rectangle (30, 20, 90, 50), which is (50, 40, 110, 70) on the screen.
    void MakeFlash(bool layered)
    {
        flash = std::make_unique<CFlashWnd>();
        // The function and the WS_EX_LAYERED style go together: with null the window falls back to
        // the region form.
        flash->SetUpdateLayeredWindow(layered ? &CountedUpdateLayeredWindow : nullptr);
        ASSERT_TRUE(flash->Create(CLSID_ShockwaveFlash, layered ? WS_EX_LAYERED : 0,
                                  WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS, &table));
        table.flash = flash.get();
        flash->PlaceOver(RECT{30, 20, 90, 50});
        flash->ShowWindow(SW_SHOW);
    }
    int32_t MovieFrame() const
    {
        // Stays -1 if the call gives no frame, which no check can take for the first frame, 0.
        int32_t frame = -1;
        flash->Control()->CurrentFrame(&frame);
        return frame;
    }
    // The first frame as the movie control alone draws it at the window's size, on nothing.
    Surface MovieAlone()
    {
        CComPtr<IShockwaveFlash> movie;
        EXPECT_EQ(CoCreateInstance(CLSID_ShockwaveFlash, CLSCTX_INPROC_SERVER, movie), S_OK);
        CComPtr<IWindowlessView> view;
        EXPECT_EQ(movie.QueryInterface(view), S_OK);
        // Transparent mode keeps the control from painting a background, and the new surface is
        // empty, so the alpha that is left is the movie's own.
        movie->put_WMode(CComBSTR("transparent"));
        movie->put_Movie(CComBSTR(item.m_bstrSwf));
        view->SetObjectRect(RECT{0, 0, 60, 30});
        Surface alone(60, 30);
        view->Draw(alone);
        return alone;
    }
    static void WritePicture(const std::string& name)
    {
        ASSERT_TRUE(platform::headless::DumpScreenPng(PicturePath(name)));
    }

    TempRegistry registry;
    TempFolder folder{"flash"};
    TableWnd table;
    CActionItem item;
    std::unique_ptr<CFlashWnd> flash;
};

} // namespace

TEST_F(FlashWndTest, LayeredMovieComposesOverTheTableByItsAlpha)
{
    MakeFlash(true);
    EXPECT_TRUE(flash->IsTransparent());
    flash->ShowContent(&item, nullptr);
    platform::headless::Pump();
    // Without an update the screen would hold nothing of the movie, and the pixel comparison below
    // would say little about the blending.
    ASSERT_GT(g_layeredUpdates, 0);
    RECT window;
    flash->GetWindowRect(&window);
    EXPECT_EQ(window, (RECT{50, 40, 110, 70})) << "placed in screen coordinates over the table's rectangle";

    const Surface alone = MovieAlone();
    const Surface screen = platform::ComposeScreen();
    WritePicture("flash-layered.png");
    // Every pixel of the window is the movie's own pixel laid over the grey table; the scaled
    // edge of the red half has pixels that are neither opaque nor empty.
    int partial = 0;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 60; ++x) {
            const uint32_t m = alone.Pixel(x, y);
            if (platform::AlphaOf(m) > 0 && platform::AlphaOf(m) < 255) ++partial;
            // The window's corner is at 50, 40 on the screen. The assertion stops at the first
            // wrong pixel instead of reporting up to 1800 of them.
            ASSERT_EQ(screen.Pixel(50 + x, 40 + y), platform::BlendOver(kGreyArgb, m)) << x << "," << y;
        }
    }
    // Shows that the loop met half-covered pixels; with only opaque and empty ones it would pass
    // without testing the blend.
    EXPECT_GT(partial, 0);
    EXPECT_EQ(screen.Pixel(60, 50), 0xFFFF0000u);
    EXPECT_EQ(screen.Pixel(100, 50), kGreyArgb);
}

TEST_F(FlashWndTest, ClickOnAnEmptyPixelReachesTheTableBelow)
{
    MakeFlash(true);
    flash->ShowContent(&item, nullptr);
    platform::headless::Pump();
    struct Case {
        POINT screen;
        bool reachesTable;
    };
    // Screen x 100 is x 50 in the window, in the empty half, and 60 is x 10, in the red half.
    for (const Case& c : {Case{{100, 50}, true}, Case{{60, 50}, false}}) {
        table.clicks.clear();
        // The cast gives both branches the type CWnd*, which the conditional needs for two
        // unrelated window classes.
        EXPECT_EQ(WindowFromPoint(c.screen), c.reachesTable ? static_cast<CWnd*>(&table) : flash.get());
        platform::headless::Click(c.screen);
        platform::headless::Pump();
        ASSERT_EQ(table.clicks.size(), c.reachesTable ? 1u : 0u) << c.screen.x;
        if (c.reachesTable) {
            // The table's corner is at 20, 20, so the screen point 100, 50 arrives as 80, 30 in
            // its own coordinates.
            EXPECT_EQ(table.clicks[0], (POINT{80, 30}));
        }
    }
}

TEST_F(FlashWndTest, WithoutLayeredWindowsTheWindowIsShapedToTheOpaquePixels)
{
    MakeFlash(false);
    EXPECT_FALSE(flash->IsTransparent());
    flash->ShowContent(&item, nullptr);
    platform::headless::Pump();
    EXPECT_EQ(g_layeredUpdates, 0);
    ASSERT_TRUE(flash->WindowRgn());
    // The alpha that the renders on white and on black reveal is the movie's own: the region
    // holds the pixels that the movie alone covers with an alpha of 5 or more (the scaled
    // edge included), leaving out those too close to the limit for rounding to decide.
    const Surface alone = MovieAlone();
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 60; ++x) {
            const uint32_t a = platform::AlphaOf(alone.Pixel(x, y));
            // Between white and black a pixel of alpha a differs by 255 - a, so alpha 5 shows as a
            // difference of 250. Rounding in the two renders can shift that slightly, hence the
            // gap from 3 to 7.
            if (a >= 3 && a <= 7) continue;
            ASSERT_EQ(flash->WindowRgn()->Contains(POINT{x, y}), a >= 5) << x << "," << y << " alpha " << a;
        }
    }
    const Surface screen = platform::ComposeScreen();
    WritePicture("flash-region.png");
    EXPECT_EQ(screen.Pixel(55, 45), 0xFFFF0000u);
    EXPECT_EQ(screen.Pixel(105, 45), kGreyArgb) << "outside the region the table shows";
    table.clicks.clear();
    platform::headless::Click(POINT{105, 45});
    platform::headless::Pump();
    EXPECT_EQ(table.clicks.size(), 1u);
}

TEST_F(FlashWndTest, RegionHoldsThePixelsOfAlphaFiveOrMore)
{
    MakeFlash(false);
    struct Case {
        const char* name;
        std::vector<uint32_t> row;
        std::vector<RECT> rects;
    };
    // The colour is premultiplied, so red may not exceed the alpha: 5 with 5, and 4 with 4 just
    // below the limit.
    const uint32_t o = platform::PackArgb(5, 5, 0, 0);
    const uint32_t t = platform::PackArgb(4, 4, 0, 0);
    // Rectangles leave out their right and bottom edges, so RECT{1, 0, 2, 1} is the single pixel x
    // 1. Neighbouring pixels join into one run, as x 1 to 3 do in RECT{1, 0, 4, 1}.
    const Case cases[] = {
        {"alpha 4 out, 5 in", {t, o, t, t}, {RECT{1, 0, 2, 1}}},
        {"alternating pixels", {o, 0, o, 0, o}, {RECT{0, 0, 1, 1}, RECT{2, 0, 3, 1}, RECT{4, 0, 5, 1}}},
        {"one run", {0, o, o, o, 0}, {RECT{1, 0, 4, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::Region region = flash->Alpha2Region(c.row, int(c.row.size()), 1);
        EXPECT_EQ(region, platform::Region::FromRects(c.rects));
        EXPECT_TRUE(flash->Alpha2Region_STRICT(c.row, int(c.row.size()), 1));
    }
}

TEST_F(FlashWndTest, EmptyFrameStopsTheMovieOnlyInTheRegionForm)
{
    MakeFlash(false);
    flash->ShowContent(&item, nullptr);
    const std::vector<uint32_t> empty(8, 0);
    // The strict form is asked first, while the movie still plays; Alpha2Region stops it, and the
    // order could not be turned round.
    EXPECT_FALSE(flash->Alpha2Region_STRICT(empty, 4, 2));
    // Starts as false so that the true expected next must come from the control.
    VARIANT_BOOL playing = VARIANT_FALSE;
    flash->Control()->get_Playing(&playing);
    EXPECT_EQ(playing, VARIANT_TRUE) << "the strict form does not stop the movie";
    EXPECT_TRUE(flash->Alpha2Region(empty, 4, 2).IsEmpty());
    flash->Control()->get_Playing(&playing);
    EXPECT_EQ(playing, VARIANT_FALSE);
    EXPECT_TRUE(platform::DiagnosticsContain("pData->rdh.nCount==0"));

    // A movie whose frames have nothing to show: at its next frame the window's region is
    // empty and the movie stops.
    CActionItem clear = item;
    // Two frames of 100 ms, both wholly transparent: the second gives the clock something to bring
    // on, and drawing it empties the region.
    clear.m_bstrSwf = Write("clear.gif", GifWriter(4, 4).Control(10, 0).Frame(0, 0, 4, 4, std::vector<int>(16, 0))
                                             .Control(10, 0).Frame(0, 0, 4, 4, std::vector<int>(16, 0)).Finish());
    flash->ShowContent(&clear, nullptr);
    platform::headless::Clock().advance(100);
    ASSERT_TRUE(flash->WindowRgn());
    EXPECT_TRUE(flash->WindowRgn()->IsEmpty());
    flash->Control()->get_Playing(&playing);
    EXPECT_EQ(playing, VARIANT_FALSE);
    table.clicks.clear();
    // This point lay on the red half of the earlier movie, which would have taken the click.
    platform::headless::Click(POINT{60, 50});
    platform::headless::Pump();
    EXPECT_EQ(table.clicks.size(), 1u) << "the emptied window takes no click";
}

TEST_F(FlashWndTest, EmptyTellsAFrameWithoutOpaquePixels)
{
    MakeFlash(true);
    flash->ShowContent(&item, nullptr);
    // The red half is enough: one opaque pixel makes the frame not empty.
    EXPECT_FALSE(flash->isEmpty());
    CActionItem clear = item;
    clear.m_bstrSwf = Write("clear.gif", GifWriter(4, 4).Control(10, 0).Frame(0, 0, 4, 4, std::vector<int>(16, 0)).Finish());
    flash->ShowContent(&clear, nullptr);
    EXPECT_TRUE(flash->isEmpty());
    VARIANT_BOOL playing = VARIANT_FALSE;
    flash->Control()->get_Playing(&playing);
    EXPECT_EQ(playing, VARIANT_TRUE) << "asking does not stop the movie";
}

TEST_F(FlashWndTest, SamePathRestartsTheMovieAndAnotherLoadsIt)
{
    MakeFlash(true);
    flash->ShowContent(&item, "");
    BSTR value = nullptr;
    flash->Control()->GetVariable(CComBSTR("tipword.text"), &value);
    // SysStringLen gives 0 for a null string as well, so an unset variable and an empty one both
    // pass.
    EXPECT_EQ(SysStringLen(value), 0u) << "an empty tip sets no variable";
    // The caller owns each string that the control hands out and frees it after use; null is
    // allowed.
    SysFreeString(value);

    // One frame time of 500 ms moves the movie to its second frame, so a return to 0 later proves
    // the restart.
    platform::headless::Clock().advance(500);
    EXPECT_EQ(MovieFrame(), 1);
    platform::ClearDiagnostics();
    // The same file name in capitals: the path compares without regard to case.
    CActionItem upper = item;
    // The last 9 characters are the file name, "magic.gif"; the folder keeps its spelling.
    upper.m_bstrSwf.replace(upper.m_bstrSwf.size() - 9, 9, "MAGIC.GIF");
    flash->ShowContent(&upper, "\xc4\xe3\xba\xc3");
    EXPECT_TRUE(platform::DiagnosticsContain("CFlashWnd::OnAfterShowingContent_WithoutLoad()"));
    EXPECT_EQ(MovieFrame(), 0) << "restarted at its first frame";
    BSTR path = nullptr;
    flash->Control()->get_Movie(&path);
    EXPECT_EQ(std::string(path), item.m_bstrSwf) << "the loaded movie is played again, not the other spelling";
    SysFreeString(path);
    flash->Control()->GetVariable(CComBSTR("tipword.text"), &value);
    // The tip's bytes are all above 0x7F and have to come back from the control unchanged.
    EXPECT_EQ(std::string(value), "\xc4\xe3\xba\xc3");
    SysFreeString(value);

    platform::ClearDiagnostics();
    CActionItem other = item;
    other.m_bstrSwf = Write("other.gif", GifWriter(4, 4).Frame(0, 0, 4, 4, std::vector<int>(16, 2)).Finish());
    flash->ShowContent(&other, nullptr);
    EXPECT_FALSE(platform::DiagnosticsContain("WithoutLoad"));
    flash->Control()->get_Movie(&path);
    EXPECT_EQ(std::string(path), other.m_bstrSwf);
    SysFreeString(path);
}

TEST_F(FlashWndTest, HiddenWindowDrawsNothingUntilTheNextShowing)
{
    MakeFlash(true);
    flash->ShowContent(&item, nullptr);
    table.SetTimer(kSeatFlashHide, CFlashWnd::kHideAfterMs);
    // The clock stops 1 ms short of the limit and then reaches it, which pins the hiding to the
    // exact time.
    platform::headless::Clock().advance(CFlashWnd::kHideAfterMs - 1);
    EXPECT_TRUE(flash->IsWindowVisible());
    platform::headless::Clock().advance(1);
    EXPECT_FALSE(flash->IsWindowVisible());
    EXPECT_FALSE(flash->IsShowing());
    const int updates = g_layeredUpdates;
    // Long enough for four frame times of 500 ms, so a window that still drew would raise the
    // count.
    platform::headless::Clock().advance(2000);
    EXPECT_EQ(g_layeredUpdates, updates) << "the running movie's frames are not drawn";

    flash->ShowWindow(SW_SHOW);
    flash->ShowContent(&item, nullptr);
    EXPECT_TRUE(flash->IsShowing());
    EXPECT_GT(g_layeredUpdates, updates);
}

TEST_F(FlashWndTest, ShowSizeIsTheItemsWithinTheScreen)
{
    struct Case {
        const char* name;
        std::string itemName;
        int32_t width;
        int32_t height;
        SIZE size;
    };
    // The screen of these tests is 320 x 240.
    const Case cases[] = {
        {"laughter is always 200 x 200", platform::gbk(u8"哈哈笑"), 300, 150, SIZE{200, 200}},
        {"another item its own size", platform::gbk(u8"鲜花"), 300, 150, SIZE{300, 150}},
        {"a size beyond the screen", "big", 100000, 2000000000, SIZE{320, 240}},
        {"no size", "none", 0, -5, SIZE{1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CActionItem action;
        action.m_bstrName = c.itemName;
        action.m_nShowWidth = c.width;
        action.m_nShowHeight = c.height;
        EXPECT_EQ(CFlashWnd::ShowSize(action), c.size);
    }
}

TEST_F(FlashWndTest, MissingMovieControlLeavesTheWindowEmpty)
{
    flash = std::make_unique<CFlashWnd>();
    flash->SetUpdateLayeredWindow(&CountedUpdateLayeredWindow);
    const CLSID unknown = platform::MakeGuid("{0B5D7F6E-1C2A-4E11-9A35-3C1E7D2F4A10}");
    EXPECT_FALSE(flash->Create(unknown, WS_EX_LAYERED, WS_POPUP | WS_VISIBLE, &table));
    // After the failed Create there is no control, and showing and drawing must return without
    // using it or updating the window.
    flash->ShowContent(&item, "tip");
    flash->Draw(nullptr, nullptr, FALSE);
    EXPECT_EQ(g_layeredUpdates, 0);
    EXPECT_EQ(flash->Control(), nullptr);
}
