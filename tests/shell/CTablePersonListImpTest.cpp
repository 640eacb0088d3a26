/*
 * Checks the person list of a table: its columns and rows, the details popup, the friend and
 * dislike commands and the icons taken from the skin. The texts and percentages come from static
 * functions that need nothing but a TablePerson, so those tests vary one sample person. The others
 * read back the list control that the fixture has set up. Persons must be added before that
 * set-up, because AddPerson changes only theApp and the list takes them over from there.
 */
#include "shell/components/CTablePersonListImp.h"

#include "platform/controls/CPersonListWnd.h"
#include "platform/sys/Text.h"
#include "platform/ui/WindowManager.h"
#include "shell/components/CMakeFriendAndDislike.h"
#include "shell/skin/CTableShowElements.h"
#include "tests/fixtures/TempFolder.h"
#include "tests/shell/ComponentFixture.h"
#include "tests/shell/SkinPacks.h"

#include <climits>
#include <string>
#include <vector>

using platform::gbk;

namespace {

// Starts with three persons: the local one at seat 0, a player at seat 1 and a watcher of that
// seat.
class TablePersonListTest : public ComponentTest {
protected:
    void SetUp() override
    {
        ComponentTest::SetUp();
        AddPerson(7, "me", "Me", 4, 0);
        AddPerson(11, "west", "West", 4, 1);
        AddPerson(20, "fan", "Fan", 5, 1, 1);
        ASSERT_TRUE(list.Create(&table, &table));
        list.SetupList();
        list.Init();
        list.Move(0, 0, 400, 300);
    }
    // The cast relies on the list's window being the platform's control, whose columns, rows and
    // child windows the tests inspect.
    platform::CPersonListWnd& Wnd() { return *static_cast<platform::CPersonListWnd*>(list.GetPersonListWindow()); }

    CTablePersonListImp list;
};

// A sample whose numbers differ within each line of the popup, so two swapped fields show up in
// the text. Its credit is (10 - 2) * 100 / 10 = 80 and its break rate 5 * 100 / 50 = 10.
TablePerson Detailed()
{
    TablePerson person;
    platform::WriteTextField(person.username, "zhang");
    platform::WriteTextField(person.nickname, gbk(u8"张三"));
    person.status = 4;
    person.deskno = 3;
    person.seatno = 2;
    person.watchno = -1;
    person.gamescore = 1500;
    person.winnum = 40;
    person.losenum = 20;
    person.equalnum = 5;
    person.wealth = 900;
    person.money = 66;
    person.startgame_num = 10;
    person.forceexit_num = 2;
    person.link_num = 50;
    person.break_num = 5;
    person.m_nExtra4 = 321;
    platform::WriteTextField(person.school_name, gbk(u8"少林"));
    platform::WriteTextField(person.level_name, gbk(u8"高手"));
    person.ismember = 1;
    return person;
}

} // namespace

TEST_F(TablePersonListTest, TheListGetsTheEightColumnsInOrderThePersonsAndMe)
{
    const char8_t* titles[] = {u8"用户名", u8"昵称", u8"性别", u8"会员", u8"游戏积分", u8"胜局数", u8"负局数", u8"平局数"};
    const auto& columns = Wnd().Columns();
    ASSERT_EQ(columns.size(), 8u);
    for (int32_t i = 0; i < 8; ++i) {
        EXPECT_EQ(columns[size_t(i)].m_strTitle, gbk(titles[i]));
        EXPECT_EQ(columns[size_t(i)].m_nColumnId, i);
    }
    // Valid column numbers run from 0 to 7; the nearest ones on both sides yield nothing.
    EXPECT_FALSE(CTablePersonListImp::GetColumn(-1));
    EXPECT_FALSE(CTablePersonListImp::GetColumn(8));
    // The control holds the addresses of the application's persons, not copies, so the rows are
    // compared as pointers and in order.
    std::vector<const void*> persons;
    for (const auto& person : theApp.m_persons) persons.push_back(person.get());
    EXPECT_EQ(Wnd().Persons(), persons);
    EXPECT_EQ(list.GetMeInList(), theApp.m_pMe);

    // Set up again: the columns are cleared first, the persons listed once.
    list.SetupList();
    // Without the clearing, a second set-up would leave 16 columns.
    EXPECT_EQ(Wnd().Columns().size(), 8u);
    EXPECT_EQ(Wnd().Persons().size(), 3u);
    // The row is found by the person's address; index 2 is the watcher added last.
    list.RemovePerson(theApp.m_persons[2].get());
    EXPECT_EQ(Wnd().Persons().size(), 2u);
}

TEST_F(TablePersonListTest, TheDetailsPopupHasSixLinesInOrder)
{
    const TablePerson person = Detailed();
    const std::vector<CTablePersonListImp::DetailsLine> lines = CTablePersonListImp::GetDetailsLines(person);
    // The comparison is exact: the texts mix wide and plain colons, and only the third, fourth and
    // fifth end with a newline.
    const std::vector<std::pair<UINT, std::string>> expected = {
        {51003, gbk(u8"用户名：zhang,昵称:张三,当前状态：游戏")},
        {51503, gbk(u8"桌子:3,座位:2,旁观号:-1")},
        {52003, gbk(u8"积分:1500,赢:40,输:20,平:5,财富:900,Lanmo币值:66\n")},
        {53003, gbk(u8"信用度:80,断线率:10,泡点:321\n")},
        {54003, gbk(u8"游戏派别:少林,级别:高手\n")},
        {55003, gbk(u8"身份：Lanmo会员")},
    };
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].nItemId, expected[i].first);
        EXPECT_EQ(lines[i].strText, expected[i].second);
    }
}

// An unknown status such as 0, 12 or -3 empties the first line but does not remove it, so the
// other lines keep their places.
TEST_F(TablePersonListTest, TheStatusChoosesTheFirstLineAndTheRanksTheIdentity)
{
    struct Case {
        int16_t nStatus;
        const char8_t* first;
    };
    const Case cases[] = {{0, u8""},
                          {1, u8"用户名：zhang,昵称:张三,当前状态：无"},
                          {5, u8"用户名：zhang,昵称:张三,当前状态：旁观"},
                          {11, u8"用户名：zhang,昵称:张三,当前状态：离开一会,马上回来"},
                          {12, u8""},
                          {-3, u8""}};
    for (const Case& c : cases) {
        TablePerson person = Detailed();
        person.status = c.nStatus;
        const auto lines = CTablePersonListImp::GetDetailsLines(person);
        ASSERT_EQ(lines.size(), 6u) << c.nStatus;
        EXPECT_EQ(lines[0].strText, gbk(c.first)) << c.nStatus;
    }
    TablePerson admin = Detailed();
    // The sample is also a member, so this shows that the administrator rank takes precedence over
    // membership.
    admin.priority = 1;
    EXPECT_EQ(CTablePersonListImp::GetDetailsLines(admin)[5].strText, gbk(u8"身份：Lanmo管理员"));
    TablePerson plain = Detailed();
    plain.ismember = 0;
    EXPECT_EQ(CTablePersonListImp::GetDetailsLines(plain)[5].strText, gbk(u8"身份：无"));
}

// Credit is the share of started games not left by force, and the break rate is breaks per link,
// both cut down to whole percents.
TEST_F(TablePersonListTest, CreditAndBreakRateAreWholePercentsThatNeitherOverflowNorGoNegative)
{
    struct Case {
        int32_t nStarted, nForced, nLinks, nBreaks;
        int16_t nCredit, nBreakRate;
    };
    // With 3 games and 1 forced exit the credit is 200 / 3 = 66. With 5 and 9 it would be negative
    // and becomes 0, while 7 breaks on 2 links give 350, as the rate has no upper limit of 100.
    // INT32_MAX times 100 does not fit in 32 bits, yet the result must be 100. A zero or negative
    // divisor gives 0.
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0},           {10, 2, 50, 5, 80, 10},       {3, 1, 3, 1, 66, 33},
        {5, 9, 2, 7, 0, 350},         {INT32_MAX, 0, INT32_MAX, INT32_MAX, 100, 100},
        {-4, 0, -1, 3, 0, 0},         {1000, 1, 7, 0, 99, 0},
    };
    for (const Case& c : cases) {
        TablePerson person;
        person.startgame_num = c.nStarted;
        person.forceexit_num = c.nForced;
        person.link_num = c.nLinks;
        person.break_num = c.nBreaks;
        EXPECT_EQ(CTablePersonListImp::GetCredit(person), c.nCredit) << c.nStarted << "/" << c.nForced;
        EXPECT_EQ(CTablePersonListImp::GetBreakRate(person), c.nBreakRate) << c.nLinks << "/" << c.nBreaks;
    }
}

TEST_F(TablePersonListTest, TheFriendCommandComesBeforeTheDislikeCommand)
{
    const auto& commands = list.GetCommands();
    ASSERT_EQ(commands.size(), 2u);
    const auto* befriend = dynamic_cast<const CMakeFriendAndDislike*>(commands[0].get());
    const auto* dislike = dynamic_cast<const CMakeFriendAndDislike*>(commands[1].get());
    // Stops the test if either cast failed, since both pointers are used below.
    ASSERT_TRUE(befriend && dislike);
    EXPECT_EQ(befriend->GetCommandId(), 50001u);
    EXPECT_EQ(befriend->IsFriend(), 1);
    EXPECT_EQ(dislike->GetCommandId(), 50002u);
    EXPECT_EQ(dislike->IsFriend(), 0);
    for (const auto* command : {befriend, dislike}) {
        EXPECT_EQ(command->GetOwner(), &table);
        EXPECT_EQ(command->GetKind(), 1);
    }
    // Each of the two commands also has a child window in the control, with consecutive ids from
    // kFirstCommandId.
    EXPECT_NE(Wnd().GetDlgItem(int(platform::CPersonListWnd::kFirstCommandId)), nullptr);
    EXPECT_NE(Wnd().GetDlgItem(int(platform::CPersonListWnd::kFirstCommandId + 1)), nullptr);
}

TEST_F(TablePersonListTest, APersonMenuShowsTheDetailsAsAnOwnerDrawnPopup)
{
    TablePerson person = Detailed();
    // The key has to be waiting before OnPersonMenu is called, because the popup is shown during
    // that call.
    platform::headless::KeyDown(VK_ESCAPE); // closes the popup once it is shown
    list.OnPersonMenu(&person);
    // The menu keeps its items after the popup has closed, so they can be compared one by one with
    // the lines from GetDetailsLines.
    const CMenu& popup = list.GetPopupMenu();
    const auto lines = CTablePersonListImp::GetDetailsLines(person);
    ASSERT_EQ(popup.GetMenuItemCount(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(popup.GetMenuItemID(i), lines[size_t(i)].nItemId);
        std::string text;
        popup.GetMenuString(UINT(i), text, MF_BYPOSITION);
        EXPECT_EQ(text, lines[size_t(i)].strText);
        EXPECT_TRUE(popup.GetMenuState(UINT(i), MF_BYPOSITION) & MF_OWNERDRAW);
    }
    // A second popup replaces the first.
    platform::headless::KeyDown(VK_ESCAPE);
    list.OnPersonMenu(&person);
    // Items added to the old menu instead of a new one would make 12.
    EXPECT_EQ(list.GetPopupMenu().GetMenuItemCount(), 6);
}

// The skin names the number of icons in its strings, and the lists must hold exactly that many.
TEST_F(TablePersonListTest, TheIconListsHoldTheSkinsHeadAndStatusIconsOneEachInOrder)
{
    using shelltest::Pack;
    using shelltest::PixelPng;
    const TempFolder folder("personskin");
    Pack heads;
    heads.strings[IDS_HEADICON_COUNT] = "3";
    for (int n = 0; n < 3; ++n)
        heads.icons.emplace_back("IDI_" + std::to_string(n), PixelPng(0x100 + uint32_t(n)));
    heads.Write(folder.Path() + "/room/headicona.dll");
    Pack picture;
    picture.strings[IDS_PIC_HEADICON_STEM] = "headicon";
    // The count is followed directly by the icon names, so with a count of 2 the next two string
    // ids name "busy" and "away".
    picture.strings[IDS_PIC_STATUS_ICON_COUNT] = "2";
    picture.strings[IDS_PIC_STATUS_ICON_COUNT + 1] = "busy";
    picture.strings[IDS_PIC_STATUS_ICON_COUNT + 2] = "away";
    picture.icons = {{"busy", PixelPng(0xFF0000)}, {"away", PixelPng(0x00FF00)}};
    const shelltest::LoadedPack pack(picture, folder.Path() + "/picture11.dll");
    // Both the skin's strings and the current directory must be in place before Init runs again,
    // because the Init in SetUp ran without them.
    GetTableShowElements().LoadResources(pack.Get());
    theApp.m_strCurrentDirectory = folder.Path();
    list.Init();
    EXPECT_EQ(list.GetHeadIcons().GetImageCount(), 3);
    EXPECT_EQ(list.GetStatusIcons().GetImageCount(), 2);
    EXPECT_EQ(list.GetHeadIcons().ImageSize(), (SIZE{16, 16}));
    // The show elements and theApp outlive this test, so both are put back for the tests that
    // follow.
    GetTableShowElements().FreeResources();
    theApp.m_strCurrentDirectory.clear();
}
