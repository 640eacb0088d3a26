/*
 * Tests the window core: hit testing, mouse capture, focus, activation, painting and clipping,
 * timers, destruction, dragging, placement and owner-drawn controls. Probe windows write the
 * messages they get into a shared log; a test queues input or changes a window, lets Pump deliver
 * the results, then compares the log, pixels of the top-level surface or window rectangles. Mouse
 * input is given in screen coordinates, while the log holds client coordinates, so many expected
 * values are sums of nested window origins. The log is cleared between steps because whole
 * sequences are compared.
 */
#include "UiFixture.h"

#include "platform/gfx/Png.h"
#include "platform/sys/Diagnostics.h"
#include "platform/sys/Path.h"
#include "platform/sys/Text.h"

#include <filesystem>
#include <unistd.h>

using namespace platform;
using namespace uitest;
namespace headless = platform::headless;

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGrey = RGB(128, 128, 128);

// The colour of a pixel of a window's surface.
COLORREF At(const CWnd& top, int x, int y) { return ColorrefFromArgb(top.GetSurface()->Pixel(x, y)); }

// A top-level window at (100, 100), 300 x 200, with child a, its child b inside it, a
// transparent strip t over the top of a, and a disabled child c.
class WindowTree : public UiTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(top.Create("top", WS_POPUP | WS_VISIBLE, {100, 100, 400, 300}, nullptr));
        // Child rectangles are relative to the parent's client area, so a starts at screen (110,
        // 110) and b, inside it, at (130, 130).
        ASSERT_TRUE(a.Create("a", WS_CHILD | WS_VISIBLE, {10, 10, 110, 110}, &top, 1));
        ASSERT_TRUE(b.Create("b", WS_CHILD | WS_VISIBLE, {20, 20, 60, 60}, &a, 2));
        // Created after a and therefore above it. It covers the first 30 rows of a, and with them
        // the first 10 rows of b.
        ASSERT_TRUE(t.Create("t", WS_CHILD | WS_VISIBLE, {10, 10, 110, 40}, &top, 3));
        ASSERT_TRUE(c.Create("c", WS_CHILD | WS_VISIBLE | WS_DISABLED, {150, 10, 250, 110}, &top, 4));
        t.transparent = true;
        Pump();
        // Creation and the first paint are not part of what the tests compare.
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
    // The expected points are the screen point less the window's origin: 135 - 130 = 5 for b, 120
    // - 110 = 10 and 180 - 110 = 70 for a, 260 - 100 = 160 for top. The disabled child's clicks go
    // to its parent.
    for (Case k : {Case{{135, 135}, "b:down(5,5)"},    // under the transparent strip, inside b
                   Case{{120, 180}, "a:down(10,70)"},  // in a, outside b
                   Case{{260, 150}, "top:down(160,50)"}, // on the disabled child
                   Case{{390, 290}, "top:down(290,190)"}}) {
        log.clear();
        headless::MouseDown(k.screen);
        headless::MouseUp(k.screen);
        Pump();
        ASSERT_FALSE(log.empty()) << k.expected;
        // The release is logged as well, so the press is looked for at the front.
        EXPECT_EQ(log.front(), k.expected);
    }
    EXPECT_EQ(WindowFromPoint({135, 135}), &b);
    // Left of and above every window.
    EXPECT_EQ(WindowFromPoint({50, 50}), nullptr);
}

TEST_F(WindowTree, RightButtonAndButtonStateAreReported)
{
    headless::MouseDown({135, 135}, headless::Button::Right);
    headless::MouseUp({136, 135}, headless::Button::Right);
    Pump();
    // The press counts its own button as held, the release no longer does.
    EXPECT_EQ(log, (Log{"b:rdown(5,5) held down", "b:rup(6,5)"}));
    POINT cursor;
    GetCursorPos(&cursor);
    // The cursor stays where the last mouse event put it.
    EXPECT_EQ(cursor, (POINT{136, 135}));
}

TEST_F(WindowTree, CaptureGetsTheMouseOutsideUntilReleased)
{
    // Makes a take the capture when it is pressed.
    a.captureOnDown = true;
    headless::MouseDown({120, 180});
    headless::MouseMove({50, 60});
    headless::MouseUp({50, 60});
    headless::MouseMove({390, 290});
    Pump();
    // With the capture held, a gets coordinates outside its own area, so they can be negative: 50
    // - 110 = -60 and 60 - 110 = -50. After the release the move goes to the window under the
    // mouse again.
    EXPECT_EQ(log, (Log{"a:down(10,70)", "a:move(-60,-50)", "a:up(-60,-50)", "top:move(290,190)"}));
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(WindowTree, MouseLeaveArrivesOnceAfterTrackingIsAsked)
{
    // Makes a ask for a leave message. One request gives one leave, although two moves follow
    // outside.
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
    // 200 ms is soon enough for a double-click; the 1000 ms further down is too long.
    Clock().advance(200);
    headless::Click({120, 180});
    Pump();
    Clock().advance(1000);
    headless::Click({120, 180});
    Pump();
    // Keeps presses and double-clicks only, since moves and releases would blur the comparison.
    Log presses;
    for (const std::string& line : log)
        if (line.find("down") != std::string::npos || line.find("dblclk") != std::string::npos)
            presses.push_back(line);
    // The second press is a press too, so a window that handles only presses sees both.
    EXPECT_EQ(presses, (Log{"a:down(10,70)", "a:down(10,70)", "a:dblclk(10,70)", "a:down(10,70)"}));
}

TEST_F(WindowTree, ShiftAndCtrlReachMouseFlagsAndKeyState)
{
    struct Case { std::vector<UINT> held; const char* expected; };
    for (const Case& k : {Case{{}, "b:down(5,5)"}, Case{{VK_SHIFT}, "b:down(5,5) shift"},
                          Case{{VK_CONTROL}, "b:down(5,5) ctrl"}, Case{{VK_SHIFT, VK_CONTROL}, "b:down(5,5) shift ctrl"}}) {
        log.clear();
        for (UINT key : k.held)
            headless::KeyDown(key);
        headless::MouseDown({135, 135});
        Pump();
        ASSERT_FALSE(log.empty());
        // The key presses may be logged before the mouse, so the last line is the one to look at.
        EXPECT_EQ(log.back(), k.expected);
        // A held key makes the state negative. The right-hand side works out from the case whether
        // this key was held, and the next line does the same for Ctrl.
        EXPECT_EQ(GetKeyState(VK_SHIFT) < 0, k.held.size() == 2 || (k.held.size() == 1 && k.held[0] == VK_SHIFT));
        EXPECT_EQ(GetKeyState(VK_CONTROL) < 0, k.held.size() == 2 || (k.held.size() == 1 && k.held[0] == VK_CONTROL));
        headless::MouseUp({135, 135});
        for (UINT key : k.held)
            headless::KeyUp(key);
        // Far enough apart that no press is taken for a double-click.
        Clock().advance(1000);
        Pump();
    }
    // Every case released its keys, so none may still count as held.
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
    EXPECT_GE(GetKeyState(VK_CONTROL), 0);
}

TEST_F(WindowTree, PaintsParentsBeforeChildrenAndOnlyWhatIsInvalid)
{
    top.Invalidate();
    Pump();
    // The order is bottom to top: a parent, then its lowest child with that child's own children,
    // then the sibling above. Each window is erased just before it is painted.
    EXPECT_EQ(log, (Log{"top:erase", "top:paint", "a:erase", "a:paint", "b:erase", "b:paint", "t:erase", "t:paint",
                        "c:erase", "c:paint"}));

    log.clear();
    RECT part{70, 70, 90, 90}; // inside a, below the strip, outside b
    // FALSE asks for no erase, so only the paint is logged, and no other window overlaps the part.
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
    // Hiding b uncovers a, which is erased and painted there, and then the strip above it; b
    // itself gets nothing.
    EXPECT_EQ(log, (Log{"a:erase", "a:paint", "t:erase", "t:paint"}));
    // (40, 40) was inside b and is the first row below the strip, so it shows the plain red of a.
    EXPECT_EQ(At(top, 10 + 30, 10 + 30), kRed);
}

TEST_F(WindowTree, ChildrenDrawIntoTheTopLevelSurfaceClippedToTheirParents)
{
    // b now spans 80 to 140 in a, which is only 100 wide and high.
    b.MoveWindow(80, 80, 60, 60); // reaches out of a
    Pump();
    EXPECT_EQ(At(top, 5, 5), kGrey);
    EXPECT_EQ(At(top, 15, 50), kRed);
    // (95, 95) in top is (85, 85) in a, inside both a and b.
    EXPECT_EQ(At(top, 10 + 85, 10 + 85), kGreen);
    // x = 115 is past the right edge of a at 110, where b would show if it were not clipped.
    EXPECT_EQ(At(top, 10 + 100 + 5, 10 + 85), kGrey) << "b is clipped to a";
    EXPECT_EQ(At(top, 160, 20), kBlue);
}

TEST_F(WindowTree, DestroyGoesToTheParentFirstThenChildrenAndDropsTheirTimers)
{
    // Would be logged after 100 ms if destruction left it running.
    b.SetTimer(7, 100);
    top.DestroyWindow();
    // Top's children go from the topmost down, c, t, a, and b follows its own parent. No Pump is
    // needed, because the messages are sent during DestroyWindow.
    EXPECT_EQ(log, (Log{"top:destroy", "c:destroy", "t:destroy", "a:destroy", "b:destroy"}));
    // The C++ object still exists; only its window is gone.
    EXPECT_FALSE(IsWindow(&b));
    Clock().advance(500);
    EXPECT_EQ(log.size(), 5u);
    // A message to a destroyed window is not delivered and gives 0.
    EXPECT_EQ(SendMessage(&b, WM_USER), 0);
}

TEST_F(WindowTree, RedrawWindowPaintsAtOnce)
{
    RECT part{0, 60, 5, 65}; // below the strip
    a.RedrawWindow(&part, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // No Pump has run, so the paint came from RDW_UPDATENOW, and without RDW_ERASE nothing was
    // erased.
    EXPECT_EQ(log, (Log{"a:paint"}));
    log.clear();
    // Below both the strip and b, so only a has anything to redraw.
    const Region strip(RECT{0, 80, 100, 100});
    a.RedrawWindow(nullptr, &strip, RDW_INVALIDATE | RDW_ERASE);
    EXPECT_EQ(log, (Log{})) << "without RDW_UPDATENOW the paint waits for the loop";
    Pump();
    EXPECT_EQ(log, (Log{"a:erase", "a:paint"}));
}

TEST_F(WindowTree, TimersArePerWindow)
{
    a.SetTimer(1, 100);
    // The same ID as in a; timers are told apart by window as well as by ID.
    b.SetTimer(1, 150);
    Clock().advance(300);
    // a is due at 100, 200 and 300 ms, b at 150 and 300. At 300 both are due and a comes first.
    EXPECT_EQ(log, (Log{"a:timer1", "b:timer1", "a:timer1", "a:timer1", "b:timer1"}));
    a.KillTimer(1);
    b.KillTimer(1);
}

TEST_F(WindowTree, GeometryAndLookupsFollowTheTree)
{
    POINT p{1, 2};
    b.ClientToScreen(&p);
    // 100 + 10 + 20 + 1 = 131 across, and one more down.
    EXPECT_EQ(p, (POINT{131, 132}));
    b.ScreenToClient(&p);
    EXPECT_EQ(p, (POINT{1, 2}));
    RECT rect;
    b.GetWindowRect(&rect);
    EXPECT_EQ(rect, (RECT{130, 130, 170, 170}));
    b.GetClientRect(&rect);
    EXPECT_EQ(rect, (RECT{0, 0, 40, 40}));
    EXPECT_EQ(top.GetDlgItem(4), &c);
    // ID 2 belongs to b, which is a child of a.
    EXPECT_EQ(top.GetDlgItem(2), nullptr) << "only direct children";
    EXPECT_EQ(b.GetParent(), &a);
    EXPECT_EQ(b.GetTopLevelParent(), &top);
    b.SetWindowText("seat 2");
    EXPECT_EQ(b.GetWindowText(), "seat 2");
}

TEST_F(WindowTree, DrawingOutsideAPaintReachesTheSurface)
{
    CClientDC dc(&b);
    // Asks for far more than the 40 x 40 of b, so the clip has to cut it.
    dc.FillSolidRect({0, 0, 200, 200}, kBlue);
    // The last pixel of b; the next check looks one pixel further, in a.
    EXPECT_EQ(At(top, 10 + 20 + 39, 10 + 20 + 39), kBlue);
    EXPECT_EQ(At(top, 10 + 20 + 40, 10 + 20 + 40), kRed) << "clipped to b";
}

// Drawing outside a paint leaves out the children of a WS_CLIPCHILDREN window and the
// siblings above a WS_CLIPSIBLINGS one, as a paint does; without the styles it covers them.
// Cases: the parent's style, the lower sibling's style, what then shows on the child and
// on the upper sibling where the lower one overlaps it.
TEST_F(UiTest, ClientDrawingClipsChildrenAndSiblingsByStyle)
{
    struct Case { DWORD parentStyle; DWORD lowerStyle; COLORREF onChild; COLORREF onUpperSibling; };
    for (const Case& k : {Case{0, 0, kBlue, kBlue}, Case{WS_CLIPCHILDREN, 0, kGreen, kBlue},
                          Case{0, WS_CLIPSIBLINGS, kBlue, kRed}, Case{WS_CLIPCHILDREN, WS_CLIPSIBLINGS, kGreen, kRed}}) {
        // The windows are made anew for each case, because the styles under test are given at
        // creation.
        Probe top{"top", log, kGrey};
        Probe child{"child", log, kGreen};
        Probe lower{"lower", log, kGrey};
        Probe upper{"upper", log, kRed};
        ASSERT_TRUE(top.Create("top", WS_POPUP | WS_VISIBLE | k.parentStyle, {0, 0, 200, 100}, nullptr));
        ASSERT_TRUE(child.Create("child", WS_CHILD | WS_VISIBLE, {10, 10, 50, 50}, &top, 1));
        ASSERT_TRUE(lower.Create("lower", WS_CHILD | WS_VISIBLE | k.lowerStyle, {100, 10, 160, 70}, &top, 2));
        // Overlaps the lower sibling from (140, 50) to (160, 70); the probe at (150, 60) lies in
        // that corner.
        ASSERT_TRUE(upper.Create("upper", WS_CHILD | WS_VISIBLE, {140, 50, 190, 90}, &top, 3));
        Pump();
        // Reaches over the whole child but stops at x = 100, where the lower sibling begins.
        CClientDC(&top).FillSolidRect({0, 0, 100, 100}, kBlue);
        CClientDC(&lower).FillSolidRect({0, 0, 60, 60}, kBlue);
        EXPECT_EQ(At(top, 5, 5), kBlue);
        EXPECT_EQ(At(top, 20, 20), k.onChild) << k.parentStyle;
        EXPECT_EQ(At(top, 110, 20), kBlue);
        EXPECT_EQ(At(top, 150, 60), k.onUpperSibling) << k.lowerStyle;
        EXPECT_EQ(At(top, 170, 80), kRed);
        // The parent's own paint, sent before the children's, clips the same way.
        top.Invalidate();
        // Sent to top alone, so the children do not paint over the result: where the parent does
        // not clip, its grey covers the child's spot.
        top.SendMessage(WM_PAINT);
        EXPECT_EQ(At(top, 20, 20), k.onChild == kGreen ? kGreen : kGrey) << k.parentStyle;
        EXPECT_EQ(At(top, 5, 5), kGrey);
    }
}

// A window region shapes a child and a top-level window alike: the mouse outside the
// region reaches what lies below, and drawing stays inside it.
TEST_F(UiTest, ShapedWindowsTakeTheMouseAndDrawingOnlyInsideTheirRegion)
{
    Probe top{"top", log, kGrey};
    Probe child{"child", log, kGreen};
    Probe popup{"popup", log, kRed};
    ASSERT_TRUE(top.Create("top", WS_POPUP | WS_VISIBLE, {100, 100, 400, 300}, nullptr));
    ASSERT_TRUE(child.Create("child", WS_CHILD | WS_VISIBLE, {10, 10, 110, 110}, &top, 1));
    ASSERT_TRUE(popup.Create("popup", WS_POPUP | WS_VISIBLE, {250, 150, 350, 250}, &top));
    // An L: the left column and the bottom row of each window.
    const RECT ell[] = {{0, 0, 20, 100}, {0, 80, 100, 100}};
    // One region in window coordinates serves both windows, as each is 100 x 100.
    const Region shape = Region::FromRects(ell);
    EXPECT_TRUE(child.SetWindowRgn(&shape, TRUE));
    EXPECT_TRUE(SetWindowRgn(&popup, &shape, TRUE));
    Pump();
    struct Case { POINT screen; const CWnd* hit; };
    // (150, 150) is (40, 40) in the child, inside the notch of the L, so top gets it. (205, 195)
    // is (95, 85), on the bottom row, while (205, 185) is (95, 75), just above it. (300, 200) is
    // (50, 50) in the popup and falls through to top, which lies below.
    for (Case k : {Case{{115, 115}, &child}, Case{{205, 195}, &child}, Case{{150, 150}, &top}, Case{{205, 185}, &top},
                   Case{{255, 155}, &popup}, Case{{345, 245}, &popup}, Case{{300, 200}, &top}}) {
        EXPECT_EQ(WindowFromPoint(k.screen), k.hit) << k.screen.x << "," << k.screen.y;
    }
    headless::Click({150, 150});
    Pump();
    EXPECT_NE(std::find(log.begin(), log.end(), "top:down(50,50)"), log.end());

    // Fills the child's full rectangle; the region has to keep the notch untouched.
    CClientDC(&child).FillSolidRect({0, 0, 100, 100}, kBlue);
    EXPECT_EQ(At(top, 15, 15), kBlue);
    EXPECT_EQ(At(top, 60, 60), kGrey) << "outside the child's region";
    // Row 95 of the child, in the bottom bar of the L.
    EXPECT_EQ(At(top, 60, 105), kBlue);

    // Without a region the whole rectangle counts again, so the former notch hits the child.
    child.SetWindowRgn(nullptr, TRUE);
    EXPECT_EQ(WindowFromPoint({150, 150}), &child) << "a rectangle again";
}

TEST_F(WindowTree, KeysAndCharactersGoToTheFocusWindow)
{
    b.SetFocus();
    EXPECT_EQ(GetFocus(), &b);
    headless::KeyDown('A');
    // Key and character are separate inputs here: one is logged as a key, the other as a char.
    headless::Char('a');
    Pump();
    EXPECT_EQ(log, (Log{"b:key65", "b:char97"}));
    log.clear();
    // Each two-byte GBK character arrives as two char messages, one for each byte and in order.
    headless::TypeText(gbk(u8"宋体"));
    Pump();
    EXPECT_EQ(log, (Log{"b:char203", "b:char206", "b:char204", "b:char229"})) << "CB CE CC E5";
    b.ShowWindow(SW_HIDE);
    EXPECT_EQ(GetFocus(), nullptr) << "a hidden window loses the focus";
}

// Sets its own cursor and returns TRUE, which tells the caller that the cursor is settled and
// needs no default.
class HandOver : public Probe {
public:
    using Probe::Probe;

protected:
    BOOL OnSetCursor(CWnd*, UINT, UINT) override
    {
        SetCursor(LoadCursor(nullptr, IDC_HAND));
        return TRUE;
    }
};

TEST_F(WindowTree, CursorIsWhatTheWindowUnderTheMouseSets)
{
    HandOver hand{"hand", log};
    ASSERT_TRUE(hand.Create("hand", WS_CHILD | WS_VISIBLE, {200, 150, 250, 190}, &top, 9));
    // (210, 160) in top, inside the hand window.
    headless::MouseMove({310, 260});
    Pump();
    EXPECT_EQ(headless::CurrentCursor(), LoadCursor(nullptr, IDC_HAND));
    // Over top itself, where the cursor must go back to the arrow.
    headless::MouseMove({390, 290});
    Pump();
    EXPECT_EQ(headless::CurrentCursor(), LoadCursor(nullptr, IDC_ARROW));
}

class FrameWithMinimum : public Probe {
public:
    using Probe::Probe;

protected:
    void OnGetMinMaxInfo(MINMAXINFO* info) override { info->ptMinTrackSize = {800, 600}; }
};

// Logs the activation state: 0 for losing it, 1 for gaining it by other means, 2 for gaining it by
// a mouse click.
class ActivationProbe : public Probe {
public:
    using Probe::Probe;

protected:
    void OnActivate(UINT state, CWnd*, BOOL) override { Note("activate" + std::to_string(state)); }
};

TEST_F(UiTest, ClickActivatesTheWindowAndDeactivatesTheOther)
{
    ActivationProbe first{"first", log};
    ActivationProbe second{"second", log};
    ASSERT_TRUE(first.Create("first", WS_POPUP | WS_VISIBLE, {0, 0, 100, 100}, nullptr));
    ASSERT_TRUE(second.Create("second", WS_POPUP | WS_VISIBLE, {200, 0, 300, 100}, nullptr));
    // The visible window created last is the active one.
    EXPECT_EQ(GetActiveWindow(), &second);
    Pump();
    log.clear();
    headless::MouseDown({10, 10});
    Pump();
    // The old window is told first, then the new one, and the click that caused the change is
    // delivered after both.
    EXPECT_EQ(log, (Log{"second:activate0", "first:activate2", "first:down(10,10)"}));
    EXPECT_EQ(GetFocus(), &first);
    log.clear();
    first.DestroyWindow();
    // State 1 and not 2, since no click was involved.
    EXPECT_EQ(log, (Log{"first:destroy", "second:activate1"})) << "activation passes to the window left on top";
}

TEST_F(UiTest, MinimumTrackSizeLimitsTopLevelSizes)
{
    FrameWithMinimum frame{"frame", log};
    ASSERT_TRUE(frame.Create("frame", WS_OVERLAPPED | WS_VISIBLE, {0, 0, 900, 700}, nullptr));
    frame.MoveWindow(10, 10, 640, 480);
    RECT rect;
    frame.GetWindowRect(&rect);
    // The 640 x 480 asked for is raised to 800 x 600, while the position is kept: 10 + 800 = 810
    // and 10 + 600 = 610.
    EXPECT_EQ(rect, (RECT{10, 10, 810, 610}));
}

TEST_F(UiTest, TopmostWindowStaysAboveActivatedOnes)
{
    Probe low{"low", log};
    Probe high{"high", log};
    ASSERT_TRUE(high.Create("high", WS_POPUP | WS_VISIBLE, {0, 0, 100, 100}, nullptr));
    ASSERT_TRUE(low.Create("low", WS_POPUP | WS_VISIBLE, {50, 50, 150, 150}, nullptr));
    // Both cover the point, and the window created later lies above.
    EXPECT_EQ(WindowFromPoint({60, 60}), &low);
    // The flags keep position, size and activation as they are, so the zeros are ignored and only
    // the stacking changes.
    high.SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Activation raises low, but only up to the topmost windows.
    low.SetActiveWindow();
    EXPECT_EQ(GetActiveWindow(), &low);
    EXPECT_EQ(WindowFromPoint({60, 60}), &high);
}

TEST_F(WindowTree, SentPaintDrawsOnlyWhatWasInvalidAndValidatesIt)
{
    RECT part{0, 0, 10, 10};
    b.InvalidateRect(&part, FALSE);
    // Paints all of b blue, so that whatever turns green again was repainted by the message below.
    CClientDC(&b).FillSolidRect({0, 0, 40, 40}, kBlue);
    b.SendMessage(WM_PAINT);
    EXPECT_EQ(b.SendMessage(WM_ERASEBKGND), FALSE) << "no device context: nothing drawn";
    // (5, 5) in b, inside the invalid part; the next check is at (20, 20), outside it, where the
    // blue has to remain.
    EXPECT_EQ(At(top, 30 + 5, 30 + 5), kGreen);
    EXPECT_EQ(At(top, 30 + 20, 30 + 20), kBlue);
    log.clear();
    Pump();
    // b is missing because the sent paint already validated it.
    EXPECT_EQ(log, (Log{"t:paint"})) << "the strip above b is still due";
}

TEST_F(UiTest, OversizedWindowGetsABoundedSurfaceAndADiagnostic)
{
    ClearDiagnostics();
    Probe huge{"huge", log};
    // Not visible, since only the size of the surface matters.
    ASSERT_TRUE(huge.Create("huge", WS_POPUP, {0, 0, 100000, 20}, nullptr));
    EXPECT_EQ(huge.GetSurface()->Width(), 8192);
    // The diagnostic gives the size asked for, not the reduced one.
    EXPECT_TRUE(DiagnosticsContain("100000 x 20"));
}

TEST_F(UiTest, DestroyingTheMainWindowEndsTheLoop)
{
    Probe main{"main", log};
    ASSERT_TRUE(main.Create("main", WS_OVERLAPPED | WS_VISIBLE, {0, 0, 200, 100}, nullptr));
    AfxSetMainWnd(&main);
    // Posted, not sent, so that the close is handled inside Run: it destroys the main window, and
    // that ends the loop with 0.
    main.PostMessage(WM_CLOSE);
    EXPECT_EQ(MessageLoop::Main().Run(), 0);
    EXPECT_FALSE(main.IsCreated());
    // Destruction also clears the global pointer, so it does not outlast the window.
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
}

// Keeps its top edge at 110 or below while dragged.
class ShelvedFrame : public Probe {
public:
    using Probe::Probe;

protected:
    void OnMoving(UINT, RECT* rect) override
    {
        // Shifts the whole rectangle, so the size stays the same: a top of 100 moves down by 10.
        if (rect->top < 110)
            *rect = rect->Offset(0, 110 - rect->top);
    }
};

TEST_F(UiTest, CaptionDragMovesABorderlessWindowWhereItsMovingHandlerLetsIt)
{
    ShelvedFrame frame{"frame", log};
    // Makes a press on the window start a caption drag.
    frame.dragOnDown = true;
    ASSERT_TRUE(frame.Create("frame", WS_POPUP | WS_VISIBLE, {100, 100, 300, 200}, nullptr));
    headless::MouseMove({150, 150});
    headless::MouseDown({150, 150});
    // Lets the press start the drag before the moves that belong to it are queued.
    Pump();
    headless::MouseMove({170, 160});
    headless::MouseMove({180, 170});
    headless::MouseUp({180, 170});
    Pump();
    RECT rect;
    frame.GetWindowRect(&rect);
    // The mouse went from (150, 150) to (180, 170), so the window moved by 30 and 20.
    EXPECT_EQ(rect, (RECT{130, 120, 330, 220}));

    headless::MouseDown({180, 170});
    Pump();
    // 20 pixels up would put the top at 100; the moving handler holds it at 110.
    headless::MouseMove({180, 150});
    headless::MouseUp({180, 150});
    // Comes after the release, so it must not move the window any more.
    headless::MouseMove({200, 100});
    Pump();
    frame.GetWindowRect(&rect);
    EXPECT_EQ(rect, (RECT{130, 110, 330, 210}));
}

// A borderless window whose hit test answers HTCAPTION over its top strip is dragged by it.
class CaptionStrip : public Probe {
public:
    using Probe::Probe;

protected:
    // The point comes in screen coordinates and is converted, so the strip stays at the window's
    // top wherever the window is.
    LRESULT OnNcHitTest(POINT screen) override
    {
        POINT client = screen;
        ScreenToClient(&client);
        return client.y < 20 ? HTCAPTION : HTCLIENT;
    }
};

TEST_F(UiTest, CaptionHitTestDragsTheWindowInsteadOfClickingIt)
{
    CaptionStrip frame{"frame", log};
    ASSERT_TRUE(frame.Create("frame", WS_POPUP | WS_VISIBLE, {100, 100, 300, 200}, nullptr));
    headless::MouseMove({150, 110});
    // 10 pixels below the top edge, inside the caption strip.
    headless::MouseDown({150, 110});
    headless::MouseMove({170, 130});
    headless::MouseUp({170, 130});
    Pump();
    RECT rect;
    frame.GetWindowRect(&rect);
    EXPECT_EQ(rect, (RECT{120, 120, 320, 220}));
    // A press on the caption is not a client press, so the window's handler is not called.
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& e) { return e.starts_with("frame:down"); }), 0);

    // Keeps the next press from counting as a double-click.
    Clock().advance(1000);
    headless::Click({150, 180});
    Pump();
    frame.GetWindowRect(&rect);
    EXPECT_EQ(rect, (RECT{120, 120, 320, 220})) << "the client area is clicked, not dragged";
    // The window now starts at (120, 120), so the screen point (150, 180) is (30, 60) in it.
    EXPECT_NE(std::find(log.begin(), log.end(), "frame:down(30,60)"), log.end());
}

TEST_F(UiTest, MaximiseAndRestoreKeepTheNormalPlacement)
{
    // Fixes the size that a maximised window is expected to fill.
    headless::SetScreenSize(1024, 768);
    Probe frame{"frame", log};
    ASSERT_TRUE(frame.Create("frame", WS_OVERLAPPED | WS_VISIBLE, {10, 20, 410, 320}, nullptr));
    frame.ShowWindow(SW_SHOWMAXIMIZED);
    RECT rect;
    frame.GetWindowRect(&rect);
    EXPECT_EQ(rect, (RECT{0, 0, 1024, 768}));
    EXPECT_TRUE(frame.IsZoomed());
    // The drawing surface grows with the window.
    EXPECT_EQ(frame.GetSurface()->Width(), 1024);
    WINDOWPLACEMENT placement;
    frame.GetWindowPlacement(&placement);
    EXPECT_EQ(placement.showCmd, UINT(SW_SHOWMAXIMIZED));
    // The normal rectangle is remembered while the window is maximised.
    EXPECT_EQ(placement.rcNormalPosition, (RECT{10, 20, 410, 320}));
    placement.rcNormalPosition = placement.rcNormalPosition.Offset(0, -10);
    // showCmd still says maximised, so only the remembered rectangle changes.
    frame.SetWindowPlacement(&placement);
    EXPECT_TRUE(frame.IsZoomed()) << "a new normal place leaves the maximised window as it is";
    frame.ShowWindow(SW_SHOWNORMAL);
    frame.GetWindowRect(&rect);
    // Restoring uses the new normal place: the top went from 20 to 10.
    EXPECT_EQ(rect, (RECT{10, 10, 410, 310}));
    EXPECT_FALSE(frame.IsZoomed());
    frame.ShowWindow(SW_MINIMIZE);
    EXPECT_TRUE(frame.IsIconic());
    // The minimised window gives up activation, and there is no other to take it.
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
    // Pumped between press and release, so that the pressed look is drawn before the button comes
    // up.
    Pump();
    headless::MouseUp({20, 20});
    Pump();
    // The command is handled before the redraw, which waits for the next paint.
    EXPECT_EQ(log, (Log{"parent:drawitem106 selected", "parent:command106/0", "parent:drawitem106"}));

    log.clear();
    headless::MouseDown({20, 20});
    // The button is let go away from where it was pressed, which cancels the click.
    headless::MouseMove({100, 80});
    headless::MouseUp({100, 80});
    Pump();
    EXPECT_TRUE(std::none_of(log.begin(), log.end(), [](const std::string& l) { return l.find("command") != std::string::npos; }))
        << "released outside: no click";

    log.clear();
    button.EnableWindow(FALSE);
    headless::Click({20, 20});
    Pump();
    // The draw at the end comes from EnableWindow, which makes the button show its disabled look.
    EXPECT_EQ(log, (Log{"parent:move(20,20)", "parent:down(20,20)", "parent:up(20,20)", "parent:drawitem106"}))
        << "a disabled button lets the click through to its parent";
}

// Controls that draw themselves: the owner's default OnDrawItem hands each its DrawItem,
// whatever its class.
class SelfDrawnButton : public CButton {
public:
    void DrawItem(DRAWITEMSTRUCT* item) override { item->hDC->FillSolidRect(item->rcItem, RGB(255, 0, 0)); }
};

class SelfDrawnPanel : public CWnd {
public:
    void DrawItem(DRAWITEMSTRUCT* item) override { item->hDC->FillSolidRect(item->rcItem, RGB(0, 0, 255)); }

protected:
    // Does what an owner-drawn control does: describes itself in a DRAWITEMSTRUCT and asks its
    // parent to draw it. The message has to be sent, not posted, because the structure and the
    // device context live on this stack frame.
    void OnPaint() override
    {
        CPaintDC dc(this);
        DRAWITEMSTRUCT item;
        item.CtlID = GetDlgCtrlID();
        item.hwndItem = this;
        item.hDC = &dc;
        GetClientRect(&item.rcItem);
        GetParent()->SendMessage(WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
    }
};

TEST_F(UiTest, OwnersDefaultHandsEveryOwnerDrawnControlItsOwnDrawItem)
{
    // A plain CWnd, so its default handler is what passes the request back to the control named in
    // hwndItem.
    CWnd owner;
    ASSERT_TRUE(owner.Create("owner", WS_POPUP | WS_VISIBLE, {0, 0, 100, 50}, nullptr));
    SelfDrawnButton button;
    ASSERT_TRUE(button.Create("b", WS_VISIBLE | BS_OWNERDRAW, {10, 10, 40, 40}, &owner, 7));
    SelfDrawnPanel panel;
    ASSERT_TRUE(panel.Create("p", WS_CHILD | WS_VISIBLE, {50, 10, 90, 40}, &owner, 8));
    Pump();
    Surface& surface = owner.DrawingSurface();
    // The probes lie inside the button, x 10 to 40, and inside the panel, x 50 to 90.
    EXPECT_EQ(ColorrefFromArgb(surface.Pixel(20, 20)), RGB(255, 0, 0));
    EXPECT_EQ(ColorrefFromArgb(surface.Pixel(70, 20)), RGB(0, 0, 255));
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
    // Drawn by its parent, the panel, in green; on the surface it covers (65, 15) to (105, 45).
    ASSERT_TRUE(drawn.Create("drawn", WS_VISIBLE | BS_OWNERDRAW, {5, 5, 45, 35}, &owner, 6));

    // The process ID keeps test runs at the same time from sharing a file.
    const std::string path = (std::filesystem::temp_directory_path() / ("qorb-ui-" + std::to_string(getpid()) + ".png")).string();
    ASSERT_TRUE(headless::DumpPng(window, path));
    const std::optional<std::string> bytes = ReadWholeFile(path);
    // Removed before the checks that can end the test, so a failure leaves no file behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(bytes);
    std::optional<Surface> png = DecodePng({reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()});
    ASSERT_TRUE(png);
    struct Spot { int x, y; COLORREF colour; };
    // The button "ok" covers 10 to 50 by 10 to 40, so (10, 10) is its light edge, (49, 39) its
    // last, shadowed pixel and (12, 37) its face. The other spots show the window, the panel and
    // the button the panel draws.
    for (auto p : {Spot{2, 2, kGrey}, Spot{10, 10, CButton::kLight}, Spot{49, 39, CButton::kShadow},
                   Spot{12, 37, CButton::kFace}, Spot{62, 12, kRed}, Spot{80, 30, kGreen}, Spot{115, 55, kGrey}})
        EXPECT_EQ(ColorrefFromArgb(png->Pixel(p.x, p.y)), p.colour) << p.x << "," << p.y;
}

} // namespace
