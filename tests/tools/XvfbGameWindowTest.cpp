// The real program under Xvfb on the sdl backend, started by the lobby stand-in as the
// platform's lobby starts it, against the robot table server: the game window is shown with
// its skinned frame and caption.

#include "platform/com/ComActivation.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Png.h"
#include "tests/fixtures/TempFolder.h"
#include "tests/fixtures/net/ProxyProcess.h"
#include "tests/fixtures/xvfb/XvfbRun.h"
#include "tests/platform/com/TempRegistry.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>

namespace {

using xvfbtest::FileText;

TEST(XvfbGameWindow, TheLobbyOpensTheSkinnedGameWindow)
{
    for (const char* program : {"xvfb-run", "xauth", "Xvfb", "xdotool", "xwd", "xwdtopnm", "pnmtopng"})
        if (!fixtures::ProxyProcess::FindProgram(program))
            GTEST_SKIP() << program << " is not installed (scripts/setup installs it); the real-window test is skipped";
    // The program finds the card-table control, the rules engine and the platform's controls
    // as an installation registers them.
    TempRegistry registry;
    for (const char* library : {"/libplatform.so", "/libVeskTable.so", "/libZarnel.so"})
        ASSERT_EQ(RegisterServerLibrary(std::string(QORB_GAME_BIN) + library), S_OK);
    TempFolder out("xvfb-game");
    ASSERT_FALSE(out.Path().empty());
    const std::string driverLog = out.Path() + "/driver.log";
    const int status = xvfbtest::RunProgram(
        {*fixtures::ProxyProcess::FindProgram("xvfb-run"), "-a", "-s", "-screen 0 1024x768x24", "bash", QORB_GAME_DRIVER,
         std::string(QORB_GAME_BIN) + "/ZarnelGame1", QORB_LOBBY, QORB_ROBOTSERVER, out.Path()},
        driverLog);
    ASSERT_EQ(status, 0) << "driver:\n"
                         << FileText(driverLog) << "lobby:\n"
                         << FileText(out.Path() + "/lobby.log") << "server:\n"
                         << FileText(out.Path() + "/server.log");

    const std::string png = FileText(out.Path() + "/screen.png");
    std::optional<platform::Surface> screen =
        platform::DecodePng({reinterpret_cast<const uint8_t*>(png.data()), png.size()});
    ASSERT_TRUE(screen) << "no screenshot: " << FileText(driverLog);
    const std::filesystem::path kept = std::filesystem::temp_directory_path() / "qorb-xvfb-game-window.png";
    std::error_code ignored;
    std::filesystem::copy_file(out.Path() + "/screen.png", kept, std::filesystem::copy_options::overwrite_existing,
                               ignored);
    std::cout << "The game window under Xvfb: " << kept.string() << "\n";

    // The maximised window covers the screen: the dark title bar with the caption "Zarnel" in
    // the skin's light text colour, and the right pane's fill.
    bool captionDrawn = false;
    for (int x = 480; x < 545 && !captionDrawn; ++x)
        for (int y = 4; y < 22 && !captionDrawn; ++y) {
            const COLORREF c = platform::ColorrefFromArgb(screen->Pixel(x, y));
            captionDrawn = GetRValue(c) > 150 && GetGValue(c) > 120;
        }
    EXPECT_TRUE(captionDrawn);
    EXPECT_NE(platform::ColorrefFromArgb(screen->Pixel(5, 5)), RGB(0, 0, 0));
    EXPECT_NE(platform::ColorrefFromArgb(screen->Pixel(900, 600)), RGB(0, 0, 0));
}

} // namespace
