/*
 * Exercises popup menus that run their own loop inside TrackPopupMenu. Because that call blocks,
 * the input is queued, or a task or timer set up, beforehand, and the outcome is read from the
 * return value, the message log and the window stack afterwards. The fixture's text menu serves
 * the selection and lookup tests, while a menu that draws itself serves the measuring, drawing and
 * destruction tests.
 */
#include "UiFixture.h"

#include "platform/sys/Text.h"
#include "platform/ui/CMenu.h"

using namespace platform;
using namespace uitest;
namespace headless = platform::headless;

namespace {

constexpr UINT kShop = 501;
constexpr UINT kHelp = 502;
constexpr UINT kOff = 503;
// Differs from the 20 pixels of a text row, so mouse positions worked out from it hit the right
// item only if the menu uses the measured height.
constexpr int kItemHeight = 30;

// A menu that draws its own items, as the game's menu does, and says what it was asked.
class DrawnMenu : public CMenu {
public:
    Log calls;

    void MeasureItem(MEASUREITEMSTRUCT* item) override
    {
        calls.push_back("measure" + std::to_string(item->itemID));
        item->itemWidth = 50;
        item->itemHeight = item->itemID == 0 ? 10 : kItemHeight;
    }
    void DrawItem(DRAWITEMSTRUCT* item) override
    {
        // The state is logged as well, so a test can tell the selected drawing of an item from the
        // plain one.
        calls.push_back("draw" + std::to_string(item->itemID) + (item->itemState & ODS_SELECTED ? " selected" : ""));
        item->hDC->FillSolidRect(item->rcItem, item->itemState & ODS_SELECTED ? RGB(0, 0, 255) : RGB(0, 128, 0));
    }
};

class MenuTest : public UiTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(owner.Create("owner", WS_POPUP | WS_VISIBLE, {0, 0, 400, 300}, nullptr));
        ASSERT_TRUE(menu.CreatePopupMenu());
        menu.AppendMenu(MF_STRING, kShop, gbk(u8"商城"));
        menu.AppendMenu(MF_SEPARATOR);
        menu.AppendMenu(MF_STRING, kHelp, gbk(u8"帮助"));
        menu.AppendMenu(MF_STRING | MF_GRAYED, kOff, "off");
        Pump();
        // Drops what creating and painting the owner logged, since a test compares the whole log.
        log.clear();
    }

    // Rows from the top of a menu at (100, 50): 1 pixel of border, text rows of 12 + 8 pixels.
    static POINT Row(int textRowsAbove, int separatorsAbove = 0) { return {120, 50 + 1 + textRowsAbove * 20 + separatorsAbove * 8 + 10}; }

    Probe owner{"owner", log, RGB(200, 200, 200)};
    CMenu menu;
    // Gives text rows the fixed height that Row counts with.
    TestFontGuard font;
};

TEST_F(MenuTest, ClickOnAnItemReturnsItsCommand)
{
    // Row(1, 1) is y = 50 + 1 + 20 + 8 + 10 = 89, the middle of the help row, which spans 79 to
    // 99.
    headless::Click(Row(1, 1));
    // With TPM_RETURNCMD the BOOL carries the command ID itself, not just success.
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 100, 50, &owner), static_cast<BOOL>(kHelp));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(WindowManager::Get().TopLevels().back(), &owner) << "the menu window is gone";
}

TEST_F(MenuTest, EscAClickOutsideOrOnAGrayedItemChooseNothing)
{
    const std::function<void()> dismissals[] = {
        [] { headless::KeyDown(VK_ESCAPE); },
        [] { headless::Click({10, 10}); },
        [] {
            // A click on the grayed item leaves the menu open, so Esc has to follow or the
            // tracking loop would not end.
            headless::Click(Row(2, 1));
            headless::KeyDown(VK_ESCAPE);
        },
    };
    for (const auto& dismiss : dismissals) {
        dismiss();
        EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 100, 50, &owner), 0);
        // Delivers anything still waiting, so that a click leaking through to the owner would be
        // in the log by the check below.
        Pump();
    }
    EXPECT_TRUE(std::none_of(log.begin(), log.end(), [](const std::string& e) { return e.starts_with("owner:down"); }))
        << "the click that dismissed the menu does not reach the window below";
}

TEST_F(MenuTest, KeysStepOverSeparatorsAndEnterPostsTheCommandToTheOwner)
{
    headless::KeyDown(VK_DOWN);
    // The first Down selects the shop item; the second passes over the separator at position 1 and
    // lands on help.
    headless::KeyDown(VK_DOWN);
    headless::KeyDown(VK_RETURN);
    EXPECT_TRUE(menu.TrackPopupMenu(TPM_LEFTALIGN, 100, 50, &owner));
    // Without TPM_RETURNCMD the command is posted, so it reaches the owner only when the loop runs
    // again.
    Pump();
    EXPECT_EQ(log, (Log{"owner:command" + std::to_string(kHelp) + "/0"}));
}

TEST_F(MenuTest, OwnerDrawnItemsAreMeasuredAndDrawnByTheMenu)
{
    DrawnMenu drawn;
    ASSERT_TRUE(drawn.CreatePopupMenu());
    drawn.AppendMenu(MF_OWNERDRAW, kShop, uintptr_t{1});
    drawn.AppendMenu(MF_OWNERDRAW, kHelp, uintptr_t{2});
    // Move onto the second item, look at the screen while the menu is up, then press Esc.
    headless::MouseMove({110, 50 + 1 + kItemHeight + 5});
    const CWnd* shown = nullptr;
    COLORREF first = 0;
    COLORREF second = 0;
    // Runs inside the tracking loop, after the queued mouse move, when the menu is the topmost
    // window. The probes lie 5 pixels into each item below the 1-pixel border: y = 6 and y = 36.
    // The Esc at the end closes the menu.
    MessageLoop::Main().PostTask([&] {
        shown = WindowManager::Get().TopLevels().back();
        first = PixelAt(*shown, 10, 1 + 5);
        second = PixelAt(*shown, 10, 1 + kItemHeight + 5);
        headless::KeyDown(VK_ESCAPE);
    });
    EXPECT_EQ(drawn.TrackPopupMenu(TPM_RETURNCMD, 100, 50, &owner), 0);
    // The menu window is gone by now, so the pointer is only compared and never followed.
    ASSERT_NE(shown, &owner);
    EXPECT_EQ(first, RGB(0, 128, 0));
    EXPECT_EQ(second, RGB(0, 0, 255)) << "the item under the mouse is drawn selected";
    EXPECT_EQ(drawn.calls.front(), "measure" + std::to_string(kShop));
    EXPECT_NE(std::find(drawn.calls.begin(), drawn.calls.end(), "draw" + std::to_string(kHelp) + " selected"), drawn.calls.end());
}

// A window whose one timer runs a step, once.
class OneShot : public CWnd {
public:
    std::function<void()> step;

protected:
    void OnTimer(UINT_PTR id) override
    {
        // Killed before the step, which may run for long or destroy windows, so that it cannot
        // fire a second time.
        KillTimer(id);
        step();
    }
};

TEST_F(MenuTest, TrackingEndsWhenATimerDestroysTheMenuOrItsOwner)
{
    struct Case {
        const char* what;
        // Takes the owning pointer by reference, so that a case can detach the handle or delete
        // the whole object.
        std::function<void(std::unique_ptr<DrawnMenu>&)> destroy;
    };
    const Case cases[] = {
        {"the menu's handle", [](std::unique_ptr<DrawnMenu>& menu) { menu->DestroyMenu(); }},
        {"the handle, detached first", [](std::unique_ptr<DrawnMenu>& menu) { ::DestroyMenu(menu->Detach()); }},
        {"the CMenu with its handle", [](std::unique_ptr<DrawnMenu>& menu) { menu.reset(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto drawn = std::make_unique<DrawnMenu>();
        ASSERT_TRUE(drawn->CreatePopupMenu());
        drawn->AppendMenu(MF_OWNERDRAW, kShop, uintptr_t{1});
        drawn->AppendMenu(MF_STRING, kHelp, gbk(u8"帮助"));
        OneShot timer;
        ASSERT_TRUE(timer.Create("timer", WS_POPUP, {0, 0, 10, 10}, nullptr));
        timer.step = [&] {
            // Looked up before the destruction, because afterwards the menu object can no longer
            // be asked for anything.
            CWnd* shown = WindowManager::Get().TopLevels().back();
            c.destroy(drawn);
            // The menu window would paint (and the mouse reach it) once more in this loop.
            shown->Invalidate();
            headless::MouseMove({110, 50 + 1 + 5});
        };
        timer.SetTimer(1, 100);
        // In the last case the object is deleted while this call is still running, so tracked must
        // not be used after it returns.
        DrawnMenu* tracked = drawn.get();
        EXPECT_EQ(tracked->TrackPopupMenu(TPM_RETURNCMD, 100, 50, &owner), 0);
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_EQ(WindowManager::Get().TopLevels().back(), &timer) << "the menu window is gone";
        timer.DestroyWindow();
        Pump();
    }
}

TEST_F(MenuTest, ItemsByPositionAndCommand)
{
    EXPECT_EQ(menu.GetMenuItemCount(), 4);
    // Positions count the separator, so help is at 2.
    EXPECT_EQ(menu.GetMenuItemID(2), kHelp);
    EXPECT_EQ(menu.GetMenuItemID(9), static_cast<UINT>(-1));
    std::string text;
    EXPECT_EQ(menu.GetMenuString(kShop, text, MF_BYCOMMAND), 4);
    EXPECT_EQ(text, gbk(u8"商城"));
    // The two characters take two bytes each; a limit of 3 would split the second one, so only the
    // first is copied.
    EXPECT_EQ(menu.GetMenuString(0, text, MF_BYPOSITION, 3), 2) << "cut on a character boundary";
    EXPECT_TRUE(menu.ModifyMenu(0, MF_BYPOSITION | MF_OWNERDRAW, kShop, uintptr_t{7}));
    // The changed item is given the same command again, so it can still be found by it.
    EXPECT_TRUE(menu.GetMenuState(kShop, MF_BYCOMMAND) & MF_OWNERDRAW);
    // The return value is the state before the call, hence unchecked.
    EXPECT_EQ(menu.CheckMenuItem(kHelp, MF_CHECKED), MF_UNCHECKED);
    EXPECT_TRUE(menu.GetMenuState(2, MF_BYPOSITION) & MF_CHECKED);
    // Detach hands the handle to the test, which then has to destroy it.
    HMENU kept = menu.Detach();
    EXPECT_TRUE(IsMenu(kept)) << "a detached menu stays";
    EXPECT_TRUE(DestroyMenu(kept));
    EXPECT_FALSE(IsMenu(kept));
}

} // namespace
