// The robot table server as a program: one desk on 127.0.0.1 where three robots (four with
// --watch) play a game of several hands in real time against the client, for trying the
// client by hand and for the demo. It runs until the game is over or it is interrupted.
//
//   robotserver [--port N] [--hands N] [--seed N] [--pace MS] [--watch]
//               [--protocol FILE] [--record FILE]
//
// --protocol names the INI file whose [protocol] section holds the values the packet
// digests share with the client; without it the game folder's config/protocol.ini is read
// when it is there. --record writes the first hand as a review file.

#include "tools/robotserver/CRobotTableServer.h"

#include "platform/com/ComActivation.h"
#include "platform/sys/Path.h"
#include "platform/ui/MessageLoop.h"
#include "protocol/ProtocolSettings.h"

#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string_view>

namespace {

volatile std::sig_atomic_t g_bInterrupted = 0;

template <class T>
bool ParseNumber(const char* text, T& value)
{
    const char* end = text + std::strlen(text);
    const auto [p, error] = std::from_chars(text, end, value);
    return error == std::errc() && p == end;
}

int Usage()
{
    std::fprintf(stderr, "usage: robotserver [--port N] [--hands N] [--seed N] [--pace MS] [--watch] "
                         "[--protocol FILE] [--record FILE]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    RobotTableOptions options;
    options.nPort = 4000;
    // The game folder lies beside the folder of the build's tools.
    std::string protocolFile =
        platform::JoinPath(platform::FolderOf(platform::FolderOf(platform::ModulePath())), "game/config/protocol.ini");
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        bool bOk = true;
        if (arg == "--watch") {
            options.bRobotsOnly = true;
            continue;
        }
        if (!value)
            return Usage();
        if (arg == "--port")
            bOk = ParseNumber(value, options.nPort);
        else if (arg == "--hands")
            bOk = ParseNumber(value, options.nHands) && options.nHands > 0;
        else if (arg == "--seed")
            bOk = ParseNumber(value, options.nSeed);
        else if (arg == "--pace")
            bOk = ParseNumber(value, options.nPaceMs);
        else if (arg == "--protocol")
            protocolFile = value;
        else if (arg == "--record")
            options.strRecordFile = value;
        else
            bOk = false;
        if (!bOk)
            return Usage();
        ++i;
    }

    // A real clock: the robots keep the pace of a person. No window is opened.
    setenv("QORB_UI", "sdl", 1);
    if (platform::FileExists(protocolFile))
        LoadProtocolSettings(protocolFile);
    // The robots' rules engines are created as the client creates its own.
    if (FAILED(RegisterServerLibrary(ZARNEL_LIBRARY))) {
        std::fprintf(stderr, "robotserver: the rules engine %s cannot be registered\n", ZARNEL_LIBRARY);
        return 1;
    }
    try {
        CRobotTableServer server(options);
        if (!server.Create()) {
            std::fprintf(stderr, "robotserver: the robots' rules engines cannot be created\n");
            return 1;
        }
        std::signal(SIGINT, [](int) { g_bInterrupted = 1; });
        std::signal(SIGTERM, [](int) { g_bInterrupted = 1; });
        std::fprintf(stderr, "robot table server on 127.0.0.1:%u, desk 3, %d hands\n", unsigned(server.Port()),
                    options.nHands);
        platform::MessageLoop& loop = platform::MessageLoop::Main();
        // A signal only interrupts the wait; the loop looks at the flag at least every 200 ms.
        loop.SetBackendTurn([](bool) {}, 200);
        // The game over is sent; the clients get a moment to take it before the server goes.
        loop.RunUntil([&] { return server.IsOver() || g_bInterrupted; });
        const int64_t end = loop.GetClock().Now() + 1000;
        loop.RunUntil([&] { return loop.GetClock().Now() >= end || g_bInterrupted; });
    } catch (const std::runtime_error& error) {
        std::fprintf(stderr, "robotserver: %s\n", error.what());
        return 1;
    }
    return 0;
}
