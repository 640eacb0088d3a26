#include "shell/widgets/CGameMenu.h"

#include "platform/gfx/Color.h"
#include "platform/gfx/Png.h"
#include "platform/sys/Text.h"
#include "tests/shell/ShellUiFixture.h"

#include <memory>
#include <vector>

using namespace shelltest;

namespace {

// A popup menu held as a list of items, standing in for the platform's.
class ListMenu final : public IMenu {
public:
    struct Item {
        UINT id = 0;
        UINT flags = 0;
        std::string text;
        uintptr_t data = 0;
        std::unique_ptr<ListMenu> sub;
    };
    std::vector<Item> items;

    ListMenu& Add(UINT id, std::string text, UINT flags = 0)
    {
        items.push_back({id, flags, std::move(text), 0, nullptr});
        return *this;
    }
    ListMenu& AddSub(std::string text)
    {
        items.push_back({kSubmenuItemId, MF_POPUP, std::move(text), 0, std::make_unique<ListMenu>()});
        return *items.back().sub;
    }

    int GetMenuItemCount() const override { return int(items.size()); }
    UINT GetMenuItemID(int pos) const override { return items[size_t(pos)].id; }
    UINT GetMenuState(UINT item, UINT flags) const override { return Find(item, flags) ? Find(item, flags)->flags : UINT(-1); }
    std::string GetMenuString(UINT item, UINT flags) const override
    {
        return Find(item, flags) ? Find(item, flags)->text : std::string();
    }
    BOOL ModifyMenu(UINT pos, UINT flags, UINT_PTR id, uintptr_t data) override
    {
        if (pos >= items.size())
            return FALSE;
        items[pos].flags = flags & ~MF_BYPOSITION;
        items[pos].id = UINT(id);
        items[pos].data = data;
        return TRUE;
    }
    IMenu* GetSubMenu(int pos) const override { return items[size_t(pos)].sub.get(); }

private:
    const Item* Find(UINT item, UINT flags) const
    {
        if (flags & MF_BYPOSITION)
            return item < items.size() ? &items[item] : nullptr;
        for (const Item& i : items)
            if (i.id == item)
                return &i;
        return nullptr;
    }
};

class GameMenuTest : public ::testing::Test {
protected:
    void SetUp() override { platform::UseTestFont(true); }
    void TearDown() override { platform::UseTestFont(false); }

    // Draws one item 100 x 20 and returns the pixels.
    platform::Surface Draw(UINT id, UINT action, UINT state, uintptr_t data = 0)
    {
        platform::Surface surface(100, 20, 0xFFFFFFFF);
        CDC dc(surface, {0, 0}, platform::Region(RECT{0, 0, 100, 20}));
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
    static COLORREF At(const platform::Surface& s, int x, int y) { return platform::ColorrefFromArgb(s.Pixel(x, y)); }

    ListMenu popup;
    CGameMenu menu;
};

constexpr COLORREF kGreen = RGB(0, 128, 0);

TEST_F(GameMenuTest, MakesTheItemsAndTheSubmenusItemsOwnerDrawn)
{
    popup.Add(10, "add friend").Add(0, "", MF_SEPARATOR).Add(11, "muted", MF_GRAYED | MF_CHECKED);
    ListMenu& sub = popup.AddSub("more");
    sub.Add(20, "one");
    sub.AddSub("deeper").Add(30, "two");
    menu.MakeOwnerDraw(&popup);
    for (const auto& item : popup.items)
        EXPECT_TRUE(item.flags & MF_OWNERDRAW) << item.text;
    EXPECT_EQ(popup.items[2].flags, MF_GRAYED | MF_CHECKED | MF_OWNERDRAW);
    EXPECT_EQ(popup.items[0].id, 10u);
    EXPECT_EQ(popup.items[3].id, kSubmenuItemId);
    EXPECT_EQ(popup.items[3].data, 3u);
    EXPECT_TRUE(sub.items[0].flags & MF_OWNERDRAW);
    EXPECT_EQ(sub.items[1].data, 1u);
    // Two levels down is left as it was.
    EXPECT_FALSE(sub.items[1].sub->items[0].flags & MF_OWNERDRAW);
}

TEST_F(GameMenuTest, ItemsMeasureTheirSizeAndSeparatorsTen)
{
    MEASUREITEMSTRUCT item;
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
    EXPECT_EQ(item.itemHeight, 10u);
}

TEST_F(GameMenuTest, ItemsAreDrawnForTheirState)
{
    popup.Add(10, "ab");
    popup.AddSub(platform::gbk(u8"好友"));
    menu.MakeOwnerDraw(&popup);
    struct Case {
        const char* what;
        UINT id;
        UINT action, state;
        uintptr_t data;
        COLORREF fill, text;
        int textLeft;
    };
    const Case cases[] = {
        {"whole item", 10, ODA_DRAWENTIRE, 0, 0, kGreen, kMenuTextColour, 10},
        {"selected", 10, ODA_DRAWENTIRE, ODS_SELECTED, 0, kHighlightColour, kHighlightTextColour, 10},
        {"selection gained", 10, ODA_SELECT, ODS_SELECTED, 0, kHighlightColour, kHighlightTextColour, 10},
        {"selection lost", 10, ODA_SELECT, 0, 0, kGreen, kMenuTextColour, 10},
        {"grayed and selected", 10, ODA_DRAWENTIRE, ODS_GRAYED | ODS_SELECTED, 0, kGreen, kGrayTextColour, 10},
        {"checked", 10, ODA_DRAWENTIRE, ODS_CHECKED, 0, kGreen, kMenuTextColour, 20},
        {"submenu by position", kSubmenuItemId, ODA_DRAWENTIRE, 0, 1, kGreen, kMenuTextColour, 10},
    };
    for (const Case& c : cases) {
        const platform::Surface s = Draw(c.id, c.action, c.state, c.data);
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
    const std::string folder = testing::TempDir() + "qorb-shell-pictures";
    platform::MakeFolders(folder);
    if (platform::WritePng(folder + "/menu-item.png", Draw(10, ODA_DRAWENTIRE, ODS_CHECKED | ODS_SELECTED)))
        std::printf("picture: %s/menu-item.png\n", folder.c_str());
}

TEST_F(GameMenuTest, SeparatorsAreABandAcrossTheMiddle)
{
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
    platform::Surface pattern(2, 1, platform::ArgbFromColorref(RGB(200, 0, 0)));
    pattern.SetPixel(1, 0, platform::ArgbFromColorref(RGB(0, 0, 200)));
    const HBITMAP bitmap = platform::CreateBitmapFromSurface(pattern);
    menu.SetBkBitmap(bitmap);
    DeleteObject(bitmap);
    const platform::Surface s = Draw(10, ODA_DRAWENTIRE, 0);
    EXPECT_EQ(At(s, 0, 0), RGB(200, 0, 0));
    EXPECT_EQ(At(s, 1, 0), RGB(0, 0, 200));
    // A handle that is no bitmap leaves the background as it was.
    menu.SetBkBitmap(nullptr);
    EXPECT_EQ(At(Draw(10, ODA_DRAWENTIRE, 0), 1, 0), RGB(0, 0, 200));
}

} // namespace
