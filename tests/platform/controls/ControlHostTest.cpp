/*
 * Checks how platform::CreateControl pairs a COM control with a child window of a host. One table
 * drives the successful case for five control classes, another the failures, and further tests
 * cover moving, destroying and remaking the window and unregistering the platform library. All of
 * them use the inherited fixture, whose SetUp registers the library and creates the host, so each
 * test starts with the controls available and a window to put them in.
 */
#include "platform/ui/ControlHost.h"

#include "platform/com/IControlWindow.h"
#include "platform/controls/IBoard.h"
#include "platform/controls/IGChat.h"
#include "platform/controls/IPersonList.h"
#include "platform/controls/IShockwaveFlash.h"
#include "platform/controls/IWebBrowser2.h"
#include "platform/sys/Diagnostics.h"
#include "tests/fixtures/com/ITestWidget.h"
#include "tests/platform/controls/PlatformControls.h"

#include <string>

namespace {

using ControlHostTest = PlatformControlsTest;

struct Case {
    CLSID clsid;
    IID iid;
    std::string name;
};

const Case kControls[] = {
    {CLSID_GChat, IGChat::iid, kGChatName},
    {CLSID_PersonList, IPersonList::iid, kPersonListName},
    {CLSID_Board, IBoard::iid, kBoardName},
    {CLSID_WebBrowser, IWebBrowser2::iid, kWebBrowserName},
    {CLSID_ShockwaveFlash, IShockwaveFlash::iid, kShockwaveFlashName},
};

} // namespace

TEST_F(ControlHostTest, EveryPlatformControlComesWithAVisibleChildWindowAtItsRectangleAndId)
{
    UINT id = 0x8010;
    // The id is raised before each creation, so the first control gets 0x8011 and no two share
    // one; a look-up by id cannot find the window of an earlier control.
    for (const Case& c : kControls) {
        SCOPED_TRACE(c.name);
        CComPtr<IUnknown> control;
        CWnd* pWnd = nullptr;
        const RECT rect{10, 20, 110, 70};
        ASSERT_EQ(platform::CreateControl(c.clsid, &host, rect, ++id, c.iid, reinterpret_cast<void**>(&control), &pWnd),
                  S_OK);
        ASSERT_TRUE(control);
        ASSERT_NE(pWnd, nullptr);
        EXPECT_EQ(pWnd->GetParent(), &host);
        EXPECT_EQ(pWnd->GetDlgCtrlID(), int(id));
        EXPECT_EQ(host.GetDlgItem(int(id)), pWnd);
        EXPECT_EQ(pWnd->GetWindowText(), c.name);
        EXPECT_TRUE(pWnd->IsWindowVisible());
        RECT placed;
        pWnd->GetWindowRect(&placed);
        // GetWindowRect answers in screen coordinates, while the rectangle passed to CreateControl
        // is relative to the host, so it is converted before the comparison.
        host.ScreenToClient(&placed);
        EXPECT_EQ(placed, rect);
        // The window goes with the control.
        control.Release();
        EXPECT_EQ(host.GetDlgItem(int(id)), nullptr);
    }
}

TEST_F(ControlHostTest, TheHostMovesAndDestroysTheControlsWindowLikeAnyChild)
{
    HostedControl<IShockwaveFlash> movie = CreateControl<IShockwaveFlash>(CLSID_ShockwaveFlash, &host, RECT{}, 7);
    ASSERT_TRUE(movie.pControl);
    // SetWindowPos takes a width and a height, not a right and bottom edge: 40 by 30 at 5,6 ends
    // at 45,36.
    movie.pWnd->SetWindowPos(nullptr, 5, 6, 40, 30, SWP_NOZORDER);
    RECT placed;
    movie.pWnd->GetWindowRect(&placed);
    EXPECT_EQ(placed, (RECT{5, 6, 45, 36}));
    movie.pWnd->DestroyWindow();
    EXPECT_EQ(host.GetDlgItem(7), nullptr);
    // A second window for the same control may then be made.
    CComPtr<IControlWindow> window;
    // The control outlives its destroyed window, so it can still be asked for the interface that
    // makes a new one.
    ASSERT_EQ(movie.pControl.QueryInterface(window), S_OK);
    EXPECT_EQ(window->GetControlWindow(), nullptr);
    EXPECT_EQ(window->CreateControlWindow(&host, RECT{0, 0, 4, 4}, 8), S_OK);
    // A control has at most one window at a time: while the one with id 8 exists, a further call
    // is refused and leaves no child with id 9.
    EXPECT_EQ(window->CreateControlWindow(&host, RECT{0, 0, 4, 4}, 9), E_UNEXPECTED);
    EXPECT_EQ(host.GetDlgItem(9), nullptr);
}

TEST_F(ControlHostTest, AControlThatCannotBeHadGivesNoInterfaceAndNoWindow)
{
    // With the widget library registered, CLSID_TestWidget is a known class, so its case differs
    // from the unregistered one.
    ASSERT_EQ(RegisterServerLibrary(WIDGET_LIBRARY), S_OK);
    const CLSID unknown = platform::MakeGuid("{00000000-1111-2222-3333-444444444444}");
    struct Failure {
        const char* what;
        CLSID clsid;
        IID iid;
        CWnd* parent;
    };
    const Failure failures[] = {
        {"unregistered class", unknown, IShockwaveFlash::iid, &host},
        {"class without a window", CLSID_TestWidget, ITestWidget::iid, &host},
        {"interface the control lacks", CLSID_ShockwaveFlash, IWebBrowser2::iid, &host},
        {"no parent window", CLSID_ShockwaveFlash, IShockwaveFlash::iid, nullptr},
    };
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.what);
        // Cleared for each case, so that a message from an earlier failure cannot satisfy the
        // check at the end.
        platform::ClearDiagnostics();
        CComPtr<IUnknown> control;
        // Starts as a non-null pointer, so that the null check below proves that the failing call
        // itself reset it.
        CWnd* pWnd = reinterpret_cast<CWnd*>(&host);
        EXPECT_TRUE(FAILED(platform::CreateControl(f.clsid, f.parent, RECT{0, 0, 9, 9}, 99, f.iid,
                                                   reinterpret_cast<void**>(&control), &pWnd)));
        EXPECT_FALSE(control);
        EXPECT_EQ(pWnd, nullptr);
        EXPECT_EQ(host.GetDlgItem(99), nullptr);
        EXPECT_TRUE(platform::DiagnosticsContain("CreateControl:"));
    }
}

TEST_F(ControlHostTest, TheMovieControlIsAbsentUntilThePlatformIsRegistered)
{
    CLSID clsid{};
    ASSERT_EQ(CLSIDFromProgID("ShockwaveFlash.ShockwaveFlash", &clsid), S_OK);
    EXPECT_EQ(clsid, CLSID_ShockwaveFlash);
    // SetUp has registered the library, so the look-up above succeeds first; removing the
    // registration must then make both the look-up by name and the creation by class id fail.
    ASSERT_EQ(UnregisterServerLibrary(PLATFORM_LIBRARY), S_OK);
    EXPECT_EQ(CLSIDFromProgID("ShockwaveFlash.ShockwaveFlash", &clsid), CO_E_CLASSSTRING);
    HostedControl<IShockwaveFlash> movie = CreateControl<IShockwaveFlash>(CLSID_ShockwaveFlash, &host, RECT{}, 7);
    EXPECT_FALSE(movie.pControl);
    EXPECT_EQ(movie.pWnd, nullptr);
}
