/*
 * Tests the owner-drawn popup menu from three sides: the conversion of an ordinary menu's items,
 * the measuring and drawing of single items, and the finished menu on screen. Single items are
 * drawn into a small surface through a hand-filled draw request, and chosen pixels are compared
 * with the expected colours. The tests with a shown menu queue their input or a task first,
 * because tracking blocks until something is chosen or cancelled. Throughout, the menu handle
 * belongs to the test and must survive the object that draws it.
 */
#include "shell/widgets/CGameMenu.h"

#include "platform/gfx/Color.h"
#include "platform/gfx/Png.h"
#include "platform/sys/Text.h"
#include "platform/ui/SysColors.h"
#include "tests/shell/ShellUiFixture.h"

#include <string>
#include <string_view>

using namespace shelltest;

namespace {

// Appends to a menu that stays its owner's.
void Append(HMENU menu, UINT flags, UINT_PTR id, std::string_view text = {})
{
    // The wrapper only borrows the handle. Without the Detach at the end its destructor would
    // destroy the menu that the caller still uses.
    CMenu items;
    ASSERT_TRUE(items.Attach(menu));
    EXPECT_TRUE(items.AppendMenu(flags, id, text));
    items.Detach();
}

// A submenu appended under `text`; the menu holds it.
HMENU AppendSubMenu(HMENU menu, std::string_view text)
{
    // With MF_POPUP the id argument carries the submenu's handle. From then on the parent destroys
    // it, so callers keep the returned handle for adding items and never free it.
    const HMENU sub = ::CreatePopupMenu();
    Append(menu, MF_POPUP, UINT_PTR(sub), text);
    return sub;
}

class GameMenuTest : public ShellUiTest {
protected:
    void SetUp() override
    {
        ShellUiTest::SetUp();
        ASSERT_TRUE(popup.CreatePopupMenu());
    }

    // Draws one item 100 x 20 and returns the pixels.
    platform::Surface Draw(UINT id, UINT action, UINT state, uintptr_t data = 0)
    {
        // Starts out white, so a pixel that the drawing missed does not pass for the green
        // background.
        platform::Surface surface(100, 20, 0xFFFFFFFF);
        CDC dc(surface, {0, 0}, platform::Region(RECT{0, 0, 100, 20}));
        // Stands in for the request that the window system sends with WM_DRAWITEM. For a submenu
        // entry `data` carries its position, as the id is the same for all of them.
        DRAWITEMSTRUCT item;
        item.CtlType = ODT_MENU;
        item.itemID = id;
        item.itemAction = action;
        item.itemState = state;
        item.itemData = data;
        item.hDC = &dc;
        item.rcItem = {0, 0, 100, 20};
        menu.DrawItem(&item);
        return surface;
    }
    // Surfaces hold ARGB and the expected colours are COLORREFs, which keep red and blue the other
    // way round.
    static COLORREF At(const platform::Surface& s, int x, int y) { return platform::ColorrefFromArgb(s.Pixel(x, y)); }

    HMENU Popup() const { return popup.GetSafeHmenu(); }

    CMenu popup;
    CGameMenu menu;
};

// The background that a menu draws when no bitmap has been set.
constexpr COLORREF kGreen = RGB(0, 128, 0);
constexpr COLORREF kMenuText = GetSysColor(COLOR_MENUTEXT);
constexpr COLORREF kGrayText = GetSysColor(COLOR_GRAYTEXT);
constexpr COLORREF kHighlight = GetSysColor(COLOR_HIGHLIGHT);
constexpr COLORREF kHighlightText = GetSysColor(COLOR_HIGHLIGHTTEXT);

TEST_F(GameMenuTest, MakesTheItemsAndTheSubmenusItemsOwnerDrawn)
{
    Append(Popup(), MF_STRING, 10, "add friend");
    Append(Popup(), MF_SEPARATOR, 0);
    Append(Popup(), MF_STRING | MF_GRAYED | MF_CHECKED, 11, "muted");
    const HMENU sub = AppendSubMenu(Popup(), "more");
    Append(sub, MF_STRING, 20, "one");
    const HMENU deeper = AppendSubMenu(sub, "deeper");
    Append(deeper, MF_STRING, 30, "two");
    {
        // Lives in its own block, so that its destruction can be checked against the menu
        // afterwards.
        CGameMenu drawn;
        drawn.MakeOwnerDraw(Popup());
        for (UINT pos = 0; pos < 4; ++pos)
            EXPECT_TRUE(popup.GetMenuState(pos, MF_BYPOSITION) & MF_OWNERDRAW) << pos;
        // The owner-draw flag is added to the grayed and checked flags and does not replace them.
        EXPECT_EQ(popup.GetMenuState(2, MF_BYPOSITION), MF_GRAYED | MF_CHECKED | MF_OWNERDRAW);
        EXPECT_EQ(popup.GetMenuItemID(0), 10u);
        // A submenu entry has no command id of its own, so it gets this shared one.
        EXPECT_EQ(popup.GetMenuItemID(3), CGameMenu::kSubmenuItemId);
        EXPECT_EQ(popup.GetSubMenu(3), sub) << "the submenu stays where it was";
        std::string text;
        popup.GetMenuString(10, text, MF_BYCOMMAND);
        EXPECT_EQ(text, "add friend");
        CMenu subItems;
        ASSERT_TRUE(subItems.Attach(sub));
        EXPECT_TRUE(subItems.GetMenuState(0, MF_BYPOSITION) & MF_OWNERDRAW);
        // Position 1 is the "deeper" entry itself. It is owner-drawn as an item of the first
        // submenu, while the items inside it are not touched.
        EXPECT_TRUE(subItems.GetMenuState(1, MF_BYPOSITION) & MF_OWNERDRAW);
        subItems.Detach();
        // Two levels down is left as it was.
        CMenu deeperItems;
        ASSERT_TRUE(deeperItems.Attach(deeper));
        EXPECT_FALSE(deeperItems.GetMenuState(0, MF_BYPOSITION) & MF_OWNERDRAW);
        deeperItems.Detach();
    }
    EXPECT_TRUE(IsMenu(Popup())) << "the menu stays its caller's when the drawn menu goes";
    EXPECT_EQ(popup.GetMenuItemCount(), 4);
}

TEST_F(GameMenuTest, ItemsMeasureTheirSizeAndSeparatorsTen)
{
    MEASUREITEMSTRUCT item;
    // The id alone decides the measure: 10 gives the item size, 50 x 30 until SetItemSize changes
    // it, and 0 gives a separator.
    item.itemID = 10;
    menu.MeasureItem(&item);
    EXPECT_EQ(item.itemWidth, 50u);
    EXPECT_EQ(item.itemHeight, 30u);
    menu.SetItemSize(120, 20);
    menu.MeasureItem(&item);
    EXPECT_EQ(item.itemWidth, 120u);
    EXPECT_EQ(item.itemHeight, 20u);
    item.itemID = 0;
    menu.MeasureItem(&item);
    // Still 10 although the item size was just set to 20, so separators don't follow SetItemSize.
    EXPECT_EQ(item.itemHeight, 10u);
}

TEST_F(GameMenuTest, ItemsAreDrawnForTheirState)
{
    Append(Popup(), MF_STRING, 10, "ab");
    // Second in the menu, so its position is 1. The submenu case passes that as its data to find
    // this text.
    AppendSubMenu(Popup(), platform::gbk(u8"好友"));
    menu.MakeOwnerDraw(Popup());
    struct Case {
        const char* what;
        UINT id;
        UINT action, state;
        uintptr_t data;
        COLORREF fill, text;
        int textLeft;
    };
    // Grayed wins over selected: such an item keeps the green fill and the gray text. A check mark
    // moves the text from 10 to 20 pixels to make room for its column. Losing the selection must
    // paint the plain look again, not leave the highlight.
    const Case cases[] = {
        {"whole item", 10, ODA_DRAWENTIRE, 0, 0, kGreen, kMenuText, 10},
        {"selected", 10, ODA_DRAWENTIRE, ODS_SELECTED, 0, kHighlight, kHighlightText, 10},
        {"selection gained", 10, ODA_SELECT, ODS_SELECTED, 0, kHighlight, kHighlightText, 10},
        {"selection lost", 10, ODA_SELECT, 0, 0, kGreen, kMenuText, 10},
        {"grayed and selected", 10, ODA_DRAWENTIRE, ODS_GRAYED | ODS_SELECTED, 0, kGreen, kGrayText, 10},
        {"checked", 10, ODA_DRAWENTIRE, ODS_CHECKED, 0, kGreen, kMenuText, 20},
        {"submenu by position", CGameMenu::kSubmenuItemId, ODA_DRAWENTIRE, 0, 1, kGreen, kMenuText, 10},
    };
    for (const Case& c : cases) {
        const platform::Surface s = Draw(c.id, c.action, c.state, c.data);
        // Two opposite corners, so the fill has to reach across the whole item.
        EXPECT_EQ(At(s, 1, 1), c.fill) << c.what;
        EXPECT_EQ(At(s, 95, 18), c.fill) << c.what;
        // The text's first character, vertically centred: a block from y 4 to 15.
        EXPECT_EQ(At(s, c.textLeft + 3, 10), c.text) << c.what;
        EXPECT_EQ(At(s, c.textLeft - 1, 10), c.fill) << c.what;
        // Two characters of text, whatever their width: nothing right of 40.
        EXPECT_EQ(At(s, c.textLeft + 30, 10), c.fill) << c.what;
        // "√" (12 pixels) centred in the 20-pixel column: from x 4 to 16.
        if (c.state & ODS_CHECKED) {
            EXPECT_EQ(At(s, 10, 10), c.text) << c.what;
            EXPECT_EQ(At(s, 3, 10), c.fill) << c.what;
        }
    }
    // Kept for looking at; a failed write does not fail the test.
    if (platform::WritePng(PicturePath("menu-item"), Draw(10, ODA_DRAWENTIRE, ODS_CHECKED | ODS_SELECTED)))
        std::printf("picture: %s\n", PicturePath("menu-item").c_str());
}

TEST_F(GameMenuTest, SeparatorsAreABandAcrossTheMiddle)
{
    // In a row 20 high the band is the two lines at 9 and 10, one dark and one white, running from
    // x 2 to 97. The points just outside it must stay green.
    const platform::Surface s = Draw(0, ODA_DRAWENTIRE, 0);
    EXPECT_EQ(At(s, 1, 1), kGreen);
    EXPECT_EQ(At(s, 2, 9), RGB(64, 0, 128));
    EXPECT_EQ(At(s, 50, 9), RGB(64, 0, 128));
    EXPECT_EQ(At(s, 50, 10), RGB(255, 255, 255));
    EXPECT_EQ(At(s, 97, 9), RGB(255, 255, 255));
    EXPECT_EQ(At(s, 1, 9), kGreen);
    EXPECT_EQ(At(s, 98, 10), kGreen);
    EXPECT_EQ(At(s, 50, 11), kGreen);
}

TEST_F(GameMenuTest, TheSkinsBitmapBecomesTheBackground)
{
    // Two pixels of different colours, so that the drawing shows the bitmap's own pixels and not
    // one averaged or solid fill.
    platform::Surface pattern(2, 1, platform::ArgbFromColorref(RGB(200, 0, 0)));
    pattern.SetPixel(1, 0, platform::ArgbFromColorref(RGB(0, 0, 200)));
    const HBITMAP bitmap = platform::CreateBitmapFromSurface(pattern);
    menu.SetBkBitmap(bitmap);
    // Deleted before anything is drawn, so the colours below prove that the menu doesn't need the
    // caller's handle any longer.
    DeleteObject(bitmap);
    const platform::Surface s = Draw(10, ODA_DRAWENTIRE, 0);
    EXPECT_EQ(At(s, 0, 0), RGB(200, 0, 0));
    EXPECT_EQ(At(s, 1, 0), RGB(0, 0, 200));
    // A handle that is no bitmap leaves the background as it was.
    menu.SetBkBitmap(nullptr);
    EXPECT_EQ(At(Draw(10, ODA_DRAWENTIRE, 0), 1, 0), RGB(0, 0, 200));
}

// A menu of 100 x 20 items shown at (200, 100): one pixel of frame, then the rows.
class TrackedGameMenuTest : public GameMenuTest {
protected:
    static constexpr POINT kAt{200, 100};
    static constexpr UINT kAddFriend = 10, kMute = 11, kKick = 12;
    // Rows of items and separators from the top: 20 and 10 pixels.
    static constexpr int kRowTop[] = {1, 21, 31, 51, 71};

    void SetUp() override
    {
        GameMenuTest::SetUp();
        Append(Popup(), MF_STRING, kAddFriend, platform::gbk(u8"加好友"));
        Append(Popup(), MF_SEPARATOR, 0);
        Append(Popup(), MF_STRING | MF_CHECKED, kMute, platform::gbk(u8"屏蔽"));
        Append(Popup(), MF_STRING | MF_GRAYED, kKick, platform::gbk(u8"踢出"));
        Append(AppendSubMenu(Popup(), platform::gbk(u8"更多")), MF_STRING, 20, "one");
        menu.MakeOwnerDraw(Popup());
        // The row tops above hold just for this height; the default item height of 30 would shift
        // every row.
        menu.SetItemSize(100, 20);
    }
    // The middle of a 20-pixel row: row 2 gives y = 100 + 31 + 10 = 141. Not meant for the
    // separator, whose 10 pixels end before that offset.
    static POINT OnScreen(int row, int x = 50) { return {kAt.x + 1 + x, kAt.y + kRowTop[row] + 10}; }
    // TPM_RETURNCMD makes the result the chosen id, or 0 for none. The call returns only when the
    // menu closes, so input has to be queued before it.
    UINT Track() { return UINT(menu.TrackPopupMenu(TPM_RETURNCMD, kAt.x, kAt.y, &main)); }
};

TEST_F(TrackedGameMenuTest, TheShownMenuIsDrawnByTheGameMenu)
{
    platform::headless::MouseMove(OnScreen(0));
    const CWnd* shown = nullptr;
    std::vector<std::pair<const char*, bool>> probes;
    // Posted now but run by the menu's own loop inside Track(), the one time at which its window
    // exists.
    platform::MessageLoop::Main().PostTask([&] {
        KeepScreen("game-menu");
        // The last top-level window in the list is the menu, as it was opened after the main
        // window.
        shown = platform::WindowManager::Get().TopLevels().back();
        auto pixel = [&](int x, int y) { return platform::ColorrefFromArgb(shown->GetSurface()->Pixel(x, y)); };
        // In the middle of a row, `x` from the row's left.
        auto at = [&](int row, int x) { return pixel(1 + x, kRowTop[row] + 10); };
        // The outcomes are stored as plain flags, because the window and its surface are gone by
        // the time they are checked.
        probes = {
            {"the item under the mouse is highlighted", at(0, 95) == kHighlight},
            {"its text in the highlight's text colour", at(0, 13) == kHighlightText},
            {"the others on the menu's background", at(2, 95) == kGreen && at(4, 95) == kGreen},
            {"a checked item's mark in its column", at(2, 9) == kMenuText && at(2, 2) == kGreen},
            {"and its text 20 pixels in", at(2, 23) == kMenuText && at(2, 19) == kGreen},
            {"a grayed item's text", at(3, 13) == kGrayText},
            {"a submenu entry's text by its position", at(4, 13) == kMenuText},
            // The separator's row is 21 to 31: its band of two lines at 25 and 26.
            {"the separator's band", pixel(50, 25) == RGB(64, 0, 128) && pixel(50, 26) == RGB(255, 255, 255) &&
                                         pixel(50, 23) == kGreen && pixel(50, 28) == kGreen},
        };
        // Ends the tracking; without it Track() below would not return.
        platform::headless::KeyDown(VK_ESCAPE);
    });
    EXPECT_EQ(Track(), 0u) << "Esc chooses nothing";
    // Compares addresses only, as the menu window no longer exists here.
    ASSERT_NE(shown, &main);
    ASSERT_FALSE(probes.empty());
    for (const auto& [what, ok] : probes)
        EXPECT_TRUE(ok) << what;
    EXPECT_EQ(platform::WindowManager::Get().TopLevels().back(), &main) << "the menu window is gone";
}

TEST_F(TrackedGameMenuTest, AClickChoosesAnItemAndNotAGrayedOne)
{
    platform::headless::Click(OnScreen(2));
    EXPECT_EQ(Track(), kMute);
    Pump();
    platform::headless::Click(OnScreen(3));
    // The click on the grayed row leaves the menu open, so Esc is needed to close it and gives the
    // 0.
    platform::headless::KeyDown(VK_ESCAPE);
    EXPECT_EQ(Track(), 0u);
    Pump();
    EXPECT_TRUE(IsMenu(Popup()));
}

} // namespace
