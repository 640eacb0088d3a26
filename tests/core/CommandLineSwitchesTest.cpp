/*
 * Checks two ways of reading a command line through tables of input and expected answer.
 * FindServerSwitch gets the raw line and matches everything after a switch character up to the
 * end, whereas IsStartedByCom gets separate arguments and accepts a match at any position.
 */
#include "core/CommandLineSwitches.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(CommandLineSwitches, RegistrationSwitchTakesTheWholeRestOfTheLine)
{
    // Because the rest of the line must match, even one trailing blank turns \"-RegServer \" into
    // None, and of two switches the last decides.
    struct Case {
        const char* line;
        ServerSwitch expected;
    } cases[] = {
        {"/RegServer", ServerSwitch::RegServer},
        {"-RegServer", ServerSwitch::RegServer},
        {"-regserver", ServerSwitch::RegServer},
        {"/rEgSeRvEr", ServerSwitch::RegServer},
        {"/UnregServer", ServerSwitch::UnregServer},
        {"-unregserver", ServerSwitch::UnregServer},
        {"-UNREGSERVER", ServerSwitch::UnregServer},
        {"/RegServer extra", ServerSwitch::None},
        {"-RegServer ", ServerSwitch::None},
        {"RegServer", ServerSwitch::None},
        {"", ServerSwitch::None},
        {"-Embedding", ServerSwitch::None},
        {"-Embedding /tmp/lobby.sock", ServerSwitch::None},
        // Only the last switch reaches the end of the line; the earlier one is skipped.
        {"-Automation /RegServer", ServerSwitch::RegServer},
        {"/RegServer -UnregServer", ServerSwitch::UnregServer},
        // A dash inside a word starts a switch as well.
        {"x-RegServer", ServerSwitch::RegServer},
        {"-/RegServer", ServerSwitch::RegServer},
    };
    for (const Case& c : cases) EXPECT_EQ(FindServerSwitch(c.line), c.expected) << '"' << c.line << '"';
}

TEST(CommandLineSwitches, ComSwitchesAreWholeArgumentsInAnyCase)
{
    // An argument must match whole after its switch character: \"-Embeddingx\" and a bare \"-\"
    // fail, and an empty list gives false.
    struct Case {
        std::vector<std::string> args;
        bool expected;
    } cases[] = {
        {{"-Embedding"}, true},
        {{"/embedding", "/tmp/lobby.sock"}, true},
        {{"-AUTOMATION"}, true},
        {{"/Automation"}, true},
        {{}, false},
        {{"Embedding"}, false},
        {{"-Embeddingx"}, false},
        {{"-RegServer"}, false},
        {{"-"}, false},
        {{"x", "-Embedding"}, true},
    };
    for (const Case& c : cases) {
        std::string line;
        // Joined only to label a failure; the function under test gets the arguments unjoined.
        for (const auto& arg : c.args) line += arg + ' ';
        EXPECT_EQ(IsStartedByCom(c.args), c.expected) << line;
    }
}

} // namespace
