/*
 * Checks the person list control through its interface, its events and the pixels it draws. The
 * fixture creates a 320 x 240 list with eight columns and three persons, in the test font. The
 * list keeps the addresses of the records it is given, and its events point to a person's record,
 * so a record has to stay in place while it is listed. Tests click, scroll and press keys in the
 * headless window system, then compare events, selection and top row with those records.
 */
#include "platform/controls/IPersonList.h"

#include "platform/controls/CPersonListWnd.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Font.h"
#include "platform/sys/Text.h"
#include "platform/ui/CImageList.h"
#include "platform/ui/ControlHost.h"
#include "platform/ui/VirtualClock.h"
#include "platform/ui/WindowManager.h"
#include "tests/fixtures/com/EventRecorder.h"
#include "tests/platform/controls/PlatformControls.h"

#include <string>
#include <vector>

using platform::CPersonListWnd;
using platform::gbk;

namespace {

constexpr int kRow = CPersonListWnd::kRowHeight;
constexpr int kHeader = CPersonListWnd::kHeaderHeight;

PersonListRecord Person(uint32_t id, const char* user, const std::string& nick, int16_t status, int16_t head)
{
    PersonListRecord person;
    person.id = id;
    platform::WriteTextField(person.username, user);
    platform::WriteTextField(person.nickname, nick);
    person.sex = 1;
    person.ismember = 1;
    person.status = status;
    person.headpicid = head;
    // Tying the score to the id makes the scores differ: id 11 shows 1211.
    person.gamescore = 1200 + int32_t(id);
    person.winnum = 30;
    person.losenum = 12;
    person.equalnum = 3;
    return person;
}

// An image list of solid 16 x 16 icons in the given colours.
void FillList(platform::CImageList& list, std::initializer_list<COLORREF> colours)
{
    list.Create(16, 16, ILC_COLORDDB | ILC_MASK, 8, 8);
    for (COLORREF colour : colours) {
        const HBITMAP bitmap = CreateBitmapFromSurface(platform::Surface(16, 16, platform::ArgbFromColorref(colour)));
        // The bitmap is deleted right after Add, so the list has to hold its own copy of the
        // pixels. An icon's index is its place in the colour list.
        list.Add(bitmap);
        DeleteObject(bitmap);
    }
}

class Command final : public CGameCommand {
public:
    Command(HWND owner, UINT id, std::string caption) : m_owner(owner), m_id(id), m_caption(std::move(caption)) {}
    void Execute() override { ++executed; }
    HWND GetOwner() const override { return m_owner; }
    UINT GetCommandId() const override { return m_id; }
    std::string GetCaption() const override { return m_caption; }
    int executed = 0;

private:
    HWND m_owner;
    UINT m_id;
    std::string m_caption;
};

// Keeps the command ids it is sent, in order. The id is the low word of wParam, and 50001 still
// fits its unsigned 16 bits. Returning TRUE marks the command as handled.
class CommandOwner : public CWnd {
public:
    std::vector<UINT> commands;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        commands.push_back(LOWORD(wParam));
        return TRUE;
    }
};

class PersonListControlTest : public PlatformControlsTest {
protected:
    void SetUp() override
    {
        PlatformControlsTest::SetUp();
        platform::UseTestFont(true);
        list = CreateControl<IPersonList>(CLSID_PersonList, &host, RECT{0, 0, 320, 240}, 0x8009);
        ASSERT_TRUE(list.pControl);
        recorder = std::make_unique<fixtures::EventRecorder>(list.pControl.get(), IPersonListEvents::iid);
        const char8_t* titles[] = {u8"用户名", u8"昵称", u8"性别", u8"会员", u8"游戏积分", u8"胜局数", u8"负局数", u8"平局数"};
        for (int32_t id = 0; id < 8; ++id) {
            // Unlike a person, whose address the list keeps, a column lives for one pass of this
            // loop.
            const PersonListColumn column{gbk(titles[id]), id};
            ASSERT_EQ(list.pControl->AddColumn(&column), S_OK);
        }
        for (const PersonListRecord& person : persons)
            ASSERT_EQ(list.pControl->AddPerson(&person), S_OK);
    }
    void TearDown() override
    {
        recorder.reset();
        list.pControl.Release();
        platform::UseTestFont(false);
        PlatformControlsTest::TearDown();
    }
    CPersonListWnd& Wnd() { return *static_cast<CPersonListWnd*>(list.pWnd); }
    uint32_t Pixel(int x, int y)
    {
        host.UpdateWindow();
        return host.GetSurface()->Pixel(x, y);
    }
    // Gives the middle of a visible row, not of a fixed person: once the list has scrolled, row 0
    // shows the person at TopRow().
    static POINT RowPoint(int row) { return {100, kHeader + row * kRow + kRow / 2}; }
    std::vector<std::string> Events() const
    {
        std::vector<std::string> lines;
        for (const auto& event : recorder->events) {
            // The result reads event id:person id, such as 2:11.
            const auto* person = static_cast<const PersonListRecord*>(event.args.at(0).byref);
            lines.push_back(std::to_string(event.id) + ":" + std::to_string(person->id));
        }
        return lines;
    }

    // Members are destroyed in reverse order, so these records, declared before list, outlive it.
    PersonListRecord persons[3] = {Person(7, "me", "Me", 4, 0), Person(11, "west", gbk(u8"西家"), 5, 1),
                                   Person(12, "north", "North", 2, 1)};
    HostedControl<IPersonList> list;
    std::unique_ptr<fixtures::EventRecorder> recorder;
};

} // namespace

TEST_F(PersonListControlTest, EachColumnShowsItsFieldOfThePerson)
{
    const PersonListRecord& person = persons[1];
    struct Case {
        int32_t column;
        std::string text;
    };
    const Case cases[] = {{0, "west"}, {1, gbk(u8"西家")}, {2, gbk(u8"男")}, {3, gbk(u8"是")}, {4, "1211"},
                          {5, "30"},   {6, "12"},        {7, "3"},         {8, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(CPersonListWnd::CellText(person, c.column), c.text) << c.column;
    PersonListRecord other = person;
    other.sex = 0;
    other.ismember = 0;
    EXPECT_EQ(CPersonListWnd::CellText(other, 2), gbk(u8"女"));
    EXPECT_EQ(CPersonListWnd::CellText(other, 3), gbk(u8"否"));
}

TEST_F(PersonListControlTest, RowsShowTheHeadAndStatusIconsAndTheCellsUnderTheTitles)
{
    platform::CImageList heads;
    platform::CImageList statuses;
    // Head icons are picked by headpicid directly, so head 0 is red. Status icons are one off:
    // status 4 takes index 3, magenta, and status 5 takes index 4, brown.
    FillList(heads, {RGB(255, 0, 0), RGB(0, 200, 0)});
    FillList(statuses, {RGB(0, 0, 255), RGB(255, 255, 0), RGB(0, 255, 255), RGB(255, 0, 255), RGB(128, 64, 0)});
    ASSERT_EQ(list.pControl->SetImageLists(&heads, &statuses), S_OK);
    ASSERT_EQ(list.pControl->SetMe(&persons[0]), S_OK);
    // The 16-pixel icon is centred in the row, and 8 more reaches its middle. x = 10 and x = 28
    // lie inside the first and the second icon.
    const int iconY = (kRow - 16) / 2 + 8;
    EXPECT_EQ(Pixel(10, kHeader + iconY), platform::ArgbFromColorref(RGB(255, 0, 0))) << "my head icon 0";
    EXPECT_EQ(Pixel(28, kHeader + iconY), platform::ArgbFromColorref(RGB(255, 0, 255))) << "status 4";
    EXPECT_EQ(Pixel(10, kHeader + kRow + iconY), platform::ArgbFromColorref(RGB(0, 200, 0)));
    EXPECT_EQ(Pixel(28, kHeader + kRow + iconY), platform::ArgbFromColorref(RGB(128, 64, 0))) << "status 5";
    // The user-name column starts after the icons; its text is black on my tinted row.
    const RECT userColumn = Wnd().ColumnRect(0);
    EXPECT_EQ(userColumn.left, CPersonListWnd::kIconColumnWidth);
    EXPECT_EQ(Pixel(userColumn.left + 4 + 3, kHeader + kRow / 2), 0xFF000000);
    // This point is near the cell's top right corner, clear of the short name, so it shows the
    // tint alone.
    EXPECT_EQ(Pixel(userColumn.right - 3, kHeader + 3), platform::ArgbFromColorref(RGB(255, 248, 220)));
    EXPECT_EQ(Pixel(200, kHeader + 3 * kRow + 5), 0xFFFFFFFF) << "no fourth row";
    EXPECT_EQ(Pixel(200, 3), platform::ArgbFromColorref(RGB(214, 223, 247))) << "the header";
    WritePicture("person-list.png");
}

TEST_F(PersonListControlTest, ClicksRaiseTheFourEventsWithThePerson)
{
    platform::headless::Click(RowPoint(1));
    platform::headless::Click(RowPoint(2), platform::headless::Button::Right);
    // Up gives 3:11, a move from row 2 to row 1, which shows that the right click had selected row
    // 2; from row 1 it would have reached person 7.
    platform::headless::KeyDown(VK_UP);
    platform::headless::Pump();
    // A second passes so that the next click is not paired with the earlier ones. The two clicks
    // on row 0 then come at the same clock time: each gives event 2, and the second also gives
    // event 4, the double click.
    platform::headless::Clock().advance(1000);
    platform::headless::Click(RowPoint(0));
    platform::headless::Click(RowPoint(0));
    platform::headless::Pump();
    platform::headless::Click({100, 230}); // below the rows
    platform::headless::Pump();
    EXPECT_EQ(Events(), (std::vector<std::string>{"2:11", "1:12", "3:11", "2:7", "2:7", "4:7"}));
    EXPECT_EQ(Wnd().Selected(), &persons[0]);
}

TEST_F(PersonListControlTest, PersonsAreListedOnceAndGoWhenRemovedOrCleared)
{
    // This record is in the list already: the call succeeds but adds no second entry.
    ASSERT_EQ(list.pControl->AddPerson(&persons[1]), S_OK);
    EXPECT_EQ(Wnd().Persons().size(), 3u);
    ASSERT_EQ(list.pControl->RemovePerson(&persons[0]), S_OK);
    EXPECT_EQ(Wnd().Persons(), (std::vector<const void*>{&persons[1], &persons[2]}));
    ASSERT_EQ(list.pControl->ClearColumns(), S_OK);
    EXPECT_TRUE(Wnd().Columns().empty());
    ASSERT_EQ(list.pControl->ClearPersons(), S_OK);
    EXPECT_TRUE(Wnd().Persons().empty());
    EXPECT_EQ(list.pControl->AddPerson(nullptr), E_POINTER);
    EXPECT_EQ(list.pControl->RemovePerson(nullptr), E_POINTER);
    EXPECT_EQ(list.pControl->AddColumn(nullptr), E_POINTER);
    EXPECT_EQ(list.pControl->AddMenuCommand(nullptr), E_POINTER);
}

TEST_F(PersonListControlTest, AMenuCommandIsAButtonThatSendsItsIdToItsOwner)
{
    CommandOwner owner;
    // Placed from x = 400, to the right of the 320-pixel list, so it does not cover the buttons to
    // be clicked.
    owner.Create("owner", WS_POPUP, RECT{400, 0, 500, 100}, nullptr);
    Command befriend(&owner, 50001, gbk(u8"朋友"));
    Command dislike(&owner, 50002, gbk(u8"不受欢迎"));
    ASSERT_EQ(list.pControl->AddMenuCommand(&befriend), S_OK);
    ASSERT_EQ(list.pControl->AddMenuCommand(&dislike), S_OK);
    host.UpdateWindow();
    const int barY = 240 - CPersonListWnd::kCommandBarHeight / 2;
    platform::headless::Click({15, barY});
    platform::headless::Pump();
    RECT first;
    // The buttons have child ids of their own, from kFirstCommandId, while the owner receives
    // 50001 and 50002. The second button is found from the first one's right edge, so the test
    // does not depend on a caption's width.
    Wnd().GetDlgItem(int(CPersonListWnd::kFirstCommandId))->GetWindowRect(&first);
    platform::headless::Click({first.right + 10, barY});
    platform::headless::Pump();
    EXPECT_EQ(owner.commands, (std::vector<UINT>{50001, 50002}));
    EXPECT_EQ(befriend.executed, 1);
    owner.DestroyWindow();
}

TEST_F(PersonListControlTest, RowsThatDoNotFitScrollWithTheWheelTheBarAndTheArrowKeys)
{
    EXPECT_FALSE(Wnd().ScrollBar().IsWindowVisible()) << "three rows fit";
    // 20 persons in a list with room for 11 rows.
    std::vector<PersonListRecord> more;
    // All 17 records are made before the first is added, because a growing vector moves its
    // elements and the list keeps their addresses.
    for (uint32_t i = 0; i < 17; ++i)
        more.push_back(Person(100 + i, "p", "P", 4, 0));
    for (const PersonListRecord& person : more)
        ASSERT_EQ(list.pControl->AddPerson(&person), S_OK);
    ASSERT_TRUE(Wnd().ScrollBar().IsWindowVisible());
    // Gives the id of the person clicked, or 0, which no person here has, when no event came. Old
    // events are cleared so that the first one belongs to this click, and the clock moves on so
    // that it is not taken for a double click.
    const auto idOfClickedRow = [&](POINT at) {
        recorder->events.clear();
        platform::headless::Clock().advance(1000);
        platform::headless::Click(at);
        platform::headless::Pump();
        return recorder->events.empty() ? uint32_t(0)
                                        : static_cast<const PersonListRecord*>(recorder->events[0].args.at(0).byref)->id;
    };
    // Towards the user: three rows a notch on.
    platform::headless::Wheel(RowPoint(2), -WHEEL_DELTA);
    platform::headless::Pump();
    EXPECT_EQ(Wnd().TopRow(), 3);
    EXPECT_EQ(idOfClickedRow(RowPoint(0)), 100u);
    // The track below the thumb: a page on, as far as the last row allows.
    RECT bar;
    Wnd().ScrollBar().GetWindowRect(&bar);
    // 20 pixels above the end is past the arrow but still below the thumb. With 20 persons and 11
    // rows the top can be at most 9, so a page on from 3 stops there; row 10 then shows index 19,
    // id 100 + 16.
    platform::headless::Click({(bar.left + bar.right) / 2, bar.bottom - 20});
    platform::headless::Pump();
    EXPECT_EQ(Wnd().TopRow(), 9);
    EXPECT_EQ(idOfClickedRow(RowPoint(10)), 116u);
    // The arrow keys bring the chosen row into sight.
    for (int i = 0; i < 19; ++i)
        platform::headless::KeyDown(VK_UP);
    // The last click chose index 19, so 19 presses of Up end at index 0 and pull the top row back
    // with them.
    platform::headless::Pump();
    EXPECT_EQ(Wnd().TopRow(), 0);
    EXPECT_EQ(Wnd().Selected(), &persons[0]);
    WritePicture("person-list-scrolled.png");
}
