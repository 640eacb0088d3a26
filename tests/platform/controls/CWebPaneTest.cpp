/*
 * Runs the WebBrowser control in a headless host window and checks what it reports, draws and
 * opens. The fixture creates the pane after the base class has registered the platform library,
 * and releases it before the base class destroys the host. Navigate hands the pane an address and
 * repaints the host; the tests then read pixels from the host's surface or click at fixed screen
 * points. Each simulated click is followed by Pump before the opener is checked.
 */
#include "platform/controls/IWebBrowser2.h"

#include "platform/sys/Diagnostics.h"
#include "platform/ui/ControlHost.h"
#include "tests/fixtures/RecordingOpener.h"
#include "tests/fixtures/net/ScopedBstr.h"
#include "tests/platform/controls/PlatformControls.h"

#include <string>

using fixtures::ScopedBstr;

namespace {

class WebPaneTest : public PlatformControlsTest {
protected:
    void SetUp() override
    {
        PlatformControlsTest::SetUp();
        // The host's corner is at 0,0, so this rectangle holds in screen coordinates too, and both
        // click points below lie inside it.
        pane = CreateControl<IWebBrowser2>(CLSID_WebBrowser, &host, RECT{20, 20, 300, 60}, 0x9008);
        ASSERT_TRUE(pane.pControl);
    }
    void TearDown() override
    {
        pane.pControl.Release();
        PlatformControlsTest::TearDown();
    }
    void Navigate(const std::string& url)
    {
        ASSERT_EQ(pane.pControl->Navigate(ScopedBstr(url), nullptr, nullptr, nullptr, nullptr), S_OK);
        host.UpdateWindow();
    }
    // A point on the link's first characters, and one right of it, in screen coordinates.
    static constexpr POINT kOnLink{30, 30};
    static constexpr POINT kBesideLink{290, 50};

    HostedControl<IWebBrowser2> pane;
};

} // namespace

TEST_F(WebPaneTest, ShowsTheAddressItWasSentToAsALink)
{
    BSTR location = nullptr;
    ASSERT_EQ(pane.pControl->get_LocationURL(&location), S_OK);
    EXPECT_STREQ(location, "");
    SysFreeString(location);
    Navigate("http://example.com/advert");
    ASSERT_EQ(pane.pControl->get_LocationURL(&location), S_OK);
    EXPECT_STREQ(location, "http://example.com/advert");
    SysFreeString(location);

    const platform::Surface& screen = *host.GetSurface();
    // The link is underlined in the link colour under its text.
    int underline = 0;
    // Keeps the lowest row where x = 30 and x = 100 both have the link colour; a stroke of one
    // letter is unlikely to match both.
    for (int y = 20; y < 60; ++y)
        if (screen.Pixel(30, y) == 0xFF0000EE && screen.Pixel(100, y) == 0xFF0000EE)
            underline = y;
    EXPECT_GT(underline, 30);
    EXPECT_EQ(screen.Pixel(30, underline + 1), 0xFFFFFFFF);
    EXPECT_EQ(screen.Pixel(kBesideLink.x, kBesideLink.y), 0xFFFFFFFF);
    WritePicture("web-pane.png");
}

TEST_F(WebPaneTest, AClickOnTheLinkOpensTheAddressAndAClickBesideItDoesNot)
{
    Navigate("https://example.com/shop?id=1");
    {
        // This recorder lives only in the inner block, so the click on the link is judged by a
        // fresh one.
        RecordingOpener opener;
        platform::headless::Click(kBesideLink);
        platform::headless::Pump();
        EXPECT_FALSE(opener.Recorded(false));
    }
    RecordingOpener opener;
    platform::headless::Click(kOnLink);
    platform::headless::Pump();
    EXPECT_EQ(opener.Recorded(), "1\nhttps://example.com/shop?id=1\n");
}

TEST_F(WebPaneTest, AnAddressThatMayNotBeOpenedIsShownButNotOpened)
{
    RecordingOpener opener;
    Navigate("file:///etc/passwd");
    // Cleared after Navigate, so that the message checked below comes from the click.
    platform::ClearDiagnostics();
    platform::headless::Click(kOnLink);
    platform::headless::Pump();
    EXPECT_TRUE(platform::DiagnosticsContain("OpenUrl: not an http or https address"));
    EXPECT_FALSE(opener.Recorded(false));
}
