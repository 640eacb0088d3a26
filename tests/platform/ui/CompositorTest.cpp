// The screen as one picture: owned popups, layered windows blended by their alpha and shaped
// windows over what lies below them.
#include "UiFixture.h"

#include "tests/fixtures/LayeredPicture.h"

#include "platform/gfx/Png.h"
#include "platform/sys/Path.h"
#include "platform/ui/Compositor.h"

#include <filesystem>
#include <unistd.h>

using namespace platform;
using namespace uitest;
namespace headless = platform::headless;

namespace {

constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A 60 x 40 movie frame: the left half opaque red, the right half red at half alpha, the
// bottom ten rows empty (premultiplied pixels, as a windowless control renders them).
Surface MovieFrame()
{
    Surface frame(60, 40);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 60; ++x)
            frame.SetPixel(x, y, x < 30 ? PackArgb(255, 255, 0, 0) : PackArgb(128, 128, 0, 0));
    return frame;
}

class CompositorTest : public UiTest {
protected:
    void SetUp() override
    {
        headless::SetScreenSize(320, 240);
        ASSERT_TRUE(table.Create("table", WS_POPUP | WS_VISIBLE, {20, 20, 220, 170}, nullptr));
        ASSERT_TRUE(movie.CreateEx(WS_EX_LAYERED, "movie", WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS, {0, 0, 10, 10}, &table));
        Pump();
    }
    void TearDown() override
    {
        UiTest::TearDown();
        headless::SetScreenSize(1024, 768);
    }

    // Updates the movie window from the frame at (50, 40) on the screen.
    bool ShowFrame(BLENDFUNCTION blend, DWORD flags)
    {
        const POINT at{50, 40};
        return ShowLayeredPicture(movie, MovieFrame(), &at, blend, flags);
    }
    // The screen as the headless backend writes it.
    Surface Screen()
    {
        const std::string path = (std::filesystem::temp_directory_path() / ("qorb-screen-" + std::to_string(getpid()) + ".png")).string();
        EXPECT_TRUE(headless::DumpScreenPng(path));
        const std::optional<std::string> bytes = ReadWholeFile(path);
        std::filesystem::remove(path);
        std::optional<Surface> png = bytes ? DecodePng({reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()}) : std::nullopt;
        EXPECT_TRUE(png);
        return png ? *png : Surface();
    }

    Probe table{"table", log, kGrey};
    Probe movie{"movie", log, kBlue};
};

TEST_F(CompositorTest, LayeredPopupIsBlendedOverItsOwnerByItsAlpha)
{
    EXPECT_EQ(ColorrefFromArgb(Screen().Pixel(60, 50)), kGrey) << "a layered window shows nothing before its first update";

    ASSERT_TRUE(ShowFrame({AC_SRC_OVER, 0, 255, AC_SRC_ALPHA}, ULW_ALPHA));
    RECT rect;
    movie.GetWindowRect(&rect);
    EXPECT_EQ(rect, (RECT{50, 40, 110, 80}));
    log.clear();
    const Surface screen = Screen();
    EXPECT_EQ(log, Log{}) << "the picture is not painted over";
    struct Spot { int x, y; COLORREF colour; };
    // Half-alpha red over grey: 128 + 128 * 127 / 255 for red, 128 * 127 / 255 for the others.
    for (Spot p : {Spot{55, 45, kRed}, Spot{100, 45, RGB(192, 64, 64)}, Spot{100, 75, kGrey}, Spot{55, 75, kGrey},
                   Spot{10, 10, RGB(0, 0, 0)}, Spot{150, 100, kGrey}})
        EXPECT_EQ(ColorrefFromArgb(screen.Pixel(p.x, p.y)), p.colour) << p.x << "," << p.y;

    // The window is a top-level above its owner in the z-order, also after the owner is activated.
    table.SetActiveWindow();
    const auto& tops = WindowManager::Get().TopLevels();
    EXPECT_LT(std::find(tops.begin(), tops.end(), &table), std::find(tops.begin(), tops.end(), &movie));
}

TEST_F(CompositorTest, ConstantAlphaAndOpaqueUpdatesScaleOrCoverWhatIsBelow)
{
    struct Case { BLENDFUNCTION blend; DWORD flags; COLORREF opaquePart; COLORREF emptyPart; };
    for (const Case& k : {Case{{AC_SRC_OVER, 0, 128, AC_SRC_ALPHA}, ULW_ALPHA, RGB(192, 64, 64), kGrey},
                          Case{{AC_SRC_OVER, 0, 255, 0}, ULW_OPAQUE, kRed, RGB(0, 0, 0)}}) {
        ASSERT_TRUE(ShowFrame(k.blend, k.flags));
        const Surface screen = Screen();
        EXPECT_EQ(ColorrefFromArgb(screen.Pixel(55, 45)), k.opaquePart) << k.flags;
        EXPECT_EQ(ColorrefFromArgb(screen.Pixel(55, 75)), k.emptyPart) << k.flags;
    }
}

TEST_F(CompositorTest, PopupThatLetsTheMouseThroughPassesClicksToTheTableBelow)
{
    ASSERT_TRUE(ShowFrame({AC_SRC_OVER, 0, 255, AC_SRC_ALPHA}, ULW_ALPHA));
    EXPECT_EQ(WindowFromPoint({55, 45}), &movie);
    movie.transparent = true;
    headless::Click({55, 45});
    Pump();
    EXPECT_NE(std::find(log.begin(), log.end(), "table:down(35,25)"), log.end());
    EXPECT_TRUE(IsComposedIntoOwner(movie));
    EXPECT_EQ(&ShownIn(movie), &table);
    EXPECT_FALSE(IsComposedIntoOwner(table));
}

TEST_F(CompositorTest, ShapedPopupShowsOnlyItsRegion)
{
    Probe notice{"notice", log, kRed};
    ASSERT_TRUE(notice.Create("notice", WS_POPUP | WS_VISIBLE, {100, 100, 200, 150}, &table));
    const Region corner(RECT{0, 0, 50, 25});
    notice.SetWindowRgn(&corner, TRUE);
    const Surface screen = Screen();
    EXPECT_EQ(ColorrefFromArgb(screen.Pixel(110, 110)), kRed);
    EXPECT_EQ(ColorrefFromArgb(screen.Pixel(180, 140)), kGrey);
    EXPECT_TRUE(IsComposedIntoOwner(notice));
}

} // namespace
