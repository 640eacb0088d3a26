/*
 * Plays a drop-down list box through clicks and keys and checks which entry ends up chosen and how
 * often the owner hears of it. The owner records the selection at every CBN_SELCHANGE, so its list
 * shows order and count as well as the final value. Moving inside the open list must stay silent
 * until a click or Enter confirms it, while the same keys choose at once when the list is closed.
 */
#include "UiFixture.h"

#include "platform/sys/Text.h"
#include "platform/ui/CComboBox.h"

using namespace platform;
using namespace uitest;
namespace headless = platform::headless;

namespace {

constexpr int kReceiver = 190;

// Stands in for the window that uses the box. The low word of wParam names the control and the
// high word the event, and GetCurSel is read during the notification, so the new selection must
// already be set by then. combo has to point at the box before the first choice.
class Owner : public Probe {
public:
    using Probe::Probe;
    std::vector<int> choices;
    CComboBox* combo = nullptr;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        if (LOWORD(wParam) == kReceiver && HIWORD(wParam) == CBN_SELCHANGE)
            choices.push_back(combo->GetCurSel());
        return TRUE;
    }
};

class ComboBoxTest : public UiTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(owner.Create("owner", WS_POPUP | WS_VISIBLE, {50, 50, 350, 250}, nullptr));
        ASSERT_TRUE(combo.Create({}, WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, {20, 20, 160, 40}, &owner, kReceiver));
        owner.combo = &combo;
        // The entries get item data 100 to 103, so the data of entry 3 is 103.
        uintptr_t id = 100;
        for (const char* name : {"all", "Bob(bob)", "carol(c1)", "Cathy(c2)"}) {
            const int index = combo.AddString(name);
            combo.SetItemData(index, id++);
        }
        combo.SetCurSel(0);
        Pump();
    }

    // The screen point in the middle of the dropped list's row.
    POINT RowPoint(int row) const
    {
        RECT list;
        combo.DropList()->GetWindowRect(&list);
        // Skips the border of 1 pixel, then whole rows of 14, and aims 7 pixels into the row: for
        // row 2 with the list at 90 that is 90 + 1 + 28 + 7 = 126.
        return {list.left + 20, list.top + 1 + row * 14 + 7};
    }

    // Members are destroyed in reverse order, so the box goes before its owner and the font guard
    // goes last.
    TestFontGuard font;
    Owner owner{"owner", log, RGB(200, 200, 200)};
    CComboBox combo;
};

TEST_F(ComboBoxTest, ClickDropsAnOwnedListBelowTheBoxAndAClickOnARowChoosesIt)
{
    headless::Click({50 + 30, 50 + 30});
    Pump();
    ASSERT_TRUE(combo.GetDroppedState());
    RECT list;
    combo.DropList()->GetWindowRect(&list);
    // The box covers 70 to 210 across and 70 to 90 down on the screen, so the list hangs from its
    // lower edge and ends at 148.
    EXPECT_EQ(list, (RECT{70, 90, 210, 90 + 4 * 14 + 2})) << "as wide as the box, one row of 14 pixels an entry";
    EXPECT_EQ(combo.DropList()->GetOwner(), &owner);
    EXPECT_EQ(GetFocus(), &combo) << "the list does not take the focus";

    headless::Click(RowPoint(2));
    Pump();
    EXPECT_FALSE(combo.GetDroppedState());
    EXPECT_EQ(combo.GetCurSel(), 2);
    EXPECT_EQ(combo.GetLBText(2), "carol(c1)");
    EXPECT_EQ(owner.choices, (std::vector<int>{2}));
}

TEST_F(ComboBoxTest, ClickElsewhereOrEscClosesTheListUnchanged)
{
    // The click lands inside the owner but outside both box and list. Hovering and the Up key come
    // first, so a list that stored its highlight as the selection would fail here.
    for (auto close : {std::function<void()>([] { headless::Click({300, 240}); }),
                       std::function<void()>([] { headless::KeyDown(VK_ESCAPE); })}) {
        headless::Click({50 + 30, 50 + 30});
        Pump();
        ASSERT_TRUE(combo.GetDroppedState());
        headless::MouseMove(RowPoint(3));
        headless::KeyDown(VK_UP);
        close();
        Pump();
        EXPECT_FALSE(combo.GetDroppedState());
        EXPECT_EQ(combo.GetCurSel(), 0);
    }
    EXPECT_TRUE(owner.choices.empty());
    EXPECT_TRUE(owner.IsWindowVisible()) << "Esc closed the list, not its window";
}

TEST_F(ComboBoxTest, KeysChooseWithTheListClosedAndDropped)
{
    combo.SetFocus();
    headless::KeyDown(VK_DOWN);
    headless::Char('c');
    headless::Char('c');
    headless::KeyDown(VK_END);
    headless::KeyDown(VK_HOME);
    Pump();
    // Five keys give four choices: Down moves to 1, each c goes on to the next match, 2 and then
    // 3, End finds 3 already chosen and stays silent, and Home returns to 0.
    EXPECT_EQ(owner.choices, (std::vector<int>{1, 2, 3, 0})) << "letters find entries by their first letter, ignoring case";

    owner.choices.clear();
    headless::KeyDown(VK_F4);
    headless::KeyDown(VK_DOWN);
    headless::KeyDown(VK_DOWN);
    Pump();
    EXPECT_TRUE(combo.GetDroppedState());
    EXPECT_TRUE(owner.choices.empty()) << "moving in the dropped list chooses nothing yet";
    headless::KeyDown(VK_RETURN);
    Pump();
    EXPECT_FALSE(combo.GetDroppedState());
    EXPECT_EQ(owner.choices, (std::vector<int>{2}));
}

TEST_F(ComboBoxTest, KeysInAnEmptyDroppedListChooseNothing)
{
    combo.ResetContent();
    combo.SetFocus();
    headless::KeyDown(VK_F4);
    Pump();
    ASSERT_TRUE(combo.GetDroppedState());
    // With no rows there is nothing to move to, so these keys must neither choose an index nor
    // close the list.
    for (UINT key : {VK_DOWN, VK_UP, VK_NEXT, VK_PRIOR}) {
        headless::KeyDown(key);
        Pump();
        EXPECT_TRUE(combo.GetDroppedState()) << "key " << key;
    }
    headless::KeyDown(VK_RETURN);
    Pump();
    EXPECT_FALSE(combo.GetDroppedState());
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    EXPECT_TRUE(owner.choices.empty());
}

TEST_F(ComboBoxTest, PrefixSearchIgnoresCaseAndWraps)
{
    struct Case {
        int after;
        const char* prefix;
        int found;
    };
    // The search starts behind the given index and wraps: after 3 it comes round to entry 2, and
    // -1 starts at the top.
    for (Case c : {Case{-1, "ca", 2}, Case{2, "CA", 3}, Case{3, "ca", 2}, Case{-1, "bob(", 1}, Case{-1, "dave", CB_ERR}})
        EXPECT_EQ(combo.FindString(c.after, c.prefix), c.found) << c.after << " " << c.prefix;
    EXPECT_EQ(combo.SelectString(-1, "cathy"), 3);
    EXPECT_EQ(combo.GetItemData(3), 103u);
    // A failed search leaves the earlier selection in place.
    EXPECT_EQ(combo.SelectString(-1, "nobody"), CB_ERR);
    EXPECT_EQ(combo.GetCurSel(), 3);
    combo.ResetContent();
    EXPECT_EQ(combo.GetCount(), 0);
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
}

} // namespace
