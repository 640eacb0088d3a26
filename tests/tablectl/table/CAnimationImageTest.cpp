/*
 * Plays small GIFs, written to a temporary folder, through CAnimationImage and checks which frame
 * is active, for how long, and what it draws. The animation is driven by a window timer: StepWnd
 * passes each tick to OnTimer, which moves on and sets the timer for the next delay. A picture
 * must be loaded and given its timer id and window before the first OnTimer call starts it. Time
 * comes from a virtual clock, so the tests advance it to exact milliseconds and never wait.
 */
#include "tablectl/CAnimationImage.h"

#include "platform/sys/Path.h"
#include "platform/ui/VirtualClock.h"
#include "platform/ui/headless/HeadlessBackend.h"
#include "tests/fixtures/GifWriter.h"
#include "tests/fixtures/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using platform::Surface;

namespace {

// Colour indices 1, 2 and 3 of the written GIFs come out as these three opaque colours.
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kBlue = 0xFF0000FF;
// A window timer set to less fires after this long.
constexpr int64_t kShortestTimerMs = 10;

// A window whose timer steps the animation, as the avatar board's does.
class StepWnd : public CWnd {
public:
    std::function<void(UINT_PTR)> onTimer;

protected:
    void OnTimer(UINT_PTR id) override
    {
        // The handler is empty until SetUp assigns it, and calling an empty std::function throws.
        if (onTimer) onTimer(id);
    }
};

class AnimationImageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(wnd.Create("board", WS_POPUP | WS_VISIBLE, RECT{0, 0, 20, 20}, nullptr));
        wnd.onTimer = [this](UINT_PTR id) {
            // Only the animation's own timer id may step it, as another timer on the window would
            // cut a frame short.
            if (id == kTimer) animation.OnTimer();
        };
    }
    void TearDown() override
    {
        wnd.DestroyWindow();
        platform::headless::Pump();
    }
    std::string Write(const std::string& name, std::vector<uint8_t> bytes)
    {
        const std::string path = folder.Path() + "/" + name;
        platform::WriteFileAtomically(path, std::string(bytes.begin(), bytes.end()));
        return path;
    }
    // The active frame rendered into a 2 x 2 picture.
    uint32_t Shown()
    {
        // Each call draws on a new surface, so a pixel from an earlier frame cannot pass for the
        // current one.
        Surface surface(2, 2);
        CDC dc(surface, POINT{}, platform::Region(surface.Bounds()));
        EXPECT_TRUE(animation.Render(&dc, RECT{0, 0, 2, 2}));
        return surface.Pixel(1, 1);
    }
    void Start(const std::string& path)
    {
        // A failed ASSERT in a helper ends only the helper. The calling test goes on and reports
        // its own failures too.
        ASSERT_TRUE(animation.Load(path.c_str()));
        animation.SetTimerId(kTimer);
        animation.SetHwnd(&wnd);
        // The first call does not leave frame 0. It sets the timer for that frame's delay, and the
        // next tick brings frame 1.
        animation.OnTimer();
    }
    static platform::VirtualClock& Clock() { return platform::headless::Clock(); }

    static constexpr UINT kTimer = 230;
    TempFolder folder{"animation"};
    StepWnd wnd;
    // Declared after wnd, the animation is destroyed first, while the window object it points to
    // still exists.
    CAnimationImage animation;
};

std::vector<int> Solid(int index) { return std::vector<int>(4, index); }

} // namespace

TEST_F(AnimationImageTest, EachFrameStaysForItsOwnDelayAndTheAnimationLoops)
{
    GifWriter gif(2, 2);
    const int delays[] = {10, 10, 20, 50};
    // The fourth frame reuses colour 1, so frames 3 and 0 are both red and only ActiveFrame tells
    // them apart. Delays are written in hundredths of a second, so 20 becomes 200 ms.
    for (int i = 0; i < 4; ++i) gif.Control(delays[i]).Frame(0, 0, 2, 2, Solid(1 + i % 3));
    Start(Write("steps.gif", gif.Finish()));
    EXPECT_TRUE(animation.IsAnimated());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(animation.FrameDelayMs(i), UINT(delays[i] * 10));

    struct Step {
        // The time is counted from the previous step, not from the start. Pairs such as 99 and 1
        // check both sides of a change: frame 0 at 99 ms, frame 1 at 100 ms.
        int64_t ms;
        int frame;
        uint32_t colour;
    };
    // 100, 100, 200 and 500 ms, then frame 0 again.
    const Step steps[] = {{0, 0, kRed},    {99, 0, kRed},  {1, 1, kGreen}, {99, 1, kGreen}, {1, 2, kBlue},
                          {199, 2, kBlue}, {1, 3, kRed},   {499, 3, kRed}, {1, 0, kRed},    {100, 1, kGreen},
                          {100, 2, kBlue}, {200, 3, kRed}, {500, 0, kRed}};
    int64_t now = 0;
    for (const Step& s : steps) {
        Clock().advance(s.ms);
        now += s.ms;
        SCOPED_TRACE("at " + std::to_string(now) + " ms");
        EXPECT_EQ(animation.ActiveFrame(), s.frame);
        EXPECT_EQ(Shown(), s.colour);
    }
}

TEST_F(AnimationImageTest, FramesWithoutADelayPropertyTakeTwoHundredMilliseconds)
{
    // No graphic control block at all: the picture has no frame-delay property.
    GifWriter none(2, 2);
    none.Frame(0, 0, 2, 2, Solid(1)).Frame(0, 0, 2, 2, Solid(2)).Frame(0, 0, 2, 2, Solid(3));
    // Only the first frame carries a block: the others count 0 hundredths, which the window
    // timers raise to their shortest period.
    GifWriter first(2, 2);
    first.Control(30).Frame(0, 0, 2, 2, Solid(1)).Frame(0, 0, 2, 2, Solid(2)).Frame(0, 0, 2, 2, Solid(3));
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        std::vector<UINT> delays;
    };
    const Case cases[] = {{"none.gif", none.Finish(), {200, 200, 200}}, {"first.gif", first.Finish(), {300, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The second case loads into the same animation object, and playback must begin at frame 0
        // again.
        Start(Write(c.name, c.bytes));
        for (int i = 0; i < 3; ++i) EXPECT_EQ(animation.FrameDelayMs(i), c.delays[size_t(i)]) << i;
        // Each frame is shown for its delay (at least the timers' shortest period).
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(animation.ActiveFrame(), i);
            // FrameDelayMs reports a delay of 0 as it stands, but the frame stays for 10 ms: after
            // 9 ms it is still active, and one more moves on.
            const int64_t shown = std::max<int64_t>(c.delays[size_t(i)], kShortestTimerMs);
            Clock().advance(shown - 1);
            EXPECT_EQ(animation.ActiveFrame(), i);
            Clock().advance(1);
        }
        EXPECT_EQ(animation.ActiveFrame(), 0);
    }
}

TEST_F(AnimationImageTest, OneFramePictureIsDrawnAndNeverStepped)
{
    GifWriter gif(2, 2);
    gif.Control(10).Frame(0, 0, 2, 2, Solid(2));
    Start(Write("still.gif", gif.Finish()));
    EXPECT_FALSE(animation.IsAnimated());
    int fired = 0;
    // Replacing the handler after Start counts only real ticks. At a delay of 100 ms, 5000 ms
    // would hold fifty of them if the single frame had set a timer.
    wnd.onTimer = [&](UINT_PTR) { ++fired; };
    Clock().advance(5000);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(Shown(), kGreen);
    SIZE size;
    animation.GetSize(&size);
    EXPECT_EQ(size.cx, 2);
    EXPECT_EQ(size.cy, 2);
}

TEST_F(AnimationImageTest, PictureThatCannotBeLoadedDrawsNothing)
{
    // The file exists but ends after three bytes, so it fails in decoding, while the next one
    // fails because there is no file.
    EXPECT_FALSE(animation.Load(Write("broken.gif", {'G', 'I', 'F'}).c_str()));
    EXPECT_FALSE(animation.Load((folder.Path() + "/missing.gif").c_str()));
    Surface surface(2, 2);
    CDC dc(surface, POINT{}, platform::Region(surface.Bounds()));
    EXPECT_FALSE(animation.Render(&dc, RECT{0, 0, 2, 2}));
    EXPECT_EQ(surface.Pixel(1, 1), 0u);
    // With no picture loaded and no window or timer id set, OnTimer must still return normally.
    animation.OnTimer();
}
