// The whole game window as the lobby opens it: the set-up through StartGame, ShowWindow on
// the shell of the program, the components of the table window connected to the scripted
// game server on loopback, a deal asked for through the table window's routing.

#include "tests/shell/WholeWindowFixture.h"

#include "common/_ITableEvents.h"
#include "core/ControlIds.h"
#include "platform/sys/Path.h"
#include "protocol/MessageTypes.h"
#include "tablectl/CPokeTable.h"

#include <algorithm>

using namespace shelltest;
using namespace game::whole;

namespace {

// The card-table control's library is not registered: the play table cannot be created.
class WindowWithoutTable : public WholeWindow {
protected:
    bool WithTableControl() const override { return false; }
};

} // namespace

TEST_F(WindowWithoutTable, AMissingComponentClosesTheWindowWithoutAQuestion)
{
    OpenAsTheLobbyDoes();
    EXPECT_EQ(theApp.m_bCloseAtOnce, 1);
    platform::headless::Pump();
    EXPECT_FALSE(shell.HasMainWindow());
}

// The lobby releases the program while its window is open: the shell goes with the frame
// still there, which destroys its window once.
TEST_F(WholeWindow, TheShellEndsWithItsMainWindowOpen)
{
    auto own = std::make_unique<CAppShell>(theApp);
    theApp.SetShell(own.get());
    OpenAsTheLobbyDoes();
    ASSERT_TRUE(own->HasMainWindow());
    own.reset();
    theApp.SetShell(&shell);
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
}

TEST_F(WholeWindow, TheAdvertIsLoadedOnceFiveSecondsAfterTheComponents)
{
    ScriptGame(server, true);
    theApp.m_strGameAdvUrl = "https://example.com/adv";
    OpenAsTheLobbyDoes();
    ASSERT_TRUE(shell.HasMainWindow());
    CTableWnd& wnd = shell.GetMainFrame()->GetTableWnd();
    ASSERT_NE(wnd.GetAdvBrowser(), nullptr);
    platform::headless::Clock().advance(4999);
    EXPECT_EQ(AdvertShown(wnd), "");
    platform::headless::Clock().advance(1);
    EXPECT_EQ(AdvertShown(wnd), "https://example.com/adv");
    theApp.m_strGameAdvUrl = "https://example.com/later";
    platform::headless::Clock().advance(10000);
    EXPECT_EQ(AdvertShown(wnd), "https://example.com/adv");
    theApp.m_strGameAdvUrl.clear();
}

TEST_F(WholeWindow, ShowWindowOpensTheSkinnedTableAndPlaysAfterTheDeal)
{
    ScriptGame(server, true);
    OpenAsTheLobbyDoes();
    ASSERT_TRUE(shell.HasMainWindow());
    CMainFrame& frame = *shell.GetMainFrame();
    EXPECT_TRUE(frame.IsZoomed());
    EXPECT_EQ(frame.GetWindowText(), "me");
    EXPECT_EQ(theApp.m_bCloseAtOnce, 0);
    ASSERT_TRUE(RunUntil([&] { return Table().IsGameStarted(); }));

    // The table control's deal button, through the window's routing.
    DISPPARAMS none;
    frame.GetTableWnd().RouteEvent(IDC_TABLE, DISPID_TABLE_REQUESTDEAL, none);
    ASSERT_TRUE(RunUntil([&] { return Table().IsInPlay(); }));
    platform::headless::Pump();

    frame.GetTableWnd().RecalcLayout(0, 0, 1024, 768);
    frame.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE | RDW_ALLCHILDREN);
    platform::headless::Pump();
    const std::string folder = testing::TempDir() + "qorb-shell-pictures";
    platform::MakeFolders(folder);
    ASSERT_TRUE(platform::headless::DumpPng(frame, folder + "/whole-window-dealt.png"));
    std::printf("picture: %s/whole-window-dealt.png\n", folder.c_str());

    CTableWnd& wnd = frame.GetTableWnd();
    const auto at = [&](int x, int y) { return platform::ColorrefFromArgb(frame.GetSurface()->Pixel(x, y)); };
    // The client frame's corner, the table's fill, the right pane's fill below its panes'
    // title bars, the caption text in its colour.
    HBITMAP corner = LoadBitmap(theApp.GetResDll(), "IDB_BORDER51");
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(at(1, 1) & 0xFFFFFF, platform::ColorrefFromArgb(platform::BitmapSurface(corner)->Pixel(1, 1)) & 0xFFFFFF);
    DeleteObject(corner);
    const RECT table = wnd.TableRect();
    EXPECT_NE(at(table.left + 3, table.top + 3), at(table.left + 100, table.top + 100));
    const RECT lower = wnd.LowerPane();
    EXPECT_NE(at(lower.left + 20, lower.top + 5), RGB(0, 0, 0));
    bool captionDrawn = false;
    for (int x = 480; x < 545 && !captionDrawn; ++x)
        for (int y = 4; y < 22 && !captionDrawn; ++y)
            captionDrawn = GetRValue(at(x, y)) > 150 && GetGValue(at(x, y)) > 120;
    // The caption "Zarnel" in the skin's light text colour over the dark title bar.
    EXPECT_TRUE(captionDrawn);
}

// The control's events reach the play table once, through the table window's routing: the
// play table's own sink has let go of them.
TEST_F(WholeWindow, TheStartButtonAsksForTheDealExactlyOnce)
{
    ScriptGame(server, true);
    OpenAsTheLobbyDoes();
    ASSERT_TRUE(shell.HasMainWindow());
    ASSERT_TRUE(RunUntil([&] { return Table().IsGameStarted(); }));
    platform::headless::Pump();
    CWnd* control = shell.GetMainFrame()->GetTableWnd().GetDlgItem(int(IDC_TABLE));
    ASSERT_NE(control, nullptr);
    CWnd* start = control->GetDlgItem(int(IDC_START));
    ASSERT_NE(start, nullptr);
    // The button's press as it reaches the control's window (the test program has no skin
    // pictures beside it, so the button has no size to click on).
    control->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_START, BN_CLICKED), reinterpret_cast<LPARAM>(start));
    ASSERT_TRUE(RunUntil([&] { return Table().IsInPlay(); }));
    const auto& received = server.Received();
    EXPECT_EQ(std::count_if(received.begin(), received.end(), [](const auto& p) { return p.type == MSG_REQUEST_DEAL; }),
              1);
}

TEST_F(WholeWindow, TheMainFrameRestoresAtTenTenAndKeepsItsMinimumSize)
{
    ScriptGame(server, true);
    OpenAsTheLobbyDoes();
    ASSERT_TRUE(shell.HasMainWindow());
    CMainFrame& frame = *shell.GetMainFrame();
    WINDOWPLACEMENT placement;
    frame.GetWindowPlacement(&placement);
    const RECT restored = placement.rcNormalPosition;
    placement.rcNormalPosition = restored.Offset(50 - restored.left, 60 - restored.top);
    frame.SetWindowPlacement(&placement);
    frame.ShowWindow(SW_RESTORE);
    platform::headless::Pump();
    frame.GetWindowPlacement(&placement);
    // The restored size stays; only the corner moves.
    EXPECT_EQ(placement.rcNormalPosition.Width(), restored.Width());
    EXPECT_EQ(placement.rcNormalPosition.left, 10);
    EXPECT_EQ(placement.rcNormalPosition.top, 10);
    // The table window fills the restored client.
    RECT client, table;
    frame.GetClientRect(&client);
    frame.GetTableWnd().GetClientRect(&table);
    EXPECT_EQ(table.Width(), client.Width());
    EXPECT_EQ(table.Height(), client.Height());

    MINMAXINFO info{};
    frame.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    // A screen 1024 wide has the large layout.
    EXPECT_EQ(info.ptMinTrackSize.x, theApp.IsLargeLayout() ? 800 : 640);
    EXPECT_EQ(info.ptMinTrackSize.y, theApp.IsLargeLayout() ? 600 : 480);
    EXPECT_EQ(theApp.IsLargeLayout(), 1);
    EXPECT_EQ(info.ptMaxPosition.x, 0);
    EXPECT_EQ(info.ptMaxPosition.y, 0);
}
