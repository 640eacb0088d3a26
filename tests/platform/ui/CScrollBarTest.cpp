/*
 * Tests scrolling from both ends: a bare scroll bar that sends requests to its parent, and a list
 * box that answers its own bar and the mouse wheel. Input goes to fixed pixel positions worked out
 * from the bar's geometry, and Pump delivers it before the recorded requests or the list's top
 * index are compared. The last test follows a wheel turn from a child that ignores it up to its
 * parent.
 */
#include "UiFixture.h"

#include "platform/ui/CListBox.h"
#include "platform/ui/CScrollBar.h"

#include <vector>

using namespace platform;
using namespace uitest;
namespace headless = platform::headless;

namespace {

// Writes down the scroll bar's requests and moves it as a scrolling window would.
class Scrolled : public CWnd {
public:
    std::vector<std::pair<UINT, UINT>> requests;

protected:
    void OnVScroll(UINT code, UINT pos, CWnd* scrollBar) override
    {
        requests.emplace_back(code, pos);
        // The bar relies on its parent to set the final position. SB_THUMBTRACK requests are only
        // written down.
        if (code == SB_THUMBPOSITION)
            static_cast<CScrollBar*>(scrollBar)->SetScrollPos(static_cast<int>(pos));
    }
};

class ScrollBarTest : public UiTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(window.Create("window", WS_POPUP | WS_VISIBLE, {0, 0, 200, 200}, nullptr));
        // 17 pixels wide, 117 high: arrows of 17, a track of 83.
        ASSERT_TRUE(bar.Create({}, WS_CHILD | WS_VISIBLE | SBS_VERT, {100, 0, 117, 117}, &window, 9));
        SCROLLINFO info;
        info.fMask = SIF_ALL;
        info.nMax = 99;
        info.nPage = 10;
        // With a range of 0 to 99 and a page of 10, the last position is 99 - 10 + 1 = 90.
        bar.SetScrollInfo(&info);
        Pump();
    }

    Scrolled window;
    CScrollBar bar;
};

TEST_F(ScrollBarTest, ArrowsTrackAndThumbAskTheParentToScroll)
{
    // The thumb: 83 * 10 / 100 = 8 pixels at the top of the track (y 17 to 25).
    headless::Click({108, 5});
    headless::Click({108, 110});
    // Below the thumb, in the empty track, so it asks for a page down.
    headless::Click({108, 60});
    Pump();
    // The thumb can travel 83 - 8 = 75 pixels, so position 50 puts its top near 17 + 75 * 50 / 90
    // = 58, and the click at y 20 falls above it.
    bar.SetScrollPos(50);
    headless::Click({108, 20});
    Pump();
    using Requests = std::vector<std::pair<UINT, UINT>>;
    // Requests other than the thumb's carry position 0, and every click ends with SB_ENDSCROLL.
    EXPECT_EQ(window.requests, (Requests{{SB_LINEUP, 0}, {SB_ENDSCROLL, 0}, {SB_LINEDOWN, 0}, {SB_ENDSCROLL, 0},
                                         {SB_PAGEDOWN, 0}, {SB_ENDSCROLL, 0}, {SB_PAGEUP, 0}, {SB_ENDSCROLL, 0}}));

    window.requests.clear();
    bar.SetScrollPos(0);
    Pump();
    headless::MouseMove({108, 20});
    headless::MouseDown({108, 20});
    // 75 pixels is the thumb's whole travel, which maps to position 90.
    headless::MouseMove({108, 20 + 75});
    headless::MouseUp({108, 20 + 75});
    Pump();
    EXPECT_EQ(window.requests, (Requests{{SB_THUMBTRACK, 90}, {SB_THUMBPOSITION, 90}, {SB_ENDSCROLL, 0}}))
        << "a drag to the end of the track reaches the last position, 100 - 10";
    EXPECT_EQ(bar.GetScrollPos(), 90);
    bar.SetScrollPos(500);
    EXPECT_EQ(bar.GetScrollPos(), 90) << "kept within the range less the page";
}

TEST_F(ScrollBarTest, ListBoxScrollsItsItemsByItsScrollBar)
{
    TestFontGuard font;
    CListBox list;
    // 5 rows of 14 pixels show.
    ASSERT_TRUE(list.Create({}, WS_CHILD | WS_VISIBLE | WS_VSCROLL, {0, 0, 90, 70}, &window, 10));
    for (int i = 0; i < 12; ++i)
        list.AddString("item" + std::to_string(i));
    Pump();
    // The bar takes the right 17 of 90 pixels, and its down arrow the lowest 17 of 70, so (80, 65)
    // is on that arrow.
    headless::Click({80, 65});
    headless::Click({80, 65});
    Pump();
    EXPECT_EQ(list.GetTopIndex(), 2) << "two presses on the down arrow";
    list.SetCurSel(11);
    // Item 11 becomes the last of five visible rows: 11 - 5 + 1 = 7.
    EXPECT_EQ(list.GetTopIndex(), 7) << "the chosen item is scrolled into view";
    EXPECT_EQ(list.ItemFromPoint({10, 5}), 7);
    // The wheel: three items a notch, back towards the first and no further.
    headless::Wheel({40, 30}, WHEEL_DELTA);
    Pump();
    EXPECT_EQ(list.GetTopIndex(), 4);
    // Five notches ask for 15 items with only 4 left above, so the list stops at 0.
    headless::Wheel({40, 30}, 5 * WHEEL_DELTA);
    Pump();
    EXPECT_EQ(list.GetTopIndex(), 0);
}

TEST_F(ScrollBarTest, TheWheelGoesToTheWindowUnderThePointerAndOnToAParentThatScrolls)
{
    // A window that does not scroll hands the turn to its parent.
    class Wheeled final : public CWnd {
    public:
        std::vector<int> turns;

    protected:
        BOOL OnMouseWheel(UINT, int16_t delta, POINT) override
        {
            turns.push_back(delta);
            return TRUE;
        }
    };
    Wheeled parent;
    ASSERT_TRUE(parent.Create({}, WS_CHILD | WS_VISIBLE, {0, 0, 100, 100}, &window, 11));
    CWnd child;
    ASSERT_TRUE(child.Create({}, WS_CHILD | WS_VISIBLE, {10, 10, 50, 50}, &parent, 12));
    POINT inChild{20, 20};
    // The wheel takes screen coordinates, so the point inside the child has to be converted.
    child.ClientToScreen(&inChild);
    headless::Wheel(inChild, -WHEEL_DELTA);
    Pump();
    // The turn arrives once, with its sign kept.
    EXPECT_EQ(parent.turns, std::vector<int>{-WHEEL_DELTA});
}

} // namespace
