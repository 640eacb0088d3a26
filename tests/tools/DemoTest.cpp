/*
 * Runs the demo program as a child process, captures all it prints and looks for key lines of a
 * complete game.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// The demo's whole output and its exit status.
std::pair<std::string, int> RunDemo()
{
    std::string output;
    // QORB_DEMO is a string literal joined to the redirection, so error output lands in the same
    // text.
    FILE* pipe = popen(QORB_DEMO " 2>&1", "r");
    if (!pipe)
        return {"", -1};
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    // The pipe is read to its end before pclose waits, so a talkative child cannot block on a full
    // pipe.
    return {output, pclose(pipe)};
}

TEST(Demo, PlaysTheWholeGameAndTellsItToTheEnd)
{
    const auto [output, status] = RunDemo();
    EXPECT_EQ(status, 0) << output;
    for (const char* line : {"dealt to me: 3♠ 4♠ 9♥ 9♦ K♣ 2♥", "notice for 2000 ms: 不符合出牌规则",
                             "-> server: pass", "west   plays  7♠ 7♥ 7♦ 7♣", "me      +20    50   2/0/0",
                             "== game over: 打完了该轮比赛局数，游戏结束 ==", "the server received 10 packets from me"})
        EXPECT_NE(output.find(line), std::string::npos) << line << "\n" << output;
}

} // namespace
