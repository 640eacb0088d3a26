/*
 * Checks a picture grid widget from outside: how items divide into pages, when pictures load, what
 * a press or the pointer picks, and which tool tips exist. Make writes the picture files, fills
 * the item list and creates the grid at (10, 10) in the host window, so pixels read from the host
 * are grid coordinates plus 10. An item's index is the page's first index plus its cell, counted
 * row by row, and the later tests step between two pages to show that this holds on both.
 */
#include "shell/widgets/CImage_Preview.h"

#include "tests/shell/WidgetHost.h"

#include <cstdio>
#include <optional>
#include <string>

using namespace shelltest;

namespace {

constexpr COLORREF kGridBackground = RGB(230, 230, 200);
constexpr COLORREF kGridPen = RGB(3, 3, 3);

// The index shows in the green channel, so a pixel tells which item was drawn. A channel holds one
// byte, so indexes up to 51 stay distinct (5 * 51 = 255).
COLORREF ItemColour(int i) { return RGB(40, 5 * i, 90); }

class ImagePreviewTest : public WidgetTest {
protected:
    // 6 x 4 cells of 20 pixels in a 125 x 85 window: 24 a page, and strips of 5 pixels
    // right and below.
    void Make(int nItems)
    {
        WritePicture("select_dlg.png", 10, 10, kGridBackground);
        items.clear();
        for (int i = 0; i < nItems; ++i) {
            auto item = std::make_unique<CActionItem>();
            item->m_bstrName = "action" + std::to_string(i);
            item->m_bstrPreview = ImagePath("preview" + std::to_string(i) + ".png");
            WritePicture("preview" + std::to_string(i) + ".png", 8, 8, ItemColour(i));
            items.push_back(std::move(item));
        }
        ASSERT_TRUE(grid.Create("", WS_CHILD | WS_VISIBLE, {10, 10, 135, 95}, &host, 0x8200));
        grid.SetBkImage(ImagePath("select_dlg.png"));
        grid.SetItems(&items, {0, 0, 125, 85}, 20, 20);
        grid.SetOwner(&host);
        Pump();
    }
    // Declared before the grid, so it is destroyed after it: the grid is given the address of this
    // list, not a list of its own.
    CImage_Preview::Items items;
    CImage_Preview grid;
};

TEST_F(ImagePreviewTest, PagesHoldAWholeGridOfItems)
{
    // An empty list still counts as one page. 24 items fill the first page exactly, and the 25th
    // opens the second.
    const std::pair<int, int16_t> cases[] = {{0, 1}, {1, 1}, {24, 1}, {25, 2}, {48, 2}, {49, 3}};
    for (const auto& [n, pages] : cases) {
        Make(n);
        EXPECT_EQ(grid.GetPageCount(), pages) << n;
        EXPECT_FALSE(grid.PrevPage()) << n;
        for (int16_t p = 1; p < pages; ++p)
            EXPECT_TRUE(grid.NextPage()) << n;
        EXPECT_FALSE(grid.NextPage()) << n;
        EXPECT_EQ(grid.GetCurrentPage(), pages - 1) << n;
        // The same grid object is created again by the next Make, so its window has to go first.
        grid.DestroyWindow();
    }
}

TEST_F(ImagePreviewTest, PicturesLoadWhenTheirPageIsFirstShown)
{
    Make(30);
    for (size_t i = 0; i < 30; ++i)
        EXPECT_EQ(grid.IsPictureLoaded(i), i < 24) << i;
    ASSERT_TRUE(grid.NextPage());
    for (size_t i = 24; i < 30; ++i)
        EXPECT_TRUE(grid.IsPictureLoaded(i)) << i;
    // A picture seen before is kept, not loaded again: its file may be gone by now.
    std::remove(ImagePath("preview1.png").c_str());
    ASSERT_TRUE(grid.PrevPage());
    grid.Invalidate();
    EXPECT_TRUE(grid.IsPictureLoaded(0));
    // Each picture in its cell, inset by one pixel; the pen between the cells.
    EXPECT_EQ(At(host, 10 + 20 + 10, 10 + 10), ItemColour(1));
    // Cell 1 starts at grid x = 20. Pixel 20 belongs to the pen and pixel 21 is the first of the
    // picture.
    EXPECT_EQ(At(host, 10 + 20 + 1, 10 + 1), ItemColour(1));
    EXPECT_EQ(At(host, 10 + 20, 10 + 5), kGridPen);
    EXPECT_EQ(At(host, 10 + 5, 10 + 40), kGridPen);
    EXPECT_EQ(At(host, 10 + 122, 10 + 10), kGridBackground);
    Keep(host, "image-preview");
    ASSERT_TRUE(grid.NextPage());
    grid.Invalidate();
    // Cell 0 of the second page is item 24. The cell below it would be 24 + 6 = 30, one past the
    // last of the 30 items.
    EXPECT_EQ(At(host, 10 + 10, 10 + 10), ItemColour(24));
    // Past the items the cells show the background.
    EXPECT_EQ(At(host, 10 + 10, 10 + 30), kGridBackground);
}

TEST_F(ImagePreviewTest, APressOnACellSelectsItsItemOnEveryPage)
{
    Make(30);
    const POINT presses[] = {{5, 5}, {65, 25}, {122, 10}, {10, 82}, {119, 79}};
    for (POINT at : presses) {
        // Waiting out the double-click time keeps each press a single click of its own.
        Advance(GetDoubleClickTime() + 1);
        ClickAt(grid, at.x, at.y);
    }
    ASSERT_TRUE(grid.NextPage());
    for (POINT at : presses) {
        Advance(GetDoubleClickTime() + 1);
        ClickAt(grid, at.x, at.y);
    }
    // (65, 25) is column 3 of row 1, so 6 + 3 = 9, and 24 + 9 = 33 on the second page. The presses
    // at (122, 10) and (10, 82) fall in the strips and send nothing. Cells past the 30 items still
    // report their index, as 33 and 47 show.
    EXPECT_EQ(host.received, (std::vector<std::string>{"select 0", "select 9", "select 23", "select 24", "select 33",
                                                       "select 47"}));
}

TEST_F(ImagePreviewTest, TheHoveredItemAndTheToolsFollowThePage)
{
    Make(30);
    MoveTo(grid, 25, 5);
    EXPECT_EQ(grid.GetHoveredItem(), 1);
    MoveTo(grid, 122, 5);
    EXPECT_EQ(grid.GetHoveredItem(), -1);
    EXPECT_EQ(grid.GetToolTip().GetToolCount(), 24);
    ASSERT_TRUE(grid.NextPage());
    // Tools go with cells, not items: the second page has six items and still 24 tools.
    EXPECT_EQ(grid.GetToolTip().GetToolCount(), 24) << "the tools of the first page went";
    MoveTo(grid, 25, 5);
    EXPECT_EQ(grid.GetHoveredItem(), 25);
    // Each cell's tip is its item's name; cells past the items have none.
    const std::pair<POINT, std::optional<std::string>> tips[] = {
        {{25, 5}, "action25"}, {{105, 5}, "action29"}, {{5, 25}, std::nullopt}, {{122, 5}, std::nullopt}};
    for (const auto& [at, shown] : tips) {
        MoveTo(grid, at.x, at.y);
        Advance(CToolTipCtrl::kInitialMs);
        const POINT cursor = OnScreen(grid, at.x, at.y);
        EXPECT_EQ(platform::headless::TipAt({cursor.x + 3, cursor.y + 23}), shown) << at.x << "," << at.y;
        // Leaving the grid after each probe makes the next tip start from a pointer that comes in
        // anew.
        MoveTo(host, 300, 200);
    }
}

} // namespace
