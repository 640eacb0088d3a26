// The magic-action picker and send box over the play table and its catalogue.
#include "shell/dialogs/CActionSelectDlg.h"
#include "shell/dialogs/CActionWordDlg.h"

#include "core/CQorbPokeGameManager.h"
#include "core/CTaveloApp.h"
#include "core/CZarnelPlayTableImp.h"
#include "platform/com/ComActivation.h"
#include "platform/sys/Diagnostics.h"
#include "platform/sys/Path.h"
#include "platform/sys/Text.h"
#include "protocol/ByteOrder.h"
#include "protocol/MessageTypes.h"
#include "shell/widgets/WidgetMessages.h"
#include "tests/core/FakeGameSocket.h"
#include "tests/fixtures/ListedPerson.h"
#include "tests/shell/ShellUiFixture.h"

#include <string>
#include <vector>

using namespace shelltest;
using platform::gbk;

namespace {

// Opens up the started flag of the table, so that a test can switch it without playing a game up
// to that point.
class StartedTable : public CZarnelPlayTableImp {
public:
    void SetStarted(bool bStarted) { m_bGameStarted = bStarted; }
};

// A sent 3040 as the server reads it.
struct SentAction {
    int32_t type = 0, id = 0, sender = 0, receiver = 0;
    // Goes together with receiver: 1 comes with receiver -1 for everybody, and 0 with the id of
    // one person.
    int16_t toAll = 0;
    std::string note;
    friend bool operator==(const SentAction&, const SentAction&) = default;
};

// Gives each test a catalogue of thirty actions, four listed persons and both dialogs, created but
// not yet shown. The socket is a fake that keeps its packets, which SentActions reads back.
class ActionDialogsTest : public ShellUiTest {
protected:
    void SetUp() override
    {
        ShellUiTest::SetUp();
        ASSERT_TRUE(platform::MakeFolders(game.Path() + "/config"));
        ASSERT_TRUE(platform::MakeFolders(game.Path() + "/KVMagicAction"));
        std::string ini = "[PUBLIC]\r\ntypecount=1\r\n[TYPE0]\r\nitemcount=30\r\n";
        // Item n gets the id 100 + n, so item 5 is sent as 105. Its preview is one plain colour
        // with red growing by the index, which lets a drawn cell be told from its neighbours.
        for (int i = 0; i < 30; ++i) {
            const std::string n = std::to_string(i);
            ini += "item" + n + "ID=" + std::to_string(100 + i) + "\r\nitem" + n + "name=" + gbk(u8"鲜花") + n +
                   "\r\nitem" + n + "price=" + n + gbk(u8"金币") + "\r\nitem" + n + "preview=p" + n + ".png\r\n";
            ASSERT_TRUE(platform::WritePng(game.Path() + "/KVMagicAction/p" + n + ".png",
                                           platform::Surface(40, 40, platform::ArgbFromColorref(RGB(10 * i, 100, 200)))));
        }
        ASSERT_TRUE(platform::WriteFileAtomically(game.Path() + "/config/actionconfig.ini", ini));
        // The folder comes first, as LoadConfig reads the catalogue written above from it.
        table.GetActionManager().SetFolder(game.Path());
        table.GetActionManager().LoadConfig();
        // The tests index items up to 29 without a check, so a short catalogue has to stop the
        // test here.
        ASSERT_EQ(table.GetActionManager().GetItems().size(), 30u);
        table.SetImageFolder(ImageDir());
        table.SetSocket(&socket);

        g_nSeatNum = 4;
        g_bIsPlayer = 1;
        theApp.m_persons.push_back(std::make_unique<TablePerson>(ListedPerson(7, "me", "Me", 4, 1, 0)));
        // A plain pointer to a person owned by the list. It stays good while the list grows,
        // because the list moves its owning pointers and not the persons.
        theApp.m_pMe = theApp.m_persons.back().get();
        theApp.m_persons.push_back(std::make_unique<TablePerson>(ListedPerson(11, "ann", "Ann", 4, 1, 1)));
        // Same nickname and a user name that begins like the first one's.
        theApp.m_persons.push_back(std::make_unique<TablePerson>(ListedPerson(12, "annie", "Ann", 4, 1, 2)));
        theApp.m_persons.push_back(std::make_unique<TablePerson>(ListedPerson(20, "fan", "Fan", 5, 1, 0)));

        ASSERT_TRUE(wordDlg.Create(nullptr));
        ASSERT_TRUE(picker.Create(nullptr));
    }
    void TearDown() override
    {
        picker.DestroyWindow();
        wordDlg.DestroyWindow();
        // Cleared before the persons are deleted, so that it never points at a freed one.
        theApp.m_pMe = nullptr;
        theApp.DeletePersons();
        g_nSeatNum = 0;
        ShellUiTest::TearDown();
    }
    // The cast is to a reference, so a control of another class throws instead of giving null.
    CComboBox& Receivers() { return dynamic_cast<CComboBox&>(*wordDlg.GetDlgItem(CActionWordDlg::IDC_ACTION_RECEIVER)); }
    CWnd& Words() { return *wordDlg.GetDlgItem(CActionWordDlg::IDC_ACTION_WORDS); }
    const CActionItem* Item(size_t i) { return table.GetActionManager().GetItems()[i].get(); }
    // Reads the body behind a 32-byte header, with its numbers in network byte order. Packets of
    // other types or with a body under 228 bytes are left out, so a message cut short shows up as
    // one that was not sent.
    std::vector<SentAction> SentActions() const
    {
        std::vector<SentAction> out;
        for (const auto& p : socket.packets) {
            if (p.type != MSG_MAGIC_ACTION || p.bytes.size() < 32 + 228)
                continue;
            const uint8_t* body = p.bytes.data() + 32;
            SentAction a;
            a.type = int32_t(LoadNet32(body + 4));
            a.id = int32_t(LoadNet32(body + 8));
            a.toAll = int16_t(LoadNet16(body + 12));
            a.sender = int32_t(LoadNet32(body + 16));
            a.receiver = int32_t(LoadNet32(body + 20));
            const int16_t length = int16_t(LoadNet16(body + 26));
            // The note starts at byte 28 of 228. Holding the length to 0 to 199 keeps the read
            // inside the body whatever the length field says.
            a.note.assign(reinterpret_cast<const char*>(body + 28), size_t(std::clamp<int16_t>(length, 0, 199)));
            out.push_back(a);
        }
        return out;
    }
    // SendMessage returns after the handler has run, so the results can be checked on the next
    // line.
    void Press(int id) { wordDlg.SendMessage(WM_COMMAND, WPARAM(id), 0); }

    TempFolder game{"game"};
    FakeGameSocket socket;
    // Members are built in the order they are declared. The table must come before the send box,
    // and both before the picker, which takes references to them.
    StartedTable table;
    CActionWordDlg wordDlg{table};
    CActionSelectDlg picker{table, wordDlg};
};

} // namespace

TEST_F(ActionDialogsTest, ThirtyActionsMakeTwoPagesAndPagingStopsAtTheLast)
{
    picker.ShowAt(&main);
    const CImage_Preview& grid = picker.GetPreview();
    EXPECT_EQ(grid.GetPageCount(), 2);
    EXPECT_EQ(grid.GetCurrentPage(), 0);
    // Paging back from the first page stays there, just as paging on from the last one does below.
    picker.SendMessage(WM_PAGE_PREV);
    EXPECT_EQ(grid.GetCurrentPage(), 0);
    picker.SendMessage(WM_PAGE_NEXT);
    EXPECT_EQ(grid.GetCurrentPage(), 1);
    picker.SendMessage(WM_PAGE_NEXT);
    EXPECT_EQ(grid.GetCurrentPage(), 1);
}

TEST_F(ActionDialogsTest, ThePickerSitsAtTheOwnersBottomRightAndTheSendBoxOnIt)
{
    // The picker opens the send box over the card-table control's window.
    ASSERT_EQ(RegisterServerLibrary(VESKTABLE_LIBRARY), S_OK);
    // Needs the control library registered above, as the control is created from it.
    ASSERT_TRUE(table.CreateTableControl(&main));
    picker.ShowAt(&main);
    const RECT client = ClientOnScreen(main);
    const RECT at = ScreenRect(picker);
    // The picker is 270 wide and 234 high, 5 pixels in from the owner's right edge and level with
    // its bottom.
    EXPECT_EQ(at, (RECT{client.right - 275, client.bottom - 234, client.right - 5, client.bottom}));
    picker.SendMessage(WM_PREVIEW_SELECT, 3);
    ASSERT_TRUE(wordDlg.IsWindowVisible());
    const RECT box = ScreenRect(wordDlg);
    // The box stands directly on the picker, its right edge another 5 pixels further in.
    EXPECT_EQ(box.bottom, at.top);
    EXPECT_EQ(box.right, at.right - 5);
    EXPECT_EQ(wordDlg.GetAction(), Item(3));
}

TEST_F(ActionDialogsTest, AClickWithTheSendBoxOpenOnlyChangesItsAction)
{
    picker.ShowAt(&main);
    table.GetActionManager().SetSelectedPerson(theApp.m_persons[2].get());
    picker.SendMessage(WM_PREVIEW_SELECT, 1);
    Words().SetWindowText("hello");
    // The box opened with entry 3 chosen, for the selected person. Moving to entry 1 makes a
    // refill visible, since that would choose entry 3 again.
    Receivers().SetCurSel(1);
    picker.SendMessage(WM_PREVIEW_SELECT, 29);
    EXPECT_EQ(wordDlg.GetAction(), Item(29));
    EXPECT_EQ(Words().GetWindowText(), "hello");
    EXPECT_EQ(Receivers().GetCurSel(), 1);
    // An index past the catalogue is ignored.
    picker.SendMessage(WM_PREVIEW_SELECT, 30);
    EXPECT_EQ(wordDlg.GetAction(), Item(29));
}

TEST_F(ActionDialogsTest, TheReceiversListEverybodyThenThePersonsAndChooseTheSelectedPerson)
{
    struct Case {
        const char* what;
        int selected; // index into the persons, -1 none
        int chosen;
    };
    // Everybody takes entry 0, so person n stands at entry n + 1. Two persons share the nickname
    // Ann and one user name begins with the other, so matching by nickname or by the start of a
    // name could choose the wrong entry.
    const Case cases[] = {{"nobody selected", -1, 0},
                          {"a player", 1, 2},
                          {"the person whose names another's begin with", 2, 3},
                          {"a watcher", 3, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        table.GetActionManager().SetSelectedPerson(c.selected < 0 ? nullptr : theApp.m_persons[size_t(c.selected)].get());
        wordDlg.ShowFor(nullptr, Item(0));
        CComboBox& receivers = Receivers();
        // Five on each round: the list is emptied before it is filled again, or the second case
        // would find ten.
        ASSERT_EQ(receivers.GetCount(), 5);
        EXPECT_EQ(receivers.GetLBText(0), gbk(u8"全部"));
        EXPECT_EQ(receivers.GetItemData(0), CActionWordDlg::kEverybody);
        EXPECT_EQ(receivers.GetLBText(1), "Me(me)");
        EXPECT_EQ(receivers.GetLBText(2), "Ann(ann)");
        EXPECT_EQ(receivers.GetLBText(3), "Ann(annie)");
        EXPECT_EQ(receivers.GetLBText(4), gbk(u8"Fan(fan)(旁观)"));
        // The entry carries the person's id, which is what goes out as the receiver.
        EXPECT_EQ(receivers.GetItemData(3), 12u);
        EXPECT_EQ(receivers.GetCurSel(), c.chosen);
    }
}

TEST_F(ActionDialogsTest, SendTrimsTheMessageSendsNoneForBlanksAndNothingBeforeTheStart)
{
    struct Case {
        const char* what;
        bool started;
        int receiver;
        std::string typed;
        std::vector<SentAction> sent;
    };
    // Blanks alone become an empty note, but the action itself is still sent. Before the start
    // nothing goes out, whatever was typed.
    const Case cases[] = {
        {"to everybody, trimmed", true, 0, "  hi there  ", {{0, 105, 7, -1, 1, "hi there"}}},
        {"to a person, blank", true, 3, "   ", {{0, 105, 7, 12, 0, ""}}},
        {"to a person, empty", true, 2, "", {{0, 105, 7, 11, 0, ""}}},
        {"before the start", false, 2, "x", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        socket.packets.clear();
        table.SetStarted(c.started);
        // Shown again for each case, because a successful send hides the picker along with the
        // box.
        picker.ShowAt(&main);
        wordDlg.ShowFor(&main, Item(5));
        Receivers().SetCurSel(c.receiver);
        Words().SetWindowText(c.typed);
        Press(CActionWordDlg::IDC_ACTION_SEND);
        EXPECT_EQ(SentActions(), c.sent);
        EXPECT_FALSE(wordDlg.IsWindowVisible());
        // The box closes either way, while the picker stays open when nothing could be sent.
        EXPECT_EQ(picker.IsWindowVisible(), !c.started);
    }
}

TEST_F(ActionDialogsTest, ATypedNoteStopsAtTheSentLengthOnAWholeCharacter)
{
    table.SetStarted(true);
    picker.ShowAt(&main);
    wordDlg.ShowFor(&main, Item(5));
    // Typed text goes to the window with the focus.
    Words().SetFocus();
    // 120 Chinese characters, 240 bytes: the edit keeps 99 of them, 198 bytes, as the second
    // byte of the hundredth would pass 199.
    std::string typed;
    for (int i = 0; i < 120; ++i)
        typed += gbk(u8"花");
    platform::headless::TypeText(typed);
    Pump();
    const std::string kept = Words().GetWindowText();
    EXPECT_EQ(kept, typed.substr(0, 198));
    Press(CActionWordDlg::IDC_ACTION_SEND);
    ASSERT_EQ(SentActions().size(), 1u);
    // The 198 bytes fit the note field, so what the player saw in the box is exactly what is sent.
    EXPECT_EQ(SentActions()[0].note, kept);
}

TEST_F(ActionDialogsTest, PreviewPlaysHereOnlyKeepsTheBoxOpenAndAnnouncesTheActionInTheChat)
{
    ASSERT_EQ(RegisterServerLibrary(VESKTABLE_LIBRARY), S_OK);
    ASSERT_TRUE(table.CreateTableControl(&main));
    // The preview plays in the table control, so that has to be created and set up first.
    table.SetupTableControl();
    table.SetStarted(true);
    wordDlg.ShowFor(nullptr, Item(2));
    Receivers().SetCurSel(2);
    Words().SetWindowText("  hi  ");
    // Emptied just before the click, so that the text found below can only come from the preview.
    platform::ClearDiagnostics();
    Press(CActionWordDlg::IDC_ACTION_PREVIEW_BTN);
    // The started table and the chosen receiver would be enough for a send, so an empty list shows
    // that the preview stays local.
    EXPECT_TRUE(SentActions().empty());
    EXPECT_TRUE(wordDlg.IsWindowVisible());
    EXPECT_TRUE(platform::DiagnosticsContain(gbk(u8"预览了一个魔法动作 (鲜花2) ！")));
}

TEST_F(ActionDialogsTest, ClosingThePickerHidesTheSendBox)
{
    picker.ShowAt(&main);
    picker.SendMessage(WM_PREVIEW_SELECT, 0);
    ASSERT_TRUE(wordDlg.IsWindowVisible());
    picker.SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_FALSE(picker.IsWindowVisible());
    EXPECT_FALSE(wordDlg.IsWindowVisible());
    // The box is opened alone this time, to show that its own cancel closes it without the picker.
    wordDlg.ShowFor(nullptr, Item(0));
    Press(IDCANCEL);
    EXPECT_FALSE(wordDlg.IsWindowVisible());
}

TEST_F(ActionDialogsTest, DrawsThePickerAndTheSendBox)
{
    table.SetImageFolder(QORB_GAME_IMAGES);
    // A second pair of dialogs, created after the image folder is switched, because the fixture
    // created its own pair under the other folder.
    CActionWordDlg word(table);
    CActionSelectDlg select(table, word);
    ASSERT_TRUE(word.Create(nullptr));
    ASSERT_TRUE(select.Create(nullptr));
    platform::UseTestFont(false);
    select.ShowAt(&main);
    select.SendMessage(WM_PREVIEW_SELECT, 4);
    Pump();
    Keep(select, "action-picker");
    Keep(word, "action-send-box");
    // The first cell shows the first preview's colour.
    EXPECT_EQ(At(select, 12 + 20, 33 + 20), RGB(0, 100, 200));
    select.DestroyWindow();
    word.DestroyWindow();
}
