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

// The driver's screenshot, also kept under the name in the temporary folder for a person to
// look at; none when there is no picture.
std::optional<Surface> KeepScreenshot(const std::string& folder, const char* name)
{
    const std::string png = FileText(folder + "/screen.png");
    std::optional<Surface> screen = platform::DecodePng({reinterpret_cast<const uint8_t*>(png.data()), png.size()});
    const std::filesystem::path kept = std::filesystem::temp_directory_path() / name;
    std::error_code ignored;
    std::filesystem::copy_file(folder + "/screen.png", kept, std::filesystem::copy_options::overwrite_existing, ignored);
    std::cout << "The screen under Xvfb: " << kept.string() << "\n";
    return screen;
}

// The name of the first program of the real-window tests that is not installed, if any.
std::optional<std::string> MissingProgram()
{
    for (const char* program : {"xvfb-run", "xauth", "Xvfb", "xdotool", "xwd", "xwdtopnm", "pnmtopng"})
        if (!fixtures::ProxyProcess::FindProgram(program))
            return program;
    return std::nullopt;
}

TEST(XvfbWindowTest, ClickTypingAndDragReachTheProgramAndTheScreenShowsItsWindows)
{
    if (const auto missing = MissingProgram())
        GTEST_SKIP() << *missing << " is not installed (scripts/setup installs it); the real-window test is skipped";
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

    std::optional<Surface> screen = KeepScreenshot(out.Path(), "qorb-xvfb-screen.png");
    ASSERT_TRUE(screen) << "no screenshot: " << FileText(driverLog);
    struct Spot { int x, y; COLORREF colour; };
    // The frame at (40, 40), its strip, button and edit; the layered popup at
    // (260, 100)-(300, 140) half red over white and over grey.
    for (Spot p : {Spot{100, 45, RGB(0, 0, 96)}, Spot{50, 200, RGB(128, 128, 128)}, Spot{70, 113, RGB(240, 240, 240)},
                   Spot{240, 112, RGB(255, 255, 255)}, Spot{270, 110, RGB(255, 127, 127)}, Spot{270, 130, RGB(192, 64, 64)},
                   Spot{20, 20, RGB(0, 0, 0)}})
        EXPECT_EQ(platform::ColorrefFromArgb(screen->Pixel(p.x, p.y)), p.colour) << p.x << "," << p.y;
}

TEST(XvfbWindowTest, AChatLineTypedIntoTheChatControlReachesTheGameServerAs3021)
{
    if (const auto missing = MissingProgram())
        GTEST_SKIP() << *missing << " is not installed (scripts/setup installs it); the real-window test is skipped";
    TempFolder out("xvfbchat");
    ASSERT_FALSE(out.Path().empty());
    const std::string driverLog = out.Path() + "/driver.log";
    const int status = RunProgram({*fixtures::ProxyProcess::FindProgram("xvfb-run"), "-a", "-s", "-screen 0 640x480x24",
                                   "bash", QORB_XVFB_CHAT_DRIVER, QORB_XVFB_CHAT_PROBE, out.Path()},
                                  driverLog);
    const std::string lines = FileText(out.Path() + "/probe.log");
    ASSERT_EQ(status, 0) << "driver:\n" << FileText(driverLog) << "probe:\n" << lines << FileText(out.Path() + "/probe.err");
    EXPECT_NE(lines.find("received 3021 Me(me)\u8bf4\uff1ahello 42\n"), std::string::npos) << lines;

    std::optional<Surface> screen = KeepScreenshot(out.Path(), "qorb-xvfb-chat.png");
    ASSERT_TRUE(screen) << "no screenshot: " << FileText(driverLog);
    // The white log above the input line, and the line's text dark on white.
    EXPECT_EQ(platform::ColorrefFromArgb(screen->Pixel(200, 150)), RGB(255, 255, 255));
    bool bTextShown = false;
    for (int x = 45; x < 100 && !bTextShown; ++x)
        for (int y = 320; y < 336 && !bTextShown; ++y)
            bTextShown = platform::ColorrefFromArgb(screen->Pixel(x, y)) == RGB(0, 0, 0);
    EXPECT_TRUE(bTextShown) << "the typed text in the input line";
}

} // namespace
