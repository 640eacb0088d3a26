// The sdl backend in a real X display: xvfb-run starts Xvfb, the driver script moves and
// clicks the mouse and types with xdotool and grabs the screen with xwd; the probe program
// reports what its windows received.
#include "tests/fixtures/TempFolder.h"
#include "tests/fixtures/xvfb/XvfbRun.h"
#include "tests/fixtures/net/ProxyProcess.h"

#include "platform/gfx/Color.h"
#include "platform/gfx/Png.h"
#include "platform/sys/Path.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <sstream>
#include <string_view>

namespace {

using platform::Surface;
using xvfbtest::FileText;
using xvfbtest::RunProgram;

TEST(XvfbWindowTest, ClickTypingAndDragReachTheProgramAndTheScreenShowsItsWindows)
{
    for (const char* program : {"xvfb-run", "xauth", "Xvfb", "xdotool", "xwd", "xwdtopnm", "pnmtopng"})
        if (!fixtures::ProxyProcess::FindProgram(program))
            GTEST_SKIP() << program << " is not installed (scripts/setup installs it); the real-window test is skipped";
    TempFolder out("xvfb");
    ASSERT_FALSE(out.Path().empty());
    const std::string driverLog = out.Path() + "/driver.log";
    const int status = RunProgram({*fixtures::ProxyProcess::FindProgram("xvfb-run"), "-a", "-s", "-screen 0 640x480x24", "bash",
                            QORB_XVFB_DRIVER, QORB_XVFB_PROBE, out.Path()},
                           driverLog);
    const std::string lines = FileText(out.Path() + "/probe.log");
    ASSERT_EQ(status, 0) << "driver:\n" << FileText(driverLog) << "probe:\n" << lines << FileText(out.Path() + "/probe.err");

    std::vector<std::string> commands, moves;
    std::string typed;
    std::istringstream in(lines);
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("command "))
            commands.push_back(line);
        else if (line.starts_with("text "))
            typed = line.substr(5);
        else if (line.starts_with("moved "))
            moves.push_back(line);
    }
    EXPECT_EQ(commands, std::vector<std::string>{"command 7"});
    EXPECT_EQ(typed, "Hello 42");
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.back(), "moved 70 60") << "dragged by the top strip";

    const std::string png = FileText(out.Path() + "/screen.png");
    std::optional<Surface> screen = platform::DecodePng({reinterpret_cast<const uint8_t*>(png.data()), png.size()});
    ASSERT_TRUE(screen) << "no screenshot: " << FileText(driverLog);
    const std::filesystem::path kept = std::filesystem::temp_directory_path() / "qorb-xvfb-screen.png";
    std::error_code ignored;
    std::filesystem::copy_file(out.Path() + "/screen.png", kept, std::filesystem::copy_options::overwrite_existing, ignored);
    std::cout << "The screen under Xvfb: " << kept.string() << "\n";
    struct Spot { int x, y; COLORREF colour; };
    // The frame at (40, 40), its strip, button and edit; the layered popup at
    // (260, 100)-(300, 140) half red over white and over grey.
    for (Spot p : {Spot{100, 45, RGB(0, 0, 96)}, Spot{50, 200, RGB(128, 128, 128)}, Spot{70, 113, RGB(240, 240, 240)},
                   Spot{240, 112, RGB(255, 255, 255)}, Spot{270, 110, RGB(255, 127, 127)}, Spot{270, 130, RGB(192, 64, 64)},
                   Spot{20, 20, RGB(0, 0, 0)}})
        EXPECT_EQ(platform::ColorrefFromArgb(screen->Pixel(p.x, p.y)), p.colour) << p.x << "," << p.y;
}

} // namespace
