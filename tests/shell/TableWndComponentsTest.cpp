// The table window with its real components in the game window: the chat's and the person
// list's events through the window's routing, the persons in the list, the board dialog and
// the magic-action picker opened from the card table's strip, the connection's result, and
// components that cannot be created.

#include "tests/shell/WholeWindowFixture.h"

#include "common/_ITableEvents.h"
#include "core/CArchive.h"
#include "core/ControlIds.h"
#include "platform/com/GUID.h"
#include "platform/com/VARIANT.h"
#include "platform/controls/CChatWnd.h"
#include "platform/controls/CPersonListWnd.h"
#include "platform/controls/IBoard.h"
#include "platform/controls/IGChat.h"
#include "platform/controls/IGameSocket.h"
#include "platform/controls/IPersonList.h"
#include "platform/sys/Diagnostics.h"
#include "platform/sys/Path.h"
#include "platform/sys/Registry.h"
#include "platform/sys/Sound.h"
#include "protocol/CQorbChatMessage_InDesk.h"
#include "shell/dialogs/CSkinPlayTableDialogs.h"
#include "shell/widgets/WidgetMessages.h"
#include "tablectl/CControl_Buttons.h"
#include "tests/protocol/messages/BodyBuilder.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

using namespace shelltest;
using platform::gbk;
namespace headless = platform::headless;

namespace {

class TableWndComponents : public WholeWindow {
protected:
    CTableWnd& Wnd() { return shell.GetMainFrame()->GetTableWnd(); }
    CGameManager& Manager() { return Wnd().GetGameManager(); }
    // Open, connected and in the session, before the game starts; what the server does
    // next is added to its script after.
    void OpenInSession()
    {
        server.Expect(3001).SessionStart(0x5EED, 100, 50).Expect(3011);
        OpenAsTheLobbyDoes();
        ASSERT_TRUE(shell.HasMainWindow());
        ASSERT_TRUE(RunUntil([&] { return Count(3011) == 1; }));
        headless::Pump();
    }
    size_t Count(uint16_t type) const
    {
        const auto& received = server.Received();
        return size_t(std::count_if(received.begin(), received.end(), [&](const auto& p) { return p.type == type; }));
    }
    // The lines of the chat messages of a type as the server reads them.
    std::vector<std::string> ChatLines(uint16_t type) const
    {
        std::vector<std::string> lines;
        for (const auto& packet : server.Received()) {
            CQorbChatMessage_InDesk message;
            if (packet.type == type && message.Parse(packet.body))
                lines.push_back(message.GetText());
        }
        return lines;
    }
    static POINT Centre(const CWnd& wnd, RECT rect)
    {
        POINT p{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        wnd.ClientToScreen(&p);
        return p;
    }
    // A click in the middle of a child window of a control.
    static void ClickChild(CWnd& parent, UINT nId)
    {
        CWnd* child = parent.GetDlgItem(int(nId));
        ASSERT_NE(child, nullptr);
        RECT client;
        child->GetClientRect(&client);
        headless::Click(Centre(*child, client));
        headless::Pump();
    }
    CWnd& ChatWindow() { return *Manager().GetChat().GetChatWindow(); }
    // Clicked into the chat's input line, typed and sent with Enter.
    void TypeChat(std::string_view text)
    {
        ClickChild(ChatWindow(), platform::CChatWnd::kIdInput);
        headless::TypeText(text);
        headless::KeyDown(VK_RETURN);
        headless::Pump();
    }
    platform::CPersonListWnd& PersonList()
    {
        return dynamic_cast<platform::CPersonListWnd&>(*Manager().GetPersonList().GetPersonListWindow());
    }
    POINT Row(size_t row) { return Centre(PersonList(), PersonList().RowRect(row)); }
    std::string Selected()
    {
        const TablePerson* pPerson = Table().GetActionManager().GetSelectedPerson();
        return pPerson ? platform::ReadTextField(pPerson->username) : "none";
    }
    // One of the card table's control-strip buttons, as the strip sends it to the control.
    void PressStripButton(UINT nIndex)
    {
        CWnd* control = Wnd().GetDlgItem(int(IDC_TABLE));
        ASSERT_NE(control, nullptr);
        control->SendMessage(WM_TABLE_CTRLBUTTON0 + nIndex);
        headless::Pump();
    }
    CSkinPlayTableDialogs& Dialogs() { return dynamic_cast<CSkinPlayTableDialogs&>(Table().Dialogs()); }
    static RECT ScreenRect(const CWnd& wnd)
    {
        RECT r;
        wnd.GetWindowRect(&r);
        return r;
    }
    // A point of the table window's client area on the screen.
    POINT OnTable(int x, int y)
    {
        POINT p{x, y};
        Wnd().ClientToScreen(&p);
        return p;
    }
    RECT TableClient()
    {
        RECT r;
        Wnd().GetClientRect(&r);
        return r;
    }
};

} // namespace

TEST_F(TableWndComponents, TypedChatGoesOutAs3009BeforeTheStartAnd3021AfterIt)
{
    OpenInSession();
    server.Expect(3009).Send(601, game::GameStart(1));
    TypeChat("hello");
    ASSERT_TRUE(RunUntil([&] { return Table().IsGameStarted(); }));
    EXPECT_EQ(Count(3021), 0u);
    TypeChat(gbk(u8"你好"));
    ASSERT_TRUE(RunUntil([&] { return Count(3021) == 1; }));
    EXPECT_EQ(ChatLines(3009), std::vector<std::string>{gbk(u8"me(me)说：hello")});
    EXPECT_EQ(ChatLines(3021), std::vector<std::string>{gbk(u8"me(me)说：你好")});
    EXPECT_TRUE(server.Failures().empty());
}

TEST_F(TableWndComponents, ABarredPersonsLineIsRefusedWithTheFailSoundAndANotice)
{
    OpenInSession();
    theApp.m_pMe->forbidtype = int16_t(theApp.m_pMe->forbidtype | 0x8000);
    platform::ClearSoundsPlayed();
    const int64_t before = headless::Clock().Now();
    TypeChat("hello");
    // The notice's own loop ran its four seconds.
    EXPECT_GE(headless::Clock().Now() - before, 4000);
    const auto sounds = platform::SoundsPlayed();
    EXPECT_TRUE(std::any_of(sounds.begin(), sounds.end(), [](const auto& s) { return s.name == "IDW_FAIL"; }));
    headless::Pump();
    EXPECT_EQ(Count(3009), 0u);
    EXPECT_EQ(Count(3021), 0u);
}

TEST_F(TableWndComponents, ThePersonListShowsTheTablesPersonsUnderItsEightColumns)
{
    OpenInSession();
    platform::CPersonListWnd& list = PersonList();
    ASSERT_EQ(list.Columns().size(), 8u);
    EXPECT_EQ(list.Columns()[0].m_strTitle, gbk(u8"用户名"));
    EXPECT_EQ(list.Columns()[7].m_strTitle, gbk(u8"平局数"));
    std::vector<std::string> names;
    for (const void* pPerson : list.Persons())
        names.push_back(platform::ReadTextField(static_cast<const TablePerson*>(pPerson)->username));
    EXPECT_EQ(names, (std::vector<std::string>{"me", "west", "north", "east", "fan"}));
    EXPECT_EQ(Manager().GetPersonList().GetMeInList(), theApp.m_pMe);

    CMainFrame& frame = *shell.GetMainFrame();
    frame.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE | RDW_ALLCHILDREN);
    const std::string folder = testing::TempDir() + "qorb-shell-pictures";
    platform::MakeFolders(folder);
    ASSERT_TRUE(headless::DumpPng(frame, folder + "/person-list-pane.png"));
    std::printf("picture: %s/person-list-pane.png\n", folder.c_str());
    // A row of a person is drawn over the list's background, not left blank.
    const RECT row = list.RowRect(1);
    POINT inRow{row.left + 1, (row.top + row.bottom) / 2};
    list.ClientToScreen(&inRow);
    const RECT below = list.RowRect(6);
    POINT pastRows{below.left + 1, (below.top + below.bottom) / 2};
    list.ClientToScreen(&pastRows);
    POINT frameOrigin{0, 0};
    frame.ClientToScreen(&frameOrigin);
    bool drawn = false;
    for (int x = 0; x < row.right - row.left && !drawn; ++x)
        drawn = frame.GetSurface()->Pixel(inRow.x - frameOrigin.x + x, inRow.y - frameOrigin.y) !=
                frame.GetSurface()->Pixel(pastRows.x - frameOrigin.x + x, pastRows.y - frameOrigin.y);
    EXPECT_TRUE(drawn);
}

TEST_F(TableWndComponents, PersonsComeIntoTheListAndGoAsTheServerTellsThePlayTable)
{
    // A watcher of seat 1 comes, then leaves.
    PERSON guest = game::whole::LobbyPerson(30, "guest", 1, 5);
    OpenInSession();
    server.Send(3107, game::PersonEntry256(guest));
    const auto names = [&] {
        std::vector<std::string> listed;
        for (const void* pPerson : PersonList().Persons())
            listed.push_back(platform::ReadTextField(static_cast<const TablePerson*>(pPerson)->username));
        return listed;
    };
    ASSERT_TRUE(RunUntil([&] { return names().size() == 6; }));
    EXPECT_EQ(names().back(), "guest");
    server.Send(3027, BodyBuilder().S32(30).S16(1).S16(1).Zeros(4));
    ASSERT_TRUE(RunUntil([&] { return names().size() == 5; }));
    EXPECT_EQ(names(), (std::vector<std::string>{"me", "west", "north", "east", "fan"}));
}

TEST_F(TableWndComponents, TheChatsSaveButtonExportsTheLogThroughTheWindow)
{
    OpenInSession();
    Manager().GetChat().ShowChatLine(ChatLineFormat(), "a line");
    const std::string path = testing::TempDir() + "qorb-table-chat-log.txt";
    platform::headless::AnswerFileDialog(path);
    platform::headless::AnswerDialog(gbk(u8"已存在"), IDYES);
    ClickChild(ChatWindow(), platform::CChatWnd::kIdSave);
    headless::ClearDialogAnswers();
    const std::optional<std::string> written = platform::ReadWholeFile(path);
    ASSERT_TRUE(written);
    EXPECT_NE(written->find("a line\n"), std::string::npos);
    std::remove(path.c_str());
}

TEST_F(TableWndComponents, APhraseEventSendsThePhraseOfItsKeyAs3021)
{
    OpenInSession();
    // One phrase, "bye" for "see you", in the phrase list's archive form.
    const std::string phrases = std::string("\x01\0\0\0\x03" "bye", 8) + std::string("\0", 1) + "\x07see you";
    CArchive ar(std::span<const char>(phrases.data(), phrases.size()));
    Manager().GetChat().SerializePhrases(ar);
    ChatLineFormat format;
    for (const char* key : {"hello", "bye"}) {
        VARIANT args[3] = {VariantOf(static_cast<const void*>(key)), VariantOf(int32_t(0)),
                           VariantOf(static_cast<const void*>(&format))};
        DISPPARAMS params{args, nullptr, 3, 0};
        Wnd().RouteEvent(IDC_CHAT, DISPID_GChat_SendPhrase, params);
    }
    ASSERT_TRUE(RunUntil([&] { return Count(3021) == 1; }));
    headless::Pump();
    EXPECT_EQ(ChatLines(3021), std::vector<std::string>{gbk(u8"me(me)说：see you")});
}

TEST_F(TableWndComponents, PersonListClicksChooseTheReceiverAndTheChatTarget)
{
    OpenInSession();
    // A click: PersonSelect.
    headless::Click(Row(1));
    headless::Pump();
    EXPECT_EQ(Selected(), "west");
    // The arrow key: PersonSelect2.
    headless::KeyDown(VK_DOWN);
    headless::Pump();
    EXPECT_EQ(Selected(), "north");
    // A double click: PersonChat, the chat talks to the person's nickname.
    headless::Click(Row(3));
    headless::Click(Row(3));
    headless::Pump();
    EXPECT_EQ(Selected(), "east");
    auto& chat = dynamic_cast<platform::CChatWnd&>(ChatWindow());
    EXPECT_EQ(chat.ChatTarget(), "east");
    // A right click: PersonMenu, the details popup of the person, closed by the Escape
    // queued behind the click.
    headless::Clock().advance(1000);
    headless::Click(Row(4), headless::Button::Right);
    headless::KeyDown(VK_ESCAPE);
    headless::Pump();
    EXPECT_EQ(Selected(), "fan");
    EXPECT_EQ(Manager().GetPersonList().GetPopupMenu().GetMenuItemCount(), 6);
}

TEST_F(TableWndComponents, TheFriendCommandOpensTheMagicActionPicker)
{
    OpenInSession();
    headless::Click(Row(1));
    headless::Pump();
    // The list's command buttons sit below its rows, the friend command first.
    ClickChild(PersonList(), platform::CPersonListWnd::kFirstCommandId);
    EXPECT_TRUE(Dialogs().GetActionSelectDlg().IsWindowVisible());
    // The receiver chosen in the list stays.
    EXPECT_EQ(Selected(), "west");
}

TEST_F(TableWndComponents, TheStripsBoardButtonTogglesTheBoardBesideTheTable)
{
    OpenInSession();
    CShowBoardDialog* pBoard = Wnd().GetShowBoardDialog();
    ASSERT_NE(pBoard, nullptr);
    EXPECT_FALSE(pBoard->IsWindowVisible());
    PressStripButton(0);
    ASSERT_TRUE(pBoard->IsWindowVisible());
    EXPECT_EQ(g_bBoardDialogShown, 1);
    const RECT board = ScreenRect(*pBoard);
    // At the table window's right edge, 27 pixels down, wherever the window is.
    EXPECT_EQ(board.right, OnTable(TableClient().Width() - 4, 0).x);
    EXPECT_EQ(board.top, OnTable(0, 27).y);
    // The board control was created inside it.
    EXPECT_EQ(Manager().GetShowBoard().GetSiteWindow()->GetParent(), pBoard);

    PressStripButton(0);
    EXPECT_FALSE(pBoard->IsWindowVisible());
    EXPECT_EQ(g_bBoardDialogShown, 0);

    // Closed by its own button, the board shows again at the next press.
    PressStripButton(0);
    pBoard->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    headless::Pump();
    ASSERT_FALSE(pBoard->IsWindowVisible());
    PressStripButton(0);
    EXPECT_TRUE(pBoard->IsWindowVisible());
    EXPECT_EQ(g_bBoardDialogShown, 1);
}

TEST_F(TableWndComponents, TheStripsActionButtonOpensThePickerForEverybody)
{
    OpenInSession();
    headless::Click(Row(1));
    headless::Pump();
    ASSERT_EQ(Selected(), "west");
    PressStripButton(1);
    CActionSelectDlg& picker = Dialogs().GetActionSelectDlg();
    ASSERT_TRUE(picker.IsWindowVisible());
    EXPECT_EQ(Selected(), "none");
    // At the table window's bottom-right corner, from its client point on the screen.
    const RECT at = ScreenRect(picker);
    EXPECT_EQ(at.left, OnTable(TableClient().Width() - 275, 0).x);
    EXPECT_EQ(at.top, OnTable(0, TableClient().Height() - CActionSelectDlg::kSize.cy).y);
    // A picture of the grid opens the send box on top of the picker, for everybody.
    ASSERT_FALSE(Table().GetActionManager().GetItems().empty());
    picker.SendMessage(WM_PREVIEW_SELECT, 0);
    headless::Pump();
    CActionWordDlg& sendBox = Dialogs().GetActionWordDlg();
    ASSERT_TRUE(sendBox.IsWindowVisible());
    EXPECT_EQ(ScreenRect(sendBox).bottom, at.top);
    auto* receiver = static_cast<CComboBox*>(sendBox.GetDlgItem(CActionWordDlg::IDC_ACTION_RECEIVER));
    ASSERT_NE(receiver, nullptr);
    std::string chosen;
    receiver->GetLBText(receiver->GetCurSel(), chosen);
    EXPECT_EQ(chosen, gbk(u8"全部"));
    PressStripButton(0);
    const std::string folder = testing::TempDir() + "qorb-shell-pictures";
    platform::MakeFolders(folder);
    ASSERT_TRUE(headless::DumpScreenPng(folder + "/table-board-and-picker.png"));
    std::printf("picture: %s/table-board-and-picker.png\n", folder.c_str());

    // Closing the board closes the send box with it.
    Wnd().GetShowBoardDialog()->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    headless::Pump();
    EXPECT_FALSE(sendBox.IsWindowVisible());
}

TEST_F(TableWndComponents, TheSettingsCellOpensOneSettingsDialogCentredOverTheWindow)
{
    OpenInSession();
    EXPECT_EQ(Wnd().GetSetDialog(), nullptr);
    Wnd().SendMessage(WM_SETUP_SETTINGS);
    headless::Pump();
    CSetDialog* pSettings = Wnd().GetSetDialog();
    ASSERT_NE(pSettings, nullptr);
    ASSERT_TRUE(pSettings->IsWindowVisible());
    const RECT at = ScreenRect(*pSettings);
    const POINT centre = OnTable(TableClient().Width() / 2, TableClient().Height() / 2);
    EXPECT_LE(std::abs((at.left + at.right) / 2 - centre.x), 1);
    EXPECT_LE(std::abs((at.top + at.bottom) / 2 - centre.y), 1);
    // The sound switch starts from the play table's.
    EXPECT_EQ(pSettings->GetSound(), 1);
    pSettings->ShowWindow(SW_HIDE);
    Wnd().SendMessage(WM_SETUP_SETTINGS);
    EXPECT_EQ(Wnd().GetSetDialog(), pSettings);
    EXPECT_TRUE(pSettings->IsWindowVisible());
}

TEST_F(TableWndComponents, ANewSkinColoursTheChatAndThePersonList)
{
    OpenInSession();
    ComCall(Manager().GetChat().GetChat(), &IGChat::SetBkColor, RGB(1, 2, 3));
    ComCall(Manager().GetPersonList().GetPersonList(), &IPersonList::SetBkColor, RGB(4, 5, 6));
    Wnd().ApplySkin(theApp.GetResDll());
    CMainFrame& frame = *shell.GetMainFrame();
    frame.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE | RDW_ALLCHILDREN);
    const auto colourAt = [&](CWnd& wnd, POINT p) {
        wnd.ClientToScreen(&p);
        POINT origin{0, 0};
        frame.ClientToScreen(&origin);
        return platform::ColorrefFromArgb(frame.GetSurface()->Pixel(p.x - origin.x, p.y - origin.y)) & 0xFFFFFF;
    };
    const SkinValues& skin = Wnd().Skin();
    EXPECT_EQ(colourAt(ChatWindow(), {100, 5}), skin.m_nChatColor & 0xFFFFFF);
    const RECT empty = PersonList().RowRect(6);
    EXPECT_EQ(colourAt(PersonList(), {100, (empty.top + empty.bottom) / 2}), skin.m_nPersonListColor & 0xFFFFFF);
}

TEST_F(TableWndComponents, AConnectResultOfOneEntersTheDeskZeroWarnsAndOthersDoNothing)
{
    OpenInSession();
    // Result 1 came from the real connection: the desk entered as person 7 at desk 3, seat
    // 0, watching nobody (-1), service 1, game 2 and sub-type 3.
    ASSERT_GE(server.Received().size(), 1u);
    EXPECT_EQ(server.Received()[0].type, 3001);
    EXPECT_EQ(server.Received()[0].body,
              (std::vector<uint8_t>{0, 0, 0, 7, 0, 3, 0, 0, 0xFF, 0xFF, 0, 1, 0, 2, 0, 3}));

    struct Case {
        int16_t nResult;
        bool bNotice;
    };
    for (const Case& c : {Case{0, true}, Case{2, false}, Case{-1, false}}) {
        SCOPED_TRACE(c.nResult);
        const size_t nSent = server.Received().size();
        const int64_t before = headless::Clock().Now();
        VARIANT result = VariantOf(c.nResult);
        DISPPARAMS params{&result, nullptr, 1, 0};
        Wnd().RouteEvent(IDC_SOCKET, DISPID_ConnectResult, params);
        // "游戏服务器连接失败" for two seconds, in a loop of its own.
        EXPECT_EQ(headless::Clock().Now() - before >= 2000, c.bNotice);
        headless::Pump();
        EXPECT_EQ(server.Received().size(), nSent);
    }
}

namespace {

// The game window with one class of the platform's controls unregistered.
struct Missing {
    const char* name;
    CLSID clsid;
    // What the components' calls to it say instead of raising.
    const char* diagnostic;
};

class TableWndWithoutAControl : public TableWndComponents, public ::testing::WithParamInterface<Missing> {};

} // namespace

TEST_P(TableWndWithoutAControl, TheWindowClosesAtOnceAndTheOthersStillWork)
{
    server.Expect(3001).SessionStart(0x5EED, 100, 50).Expect(3011);
    ASSERT_EQ(RegDeleteTree(HKEY_CLASSES_ROOT, "CLSID\\" + platform::FormatGuid(GetParam().clsid)), ERROR_SUCCESS);
    platform::ClearDiagnostics();
    CComPtr<IStartGame> startGame = CComObject<CStartGame>::Create<IStartGame>(nullptr, theApp);
    game::whole::PushLobbySetup(*startGame, server.Port(), false);
    const GAMESTR dll = game::whole::Text((GameProgramFolder() + "/ZarnelGame1").c_str());
    startGame->SetDllFileName(&dll);
    startGame->ShowWindow();
    EXPECT_EQ(theApp.m_bCloseAtOnce, 1);
    // Every other component was made and set up before the window closes.
    ASSERT_TRUE(shell.HasMainWindow());
    const Missing& missing = GetParam();
    const auto made = [&](const CLSID& clsid) { return std::memcmp(&clsid, &missing.clsid, sizeof clsid) != 0; };
    EXPECT_EQ(Manager().GetChat().GetChat() != nullptr, made(CLSID_GChat));
    EXPECT_EQ(Manager().GetPersonList().GetPersonList() != nullptr, made(CLSID_PersonList));
    EXPECT_EQ(Manager().GetShowBoard().GetBoard() != nullptr, made(CLSID_Board));
    EXPECT_EQ(Table().GetTable() != nullptr, made(CLSID_Table));
    if (made(CLSID_PersonList)) {
        EXPECT_EQ(PersonList().Columns().size(), 8u);
        EXPECT_EQ(PersonList().Persons().size(), 5u);
    }
    EXPECT_TRUE(platform::DiagnosticsContain(missing.diagnostic)) << missing.diagnostic;
    headless::Pump();
    EXPECT_FALSE(shell.HasMainWindow());
}

INSTANTIATE_TEST_SUITE_P(EachComponent, TableWndWithoutAControl,
                         ::testing::Values(Missing{"Chat", CLSID_GChat, "chat: no control, call skipped"},
                                           Missing{"PersonList", CLSID_PersonList,
                                                   "person list: no control, call skipped"},
                                           Missing{"Board", CLSID_Board, "CreateControl"},
                                           Missing{"Table", CLSID_Table, "no card-table control"}),
                         [](const auto& info) { return std::string(info.param.name); });
