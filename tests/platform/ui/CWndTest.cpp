#include "UiFixture.h"

#include "platform/gfx/Png.h"
#include "platform/sys/Path.h"

#include <filesystem>
#include <unistd.h>

using namespace platform;
using namespace uitest;
namespace headless = platform::headless;

namespace {

constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kBlue = 0xFF0000FF;
constexpr uint32_t kGrey = 0xFF808080;

// A top-level window at (100, 100), 300 x 200, with child a, its child b inside it, a
// transparent strip t over the top of a, and a disabled child c.
class WindowTree : public UiTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(top.Create("top", WS_POPUP | WS_VISIBLE, {100, 100, 400, 300}, nullptr));
        ASSERT_TRUE(a.Create("a", WS_CHILD | WS_VISIBLE, {10, 10, 110, 110}, &top, 1));
        ASSERT_TRUE(b.Create("b", WS_CHILD | WS_VISIBLE, {20, 20, 60, 60}, &a, 2));
        ASSERT_TRUE(t.Create("t", WS_CHILD | WS_VISIBLE, {10, 10, 110, 40}, &top, 3));
        ASSERT_TRUE(c.Create("c", WS_CHILD | WS_VISIBLE | WS_DISABLED, {150, 10, 250, 110}, &top, 4));
        t.transparent = true;
        Pump();
        log.clear();
    }

    Probe top{"top", log, kGrey};
    Probe a{"a", log, kRed};
    Probe b{"b", log, kGreen};
    Probe t{"t", log};
    Probe c{"c", log, kBlue};
};

TEST_F(WindowTree, ClicksReachTheDeepestWindowSkippingTransparentAndDisabledOnes)
{
    struct Case { POINT screen; const char* expected; };
    for (Case k : {Case{{135, 135}, "b:down(5,5)"},    // under the transparent strip, inside b
                   Case{{120, 180}, "a:down(10,70)"},  // in a, outside b
                   Case{{260, 150}, "top:down(160,50)"}, // on the disabled child
                   Case{{390, 290}, "top:down(290,190)"}}) {
        log.clear();
        headless::MouseDown(k.screen);
        headless::MouseUp(k.screen);
        Pump();
        ASSERT_FALSE(log.empty()) << k.expected;
        EXPECT_EQ(log.front(), k.expected);
    }
    EXPECT_EQ(WindowFromPoint({135, 135}), &b);
    EXPECT_EQ(WindowFromPoint({50, 50}), nullptr);
}

TEST_F(WindowTree, CaptureGetsTheMouseOutsideUntilReleased)
{
    a.captureOnDown = true;
    headless::MouseDown({120, 180});
    headless::MouseMove({50, 60});
    headless::MouseUp({50, 60});
    headless::MouseMove({390, 290});
    Pump();
    EXPECT_EQ(log, (Log{"a:down(10,70)", "a:move(-60,-50)", "a:up(-60,-50)", "top:move(290,190)"}));
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(WindowTree, MouseLeaveArrivesOnceAfterTrackingIsAsked)
{
    a.trackLeave = true;
    headless::MouseMove({120, 180});
    headless::MouseMove({121, 180});
    headless::MouseMove({390, 290});
    headless::MouseMove({391, 290});
    Pump();
    // The leave is posted, so it comes after the move that was already queued.
    EXPECT_EQ(log, (Log{"a:move(10,70)", "a:move(11,70)", "top:move(290,190)", "top:move(291,190)", "a:leave"}));
}

TEST_F(WindowTree, SecondPressSoonAfterIsADoubleClick)
{
    headless::Click({120, 180});
    Pump();
    Clock().advance(200);
    headless::Click({120, 180});
    Pump();
    Clock().advance(1000);
    headless::Click({120, 180});
    Pump();
    Log presses;
    for (const std::string& line : log)
        if (line.find("down") != std::string::npos || line.find("dblclk") != std::string::npos)
            presses.push_back(line);
    EXPECT_EQ(presses, (Log{"a:down(10,70)", "a:dblclk(10,70)", "a:down(10,70)"}));
}

TEST_F(WindowTree, PaintsParentsBeforeChildrenAndOnlyWhatIsInvalid)
{
    top.Invalidate();
    Pump();
    EXPECT_EQ(log, (Log{"top:erase", "top:paint", "a:erase", "a:paint", "b:erase", "b:paint", "t:erase", "t:paint",
                        "c:erase", "c:paint"}));

    log.clear();
    RECT part{70, 70, 90, 90}; // inside a, below the strip, outside b
    a.InvalidateRect(&part, FALSE);
    Pump();
    EXPECT_EQ(log, (Log{"a:paint"}));

    log.clear();
    b.Invalidate();
    Pump();
    EXPECT_EQ(log, (Log{"b:erase", "b:paint", "t:erase", "t:paint"})) << "the strip above b is drawn again";

    log.clear();
    b.ShowWindow(SW_HIDE);
    Pump();
    EXPECT_EQ(log, (Log{"a:erase", "a:paint", "t:erase", "t:paint"}));
    EXPECT_EQ(top.GetSurface()->Pixel(10 + 30, 10 + 30), kRed);
}

TEST_F(WindowTree, ChildrenDrawIntoTheTopLevelSurfaceClippedToTheirParents)
{
    b.MoveWindow(80, 80, 60, 60); // reaches out of a
    Pump();
    const Surface& surface = *top.GetSurface();
    EXPECT_EQ(surface.Pixel(5, 5), kGrey);
    EXPECT_EQ(surface.Pixel(15, 50), kRed);
    EXPECT_EQ(surface.Pixel(10 + 85, 10 + 85), kGreen);
    EXPECT_EQ(surface.Pixel(10 + 100 + 5, 10 + 85), kGrey) << "b is clipped to a";
    EXPECT_EQ(surface.Pixel(160, 20), kBlue);
}

TEST_F(WindowTree, DestroyGoesToTheParentFirstThenChildrenAndDropsTheirTimers)
{
    b.SetTimer(7, 100);
    top.DestroyWindow();
    EXPECT_EQ(log, (Log{"top:destroy", "c:destroy", "t:destroy", "a:destroy", "b:destroy"}));
    EXPECT_FALSE(IsWindow(&b));
    Clock().advance(500);
    EXPECT_EQ(log.size(), 5u);
    EXPECT_EQ(SendMessage(&b, WM_USER), 0);
}

TEST_F(WindowTree, TimersArePerWindow)
{
    a.SetTimer(1, 100);
    b.SetTimer(1, 150);
    Clock().advance(300);
    EXPECT_EQ(log, (Log{"a:timer1", "b:timer1", "a:timer1", "a:timer1", "b:timer1"}));
    a.KillTimer(1);
    b.KillTimer(1);
}

TEST_F(UiTest, DestroyingTheMainWindowEndsTheLoop)
{
    Probe main{"main", log};
    ASSERT_TRUE(main.Create("main", WS_OVERLAPPED | WS_VISIBLE, {0, 0, 200, 100}, nullptr));
    AfxSetMainWnd(&main);
    main.PostMessage(WM_CLOSE);
    EXPECT_EQ(MessageLoop::Main().Run(), 0);
    EXPECT_FALSE(main.IsCreated());
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
}

TEST_F(UiTest, CaptionDragMovesABorderlessWindow)
{
    Probe frame{"frame", log};
    frame.dragOnDown = true;
    ASSERT_TRUE(frame.Create("frame", WS_POPUP | WS_VISIBLE, {100, 100, 300, 200}, nullptr));
    headless::MouseMove({150, 150});
    headless::MouseDown({150, 150});
    Pump();
    headless::MouseMove({170, 160});
    headless::MouseMove({180, 170});
    headless::MouseUp({180, 170});
    Pump();
    RECT rect;
    frame.GetWindowRect(&rect);
    EXPECT_EQ(rect, (RECT{130, 120, 330, 220}));
}

TEST_F(UiTest, MaximiseAndRestoreKeepTheNormalPlacement)
{
    headless::SetScreenSize(1024, 768);
    Probe frame{"frame", log};
    ASSERT_TRUE(frame.Create("frame", WS_OVERLAPPED | WS_VISIBLE, {10, 20, 410, 320}, nullptr));
    frame.ShowWindow(SW_SHOWMAXIMIZED);
    RECT rect;
    frame.GetWindowRect(&rect);
    EXPECT_EQ(rect, (RECT{0, 0, 1024, 768}));
    EXPECT_TRUE(frame.IsZoomed());
    EXPECT_EQ(frame.GetSurface()->Width(), 1024);
    frame.ShowWindow(SW_SHOWNORMAL);
    frame.GetWindowRect(&rect);
    EXPECT_EQ(rect, (RECT{10, 20, 410, 320}));
    EXPECT_FALSE(frame.IsZoomed());
    frame.ShowWindow(SW_MINIMIZE);
    EXPECT_TRUE(frame.IsIconic());
    EXPECT_EQ(GetActiveWindow(), nullptr);
}

TEST_F(UiTest, OwnerDrawnButtonClickArrivesAsCommand)
{
    Probe parent{"parent", log};
    ASSERT_TRUE(parent.Create("parent", WS_POPUP | WS_VISIBLE, {0, 0, 200, 100}, nullptr));
    CButton button;
    ASSERT_TRUE(button.Create("send", WS_VISIBLE | BS_OWNERDRAW, {10, 10, 60, 30}, &parent, 106));
    Pump();
    log.clear();
    headless::MouseDown({20, 20});
    Pump();
    headless::MouseUp({20, 20});
    Pump();
    EXPECT_EQ(log, (Log{"parent:drawitem106 selected", "parent:command106/0", "parent:drawitem106"}));

    log.clear();
    headless::MouseDown({20, 20});
    headless::MouseMove({100, 80});
    headless::MouseUp({100, 80});
    Pump();
    EXPECT_TRUE(std::none_of(log.begin(), log.end(), [](const std::string& l) { return l.find("command") != std::string::npos; }))
        << "released outside: no click";

    log.clear();
    button.EnableWindow(FALSE);
    headless::Click({20, 20});
    Pump();
    EXPECT_EQ(log, (Log{"parent:move(20,20)", "parent:down(20,20)", "parent:up(20,20)", "parent:drawitem106"}))
        << "a disabled button lets the click through to its parent";
}

TEST_F(UiTest, PngDumpOfAWindowTreeWithButtons)
{
    Probe window{"window", log, kGrey};
    ASSERT_TRUE(window.Create("window", WS_POPUP | WS_VISIBLE, {0, 0, 120, 60}, nullptr));
    CButton plain;
    ASSERT_TRUE(plain.Create("ok", WS_VISIBLE, {10, 10, 50, 40}, &window, IDOK));
    Probe owner{"panel", log, kRed};
    ASSERT_TRUE(owner.Create("panel", WS_CHILD | WS_VISIBLE, {60, 10, 110, 50}, &window, 5));
    CButton drawn;
    ASSERT_TRUE(drawn.Create("drawn", WS_VISIBLE | BS_OWNERDRAW, {5, 5, 45, 35}, &owner, 6));

    const std::string path = (std::filesystem::temp_directory_path() / ("qorb-ui-" + std::to_string(getpid()) + ".png")).string();
    ASSERT_TRUE(headless::DumpPng(window, path));
    const std::optional<std::string> bytes = ReadWholeFile(path);
    std::filesystem::remove(path);
    ASSERT_TRUE(bytes);
    std::optional<Surface> png = DecodePng({reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()});
    ASSERT_TRUE(png);
    struct Spot { int x, y; uint32_t argb; };
    for (auto p : {Spot{2, 2, kGrey}, Spot{10, 10, CButton::kEdge}, Spot{30, 25, CButton::kFace},
                   Spot{62, 12, kRed}, Spot{80, 30, kGreen}, Spot{115, 55, kGrey}})
        EXPECT_EQ(png->Pixel(p.x, p.y), p.argb) << p.x << "," << p.y;
}

} // namespace
