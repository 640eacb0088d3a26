// The real program under Xvfb on the sdl backend, started by the lobby stand-in as the
// platform's lobby starts it, against the robot table server: the game window is shown with
// its skinned frame and caption, a card of my hand is played with the mouse, a watcher
// follows the robots' table, and a review file's hands are shown.

#include "platform/gfx/Color.h"
#include "platform/gfx/Png.h"
#include "tests/fixtures/TempFolder.h"
#include "tests/fixtures/net/ProxyProcess.h"
#include "tests/fixtures/xvfb/XvfbRun.h"
#include "tests/platform/com/TempRegistry.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <regex>
#include <sstream>
#include <unistd.h>

namespace {

using xvfbtest::FileText;

// The game window driven by game_window_drive.sh in one of its modes; its pictures are kept
// in the temporary folder as qorb-xvfb-game-<mode>-<picture>.
class XvfbGameWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* program : {"xvfb-run", "xauth", "Xvfb", "xdotool", "xwd", "xwdtopnm", "pnmtopng"})
            if (!fixtures::ProxyProcess::FindProgram(program))
                GTEST_SKIP() << program << " is not installed (scripts/setup installs it); the real-window test is "
                                           "skipped";
        ASSERT_FALSE(m_out.Path().empty());
    }

    // True when the driver ended well; otherwise every log is in the failure.
    ::testing::AssertionResult Drive(const std::string& mode, const std::string& review = "")
    {
        m_mode = mode;
        const std::string driverLog = m_out.Path() + "/driver.log";
        std::vector<std::string> args = XvfbRun();
        args.insert(args.end(), {"bash", QORB_GAME_DRIVER, mode, QORB_GAME_BIN, QORB_TOOLS_DIR, m_out.Path()});
        if (!review.empty())
            args.push_back(review);
        const int status = xvfbtest::RunProgram(args, driverLog);
        // The programs run in a build with the sanitizers: a report in their lines is a fault.
        bool bReport = false;
        for (const std::string& log : {m_out.Path() + "/lobby.log", ServerLog()})
            for (const char* mark : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"})
                bReport = bReport || FileText(log).find(mark) != std::string::npos;
        if (status == 0 && !bReport)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "driver:\n"
                                             << FileText(driverLog) << "lobby:\n"
                                             << FileText(m_out.Path() + "/lobby.log") << "server:\n"
                                             << FileText(ServerLog());
    }

    // xvfb-run on a 1024 x 768 screen. The tests run side by side: each looks for a free
    // display from a number of its own, so that two do not take the same one at once.
    static std::vector<std::string> XvfbRun()
    {
        return {*fixtures::ProxyProcess::FindProgram("xvfb-run"), "-a", "-n", std::to_string(100 + getpid() % 5000),
                "-s", "-screen 0 1024x768x24"};
    }

    std::string ServerLog() const { return m_out.Path() + "/server.log"; }

    // The driver's picture, also kept for a person to look at.
    std::optional<platform::Surface> Picture(const std::string& name) const
    {
        const std::string path = m_out.Path() + "/" + name + ".png";
        const std::string png = FileText(path);
        const std::filesystem::path kept =
            std::filesystem::temp_directory_path() / ("qorb-xvfb-game-" + m_mode + "-" + name + ".png");
        std::error_code ignored;
        std::filesystem::copy_file(path, kept, std::filesystem::copy_options::overwrite_existing, ignored);
        std::cout << "The game window under Xvfb (" << m_mode << ", " << name << "): " << kept.string() << "\n";
        return platform::DecodePng({reinterpret_cast<const uint8_t*>(png.data()), png.size()});
    }

    // The first capture of the server's log line that matches, or nothing.
    std::optional<std::string> ServerLine(const std::string& pattern) const
    {
        std::istringstream lines(FileText(ServerLog()));
        const std::regex re(pattern);
        std::smatch match;
        for (std::string line; std::getline(lines, line);)
            if (std::regex_search(line, match, re))
                return match.size() > 1 ? match[1].str() : line;
        return std::nullopt;
    }

    TempRegistry m_registry;
    TempFolder m_out{"xvfb-game"};
    std::string m_mode;
};

COLORREF At(const platform::Surface& screen, int x, int y) { return platform::ColorrefFromArgb(screen.Pixel(x, y)); }

bool IsCardFace(COLORREF c) { return GetRValue(c) > 235 && GetGValue(c) > 235 && GetBValue(c) > 235; }

// Card faces in a band of the table's side of the window (the chat pane right of it is white
// too), or in a rectangle of it.
int CardFacePixels(const platform::Surface& screen, int top, int bottom, int left = 10, int right = 700)
{
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) count += IsCardFace(At(screen, x, y)) ? 1 : 0;
    return count;
}

TEST_F(XvfbGameWindow, TheLobbyOpensTheSkinnedGameWindow)
{
    ASSERT_TRUE(Drive("window"));
    std::optional<platform::Surface> screen = Picture("screen");
    ASSERT_TRUE(screen);
    // The maximised window covers the screen: the dark title bar with the caption "Zarnel" in
    // the skin's light text colour, and the right pane's fill.
    bool captionDrawn = false;
    for (int x = 480; x < 545 && !captionDrawn; ++x)
        for (int y = 4; y < 22 && !captionDrawn; ++y) {
            const COLORREF c = At(*screen, x, y);
            captionDrawn = GetRValue(c) > 150 && GetGValue(c) > 120;
        }
    EXPECT_TRUE(captionDrawn);
    EXPECT_NE(At(*screen, 5, 5), RGB(0, 0, 0));
    EXPECT_NE(At(*screen, 900, 600), RGB(0, 0, 0));
}

// "开始" pressed, the leftmost card of my hand clicked and sent with the right button or
// "出牌", or "过牌" pressed: the server receives exactly that. The client sorts the highest
// card to the left; the server's log lists the deal lowest first.
struct PlayCase {
    const char* mode;
    bool bPass;
};

class XvfbGameWindowPlays : public XvfbGameWindow, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(XvfbGameWindowPlays, WhatTheMouseChose)
{
    const PlayCase& c = GetParam();
    ASSERT_TRUE(Drive(c.mode));
    const std::optional<std::string> deal = ServerLine("hand 1 deals seat 0: (.*)$");
    ASSERT_TRUE(deal);
    const std::string expected = c.bPass ? "pass" : deal->substr(deal->rfind(' ') + 1);
    EXPECT_EQ(ServerLine("611 from seat 0: (.*)$"), expected);
    EXPECT_EQ(ServerLine("612 seat 0: (.*)$"), expected);
    EXPECT_FALSE(ServerLine("refused"));

    std::optional<platform::Surface> dealt = Picture("dealt");
    std::optional<platform::Surface> played = Picture("played");
    ASSERT_TRUE(dealt && played);
    if (c.bPass) {
        // The hand stays as it was.
        EXPECT_EQ(CardFacePixels(*played, 560, 700), CardFacePixels(*dealt, 560, 700));
        return;
    }
    std::optional<platform::Surface> selected = Picture("selected");
    ASSERT_TRUE(selected);
    // The clicked card stands out of the hand, then leaves it for the table's middle.
    EXPECT_GT(CardFacePixels(*selected, 560, 590), CardFacePixels(*dealt, 560, 590) + 200);
    EXPECT_LT(CardFacePixels(*played, 560, 700), CardFacePixels(*dealt, 560, 700));
}

INSTANTIATE_TEST_SUITE_P(Mouse, XvfbGameWindowPlays,
                         ::testing::Values(PlayCase{"play", false}, PlayCase{"send", false}, PlayCase{"pass", true}),
                         [](const auto& info) { return std::string(info.param.mode); });

struct ShownCase {
    const char* mode;
    const char* picture;
    RECT faces; // where card faces stand, on the 1024 x 768 screen
};

class XvfbGameWindowShows : public XvfbGameWindow, public ::testing::WithParamInterface<ShownCase> {};

// A watcher of the robots' table sees the cards of the seat he watches at the bottom; a
// review shows the hands of the file, the left seat's face up too. Neither plays.
TEST_P(XvfbGameWindowShows, CardsOnTheTable)
{
    const ShownCase& c = GetParam();
    ASSERT_TRUE(Drive(c.mode, QORB_SAMPLE_REVIEW));
    std::optional<platform::Surface> screen = Picture(c.picture);
    ASSERT_TRUE(screen);
    // A hand's faces cover at least half of their place; the cloth shows between cards.
    const RECT& r = c.faces;
    EXPECT_GT(CardFacePixels(*screen, r.top, r.bottom, r.left, r.right), (r.right - r.left) * (r.bottom - r.top) / 2);
    EXPECT_FALSE(ServerLine("611 from"));
}

// scripts/demo --review without a display, as a person runs it but with this build: the
// sample review's hands are shown and the screenshot it prints shows them.
TEST_F(XvfbGameWindow, TheDemoShowsTheSampleReview)
{
    const std::string log = m_out.Path() + "/demo.log";
    std::vector<std::string> args{"/usr/bin/env", "QORB_DEMO_UNATTENDED=1", "QORB_DEMO_BUILD=" QORB_BUILD_DIR};
    for (std::string& arg : XvfbRun()) args.push_back(std::move(arg));
    args.insert(args.end(), {"bash", QORB_DEMO_SCRIPT, "--review"});
    const int status = xvfbtest::RunProgram(args, log);
    const std::string text = FileText(log);
    ASSERT_EQ(status, 0) << text;
    const size_t at = text.find("screenshot: ");
    ASSERT_NE(at, std::string::npos) << text;
    const std::string path = text.substr(at + 12, text.find('\n', at) - at - 12);
    const std::string png = FileText(path);
    std::optional<platform::Surface> screen =
        platform::DecodePng({reinterpret_cast<const uint8_t*>(png.data()), png.size()});
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(path).parent_path(), ignored);
    ASSERT_TRUE(screen) << text;
    EXPECT_GT(CardFacePixels(*screen, 285, 545, 138, 198), 60 * 260 / 2);
    EXPECT_EQ(text.find("ERROR: AddressSanitizer"), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(Modes, XvfbGameWindowShows,
                         ::testing::Values(ShownCase{"watch", "watch", {330, 600, 570, 680}},
                                           ShownCase{"review", "review", {138, 285, 198, 545}}),
                         [](const auto& info) { return std::string(info.param.mode); });

} // namespace
