/*
 * Tests a strip of picture buttons that is cut into equal cells, and the two kinds built on it
 * that tell their owner which cell was pressed. Each test writes a base picture and a cell
 * picture, places the strip in a host window and moves a simulated mouse over it. The hovered
 * cell, the pixels, the number of erases, the messages received by the host and the tips are then
 * compared with what the cell under the mouse calls for. The picture's size leaves a remainder in
 * most grids, so points outside all cells are covered too.
 */
#include "shell/widgets/CImage_Buttons.h"

#include "platform/sys/Text.h"
#include "shell/widgets/CPage_Buttons.h"
#include "shell/widgets/CSetup_Buttons.h"
#include "tests/shell/WidgetHost.h"

#include <optional>
#include <string>

using namespace shelltest;

namespace {

constexpr COLORREF kBase = RGB(128, 128, 128);
// Fills the part of the cell picture that no cell covers. On screen the base colour is expected
// there, so this one showing up would mean that the remainder was drawn.
constexpr COLORREF kRest = RGB(255, 0, 255);

// The strip with its erases counted: each one is a repaint.
template <class Strip>
class Counted : public Strip {
public:
    int paints = 0;

protected:
    // Counts and then passes the call on, so the strip still draws as it would without the
    // counter.
    BOOL OnEraseBkgnd(CDC* dc) override
    {
        ++paints;
        return Strip::OnEraseBkgnd(dc);
    }
};

class ImageButtonsTest : public WidgetTest {
protected:
    // A strip of cols x rows cells over an 83 x 21 picture: cells of 83 / cols by 21 / rows
    // pixels, with strips right and below that no whole cell covers.
    template <class Strip>
    void Make(Strip& strip, int16_t cols, int16_t rows)
    {
        WritePicture("base.png", 83, 21, kBase);
        // Some tests ask for 0 or -2 columns or rows. The picture is then written with at least
        // one of each, while the strip below still gets the raw numbers.
        WriteCells("cells.png", 83, 21, std::max<int>(cols, 1), std::max<int>(rows, 1), kRest);
        // The rectangle is exactly 83 x 21 and starts at (10, 10), so pixel (x, y) of the strip is
        // (10 + x, 10 + y) in the host.
        ASSERT_TRUE(strip.Create("", WS_CHILD | WS_VISIBLE, {10, 10, 93, 31}, &host, 0x8201));
        strip.LoadImages(ImagePath("base.png"), ImagePath("cells.png"), cols, rows);
        strip.SetOwner(&host);
        // Gets the first paint done, so later counts start from a settled strip.
        Pump();
    }
};

TEST_F(ImageButtonsTest, CellsAreCutRowByRowAndHitTestedInImagePixels)
{
    CImage_Buttons strip;
    Make(strip, 4, 2);
    // 83 / 4 gives cells 20 wide and 21 / 2 cells 10 high. Cell 5 is column 1 of row 1, so it
    // starts at (20, 10).
    EXPECT_EQ(strip.GetCellRect(0), (RECT{0, 0, 20, 10}));
    EXPECT_EQ(strip.GetCellRect(5), (RECT{20, 10, 40, 20}));
    // Right and bottom edges belong to the next cell: x 19 is cell 0 and x 20 is cell 1. From x 80
    // or y 20 on there is only the remainder, which gives -1 like points outside the strip.
    const std::pair<POINT, int> cases[] = {
        {{0, 0}, 0},   {{19, 9}, 0},  {{20, 0}, 1},  {{79, 9}, 3},  {{0, 10}, 4},  {{79, 19}, 7},
        {{80, 5}, -1}, {{82, 20}, -1}, {{5, 20}, -1}, {{-1, 0}, -1}, {{40, -1}, -1},
    };
    for (const auto& [point, cell] : cases)
        EXPECT_EQ(strip.HitTest(point), cell) << point.x << "," << point.y;
}

TEST_F(ImageButtonsTest, AStripWithoutRowsOrColumnsHasNoCells)
{
    for (auto [cols, rows] : {std::pair<int16_t, int16_t>{0, 1}, {3, 0}, {0, 0}, {-2, 1}}) {
        CPage_Buttons strip;
        Make(strip, cols, rows);
        EXPECT_EQ(strip.HitTest({1, 1}), -1);
        MoveTo(strip, 1, 1);
        EXPECT_EQ(strip.GetHoveredCell(), -1);
        EXPECT_EQ(At(host, 11, 11), kBase);
        ClickAt(strip, 1, 1);
        EXPECT_TRUE(host.received.empty());
        // The next round creates its strip with the same id at the same place in the host.
        strip.DestroyWindow();
    }
}

TEST_F(ImageButtonsTest, TheCellUnderTheMouseIsHighlightedAndRepaintedOnlyOnAChange)
{
    Counted<CImage_Buttons> strip;
    Make(strip, 4, 2);
    // The paints made while creating the strip are left out of the counts below.
    const int start = strip.paints;
    struct Step {
        POINT at; // in the strip
        int hovered;
        int paints; // since the start
        COLORREF probe; // the pixel under the mouse
    };
    // The counts add up from step to step. (45, 15) lies in column 2 of row 1, which is cell 4 + 2
    // = 6. Moving onto the remainder still counts as hovering, but with no cell, and repaints once
    // to take the highlight away.
    const Step steps[] = {
        {{25, 5}, 1, 1, CellColour(1)},
        {{30, 8}, 1, 1, CellColour(1)},  // the same cell: no repaint
        {{45, 15}, 6, 2, CellColour(6)}, // another cell
        {{81, 5}, -1, 3, kBase},         // the remainder strip: no cell
        {{2, 2}, 0, 4, CellColour(0)},
    };
    for (const Step& s : steps) {
        MoveTo(strip, s.at.x, s.at.y);
        EXPECT_TRUE(strip.IsHovering()) << s.at.x;
        EXPECT_EQ(strip.GetHoveredCell(), s.hovered) << s.at.x;
        EXPECT_EQ(strip.paints - start, s.paints) << s.at.x;
        EXPECT_EQ(At(host, 10 + s.at.x, 10 + s.at.y), s.probe) << s.at.x;
    }
    Keep(host, "image-buttons-hover");
    // The other cells keep the base look.
    EXPECT_EQ(At(host, 10 + 25, 10 + 5), kBase);
    // Leaving the strip ends the hover and repaints.
    MoveTo(host, 200, 200);
    EXPECT_FALSE(strip.IsHovering());
    EXPECT_EQ(strip.GetHoveredCell(), -1);
    EXPECT_EQ(strip.paints - start, 5);
    EXPECT_EQ(At(host, 12, 12), kBase);
}

TEST_F(ImageButtonsTest, NoHoverWithTheButtonHeldOrTheProgramInactive)
{
    CImage_Buttons strip;
    Make(strip, 4, 2);
    // Pressed outside and dragged in.
    platform::headless::MouseDown(OnScreen(host, 200, 200));
    Pump();
    MoveTo(strip, 25, 5);
    EXPECT_FALSE(strip.IsHovering());
    platform::headless::MouseUp(OnScreen(strip, 25, 5));
    MoveTo(host, 200, 200);
    Pump();
    // Hovering already, a button held down does not end it.
    MoveTo(strip, 5, 5);
    ASSERT_TRUE(strip.IsHovering());
    platform::headless::MouseDown(OnScreen(strip, 5, 5));
    MoveTo(strip, 25, 5);
    // The hover even follows the mouse to another cell while the button is down; only its start
    // needs a free button.
    EXPECT_EQ(strip.GetHoveredCell(), 1);
    platform::headless::MouseUp(OnScreen(strip, 25, 5));
    MoveTo(host, 200, 200);
    // No active window: the program is in the background.
    main.ShowWindow(SW_HIDE);
    host.ShowWindow(SW_HIDE);
    // Shown without being activated, so the strip can be reached by the mouse while no window is
    // active. The assertion below makes sure of that before the hover is tried.
    host.ShowWindow(SW_SHOWNA);
    Pump();
    ASSERT_EQ(GetActiveWindow(), nullptr);
    MoveTo(strip, 25, 5);
    EXPECT_FALSE(strip.IsHovering());
}

TEST_F(ImageButtonsTest, LosingTheFocusEndsTheHoverWithoutARepaint)
{
    Counted<CImage_Buttons> strip;
    Make(strip, 4, 2);
    MoveTo(strip, 25, 5);
    ASSERT_EQ(strip.GetHoveredCell(), 1);
    // The strip must hold the focus first, or giving it to the host would take nothing away. The
    // count is read after this, so a paint caused by gaining the focus is not blamed on losing it.
    strip.SetFocus();
    const int before = strip.paints;
    host.SetFocus();
    Pump();
    EXPECT_FALSE(strip.IsHovering());
    EXPECT_EQ(strip.GetHoveredCell(), -1);
    // Unlike the mouse leaving the strip, this resets the state without an erase.
    EXPECT_EQ(strip.paints, before);
}

TEST_F(ImageButtonsTest, PressesOnCellsReachTheOwner)
{
    {
        CPage_Buttons pages;
        Make(pages, 2, 1);
        // Two columns are 83 / 2 = 41 pixels wide, so 5 and 50 hit cells 0 and 1. 82 is the first
        // pixel past both and must send nothing.
        for (POINT at : {POINT{5, 5}, POINT{50, 5}, POINT{82, 5}})
            ClickAt(pages, at.x, at.y);
        EXPECT_EQ(host.received, (std::vector<std::string>{"prev", "next"}));
        pages.DestroyWindow();
    }
    host.received.clear();
    CSetup_Buttons setup;
    Make(setup, 4, 1);
    // The cells are 20 wide here, so the first four points hit one each and 81 falls on the
    // remainder.
    for (int x : {5, 25, 45, 65, 81})
        ClickAt(setup, x, 5);
    EXPECT_EQ(host.received, (std::vector<std::string>{"shop", "help", "settings", "exit"}));
}

TEST_F(ImageButtonsTest, RestingOnACellShowsItsTipAfterTheDelay)
{
    CSetup_Buttons setup;
    Make(setup, 4, 2);
    for (const char8_t* tip : {u8"商城", u8"帮助", u8"设置"})
        setup.AddTip(platform::gbk(tip));
    setup.AddTip("exit");
    setup.CreateTips();
    // Every one of the 4 x 2 cells gets a tool, though only four tips were added.
    EXPECT_EQ(setup.GetToolTip().GetToolCount(), 8);
    struct Case {
        POINT at; // in the strip
        std::optional<std::string> shown;
    };
    // Tips go to the cells in the order they were added: (79, 9) is still cell 3 and shows the
    // fourth. (45, 15) is cell 6, which has none.
    const Case cases[] = {
        {{5, 5}, platform::gbk(u8"商城")},
        {{25, 5}, platform::gbk(u8"帮助")},
        {{79, 9}, "exit"},
        {{45, 15}, std::nullopt}, // a cell beyond the tips given
        {{81, 5}, std::nullopt},  // no cell
    };
    for (const Case& c : cases) {
        MoveTo(setup, c.at.x, c.at.y);
        const POINT cursor = OnScreen(setup, c.at.x, c.at.y);
        // The tip shows below the cursor.
        const POINT tip{cursor.x + 3, cursor.y + 23};
        // One millisecond short of the delay there must be no tip yet, and the next step brings
        // it.
        Advance(CToolTipCtrl::kInitialMs - 1);
        EXPECT_EQ(platform::headless::TipAt(tip), std::nullopt) << c.at.x << "," << c.at.y;
        Advance(1);
        EXPECT_EQ(platform::headless::TipAt(tip), c.shown) << c.at.x << "," << c.at.y;
        EXPECT_EQ(setup.GetToolTip().ShownText(), c.shown) << c.at.x << "," << c.at.y;
        // Leaving the strip takes the tip away.
        MoveTo(host, 300, 200);
        EXPECT_EQ(platform::headless::TipAt(tip), std::nullopt) << c.at.x << "," << c.at.y;
    }
    MoveTo(setup, 25, 5);
    Advance(CToolTipCtrl::kInitialMs);
    KeepScreen("image-buttons-tip");
}

TEST_F(ImageButtonsTest, TipsOf80BytesOrMoreAreCutOnACharacterBoundary)
{
    // The character takes two bytes in GBK, so n of them make 2n bytes.
    auto chinese = [](int n) {
        std::string text;
        for (int i = 0; i < n; ++i)
            text += platform::gbk(u8"退");
        return text;
    };
    struct Case {
        const char* what;
        std::string tip, shown;
    };
    // At most 79 bytes are kept. Of 80 bytes, the 40th character would need bytes 79 and 80, so it
    // is dropped whole and 78 remain. With the "a" in front, 1 + 39 * 2 = 79 fits exactly.
    const Case cases[] = {
        {"78 bytes", chinese(39), chinese(39)},
        {"79 bytes", "a" + chinese(39), "a" + chinese(39)},
        {"80 bytes", chinese(40), chinese(39)},
        {"82 bytes", chinese(41), chinese(39)},
        {"81 bytes, the last character across the cut", "a" + chinese(40), "a" + chinese(39)},
    };
    for (const Case& c : cases) {
        CImage_Buttons strip;
        Make(strip, 1, 1);
        strip.AddTip(c.tip);
        strip.CreateTips();
        MoveTo(strip, 40, 10);
        Advance(CToolTipCtrl::kInitialMs);
        EXPECT_EQ(strip.GetToolTip().ShownText(), c.shown) << c.what;
        MoveTo(host, 300, 200);
        strip.DestroyWindow();
    }
}

} // namespace
