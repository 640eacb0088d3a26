// The program as the user meets it: started by the lobby's CoCreateInstance of StartGame (as
// the lobby stand-in starts it) from the game folder of the build, at the robot table server,
// which runs here on this benchmark's loop. Measured on the program's process: the time
// until ShowWindow has shown the game window, its resident memory and the processor time it
// takes while it waits at the table, and its memory over a long game that it watches.
//
// The argument chooses the program's backend: 0 headless (its clock is virtual, so only the
// start-up and the memory mean what the user sees), 1 sdl, which needs a display: run the
// benchmark under xvfb-run; without a display those cases are skipped. QORB_BENCH_HANDS
// sets the length of the long game (200 hands; each takes about two seconds).

#include <benchmark/benchmark.h>

#include "common/CStartGameProxy.h"
#include "platform/com/CComError.h"
#include "platform/com/CLocalServerConnection.h"
#include "platform/com/ComActivation.h"
#include "platform/com/LocalServerActivation.h"
#include "platform/sys/Path.h"
#include "platform/ui/MessageLoop.h"
#include "protocol/ProtocolSettings.h"
#include "tests/fixtures/TempFolder.h"
#include "tests/fixtures/net/ProxyProcess.h"
#include "tools/lobby/LobbySetup.h"
#include "tools/robotserver/CRobotTableServer.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

enum class Mode { Play, Watch };

// What the process holds in memory now, in MB; 0 when it is gone.
double ResidentMb(int pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmRSS:"))
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// The processor time of all the process's threads so far, in seconds.
double CpuSeconds(int pid)
{
    double total = 0;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream schedstat(task.path() / "schedstat");
        double ns = 0;
        if (schedstat >> ns)
            total += ns / 1e9;
    }
    return total;
}

// The process has ended (a zombie that the connection has still to reap) or is gone.
bool Ended(int pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t comm = text.rfind(')');
    return comm == std::string::npos || text.compare(comm + 2, 1, "Z") == 0;
}

// Runs a program to its end, its output dropped; its exit status, or -1.
int Run(std::vector<std::string> args)
{
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The loop of this process runs the robot table server in real time.
void RunFor(int64_t ms, const std::function<bool()>& done = [] { return false; })
{
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(ms);
    platform::MessageLoop::Main().RunUntil([&] { return done() || Clock::now() >= end; });
}

// The game folder of the build registered in a registry of this benchmark's own, as an
// installation registers it.
class Installation {
public:
    Installation()
    {
        // A real clock for the robots; this process opens no window.
        setenv("QORB_UI", "sdl", 1);
        setenv("QORB_REGISTRY_DIR", m_registry.Path().c_str(), 1);
        platform::MessageLoop::Main().SetBackendTurn([](bool) {}, 50);
        LoadProtocolSettings(std::string(QORB_GAME_DIR) + "/config/protocol.ini");
        m_bReady = !m_registry.Path().empty();
        for (const char* library : {"/libplatform.so", "/libVeskTable.so", "/libZarnel.so"})
            m_bReady = m_bReady && RegisterServerLibrary(std::string(QORB_GAME_DIR) + "/bin" + library) == S_OK;
        m_bReady = m_bReady && Run({std::string(QORB_GAME_DIR) + "/bin/ZarnelGame1", "/RegServer"}) == 0;
        CoInitialize(nullptr);
        RegisterInterfaceMarshaller(StartGameMarshaller());
    }
    bool Ready() const { return m_bReady; }
    const std::string& Folder() const { return m_registry.Path(); }

private:
    TempFolder m_registry{"bench-program"};
    bool m_bReady = false;
};

Installation& TheInstallation()
{
    static Installation installation;
    return installation;
}

// The program at desk 3 of its own robot table server, from the lobby's set-up file.
class ProgramAtTable {
public:
    ProgramAtTable(Mode mode, bool sdl, int16_t hands)
    {
        RobotTableOptions options;
        options.nHands = hands;
        options.nPaceMs = 1;
        options.bRobotsOnly = mode == Mode::Watch;
        m_server = std::make_unique<CRobotTableServer>(options);
        if (!m_server->Create())
            return;
        const std::string file = TheInstallation().Folder() + "/game.ini";
        WriteSetup(file, mode, m_server->Port());
        std::optional<LobbySetup> setup = ReadLobbySetup(file);
        if (!setup)
            return;
        setenv("QORB_UI", sdl ? "sdl" : "headless", 1);
        const Clock::time_point start = Clock::now();
        if (FAILED(CoCreateInstance(CLSID_StartGame, CLSCTX_LOCAL_SERVER, m_startGame)))
            return;
        m_connection = platform::LocalServerConnectionOf(m_startGame);
        try {
            PushSetup(m_startGame, *setup);
            ComCall(m_startGame, &IStartGame::ShowWindow);
        } catch (const CComError&) {
            return;
        }
        m_returnedAfter = Clock::now() - start;
        // On a display the window is there once the display has it mapped under the
        // person's name, which the program does at its next turn after ShowWindow.
        const std::optional<std::string> xdotool = fixtures::ProxyProcess::FindProgram("xdotool");
        const char* title = mode == Mode::Watch ? "^fan$" : "^me$";
        const Clock::time_point end = Clock::now() + std::chrono::seconds(5);
        while (sdl && xdotool && Clock::now() < end && Run({*xdotool, "search", "--onlyvisible", "--name", title}) != 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        m_shownAfter = Clock::now() - start;
        m_bShown = true;
    }
    // The lobby lets the program go; it ends by itself a second later, or is ended.
    ~ProgramAtTable()
    {
        if (!m_connection)
            return;
        m_startGame.Release();
        const Clock::time_point end = Clock::now() + std::chrono::seconds(3);
        while (!Ended(Pid()) && Clock::now() < end)
            RunFor(50);
        if (!Ended(Pid())) {
            std::fprintf(stderr, "the program did not end after its release: ended by SIGTERM\n");
            kill(Pid(), SIGTERM);
        }
        m_connection->WaitForExit(false);
    }
    bool Shown() const { return m_bShown; }
    double ShownAfterSeconds() const { return std::chrono::duration<double>(m_shownAfter).count(); }
    double ReturnedAfterSeconds() const { return std::chrono::duration<double>(m_returnedAfter).count(); }
    int Pid() const { return m_connection->Pid(); }
    const CRobotTableServer& Server() const { return *m_server; }

private:
    static void WriteSetup(const std::string& file, Mode mode, uint16_t port)
    {
        const bool watch = mode == Mode::Watch;
        std::ofstream ini(file);
        ini << "[server]\naddress=127.0.0.1\nport=" << port << "\n"
            << "[table]\nseats=4\nmode=" << (watch ? "watch" : "play")
            << "\ndesk=3\nroom=1\nturn_time=20\nservice_type=1\ngame_type=2\nsub_type=3\n"
            << "[folders]\ndll_file=" << QORB_GAME_DIR << "/bin/veskres01.dll\n"
            << "[me]\nuser=" << (watch ? "fan" : "me") << "\nid=" << (watch ? 20 : 7) << "\n";
        const std::vector<PERSON> persons = CRobotTableServer::DeskPersons();
        ini << "[persons]\ncount=" << persons.size() << "\n";
        for (size_t i = 0; i < persons.size(); ++i) {
            const PERSON& p = persons[i];
            ini << "[person" << i + 1 << "]\nid=" << p.id << "\nusername=" << p.username << "\nnickname=" << p.nickname
                << "\nsex=1\nstatus=" << p.status << "\ndeskno=" << p.deskno << "\nseatno=" << p.seatno << "\n";
        }
    }

    std::unique_ptr<CRobotTableServer> m_server;
    CComPtr<IStartGame> m_startGame;
    std::shared_ptr<CLocalServerConnection> m_connection;
    Clock::duration m_returnedAfter{}; // until ShowWindow returned
    Clock::duration m_shownAfter{};    // until the display showed the window too
    bool m_bShown = false;
};

// The program started for one case, on the backend that the case's argument chooses;
// nothing, with the reason given, when the case cannot run here.
std::unique_ptr<ProgramAtTable> StartProgram(benchmark::State& state, Mode mode, int16_t hands)
{
    const bool sdl = state.range(0) == 1;
    if (sdl && !std::getenv("DISPLAY")) {
        state.SkipWithError("no display for the sdl backend: run the benchmark under xvfb-run");
        return nullptr;
    }
    if (!TheInstallation().Ready()) {
        state.SkipWithError("the game folder of the build cannot be registered");
        return nullptr;
    }
    auto program = std::make_unique<ProgramAtTable>(mode, sdl, hands);
    if (!program->Shown()) {
        state.SkipWithError("the lobby could not show the game window");
        return nullptr;
    }
    return program;
}

// From the lobby's CoCreateInstance until ShowWindow has returned with the game window shown
// and, on a display where xdotool is installed, until the display shows it.
void BM_LobbyStartToWindowShown(benchmark::State& state)
{
    double returned = 0;
    for (auto _ : state) {
        auto program = StartProgram(state, Mode::Play, 1);
        if (!program)
            return;
        state.SetIterationTime(program->ShownAfterSeconds());
        returned += program->ReturnedAfterSeconds();
        state.PauseTiming();
        // The table connects before the program is let go, as at every start.
        RunFor(500);
        state.ResumeTiming();
    }
    state.counters["show_window_returned_ms"] = 1000.0 * returned / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LobbyStartToWindowShown)->Arg(0)->Arg(1)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// The program at the table with its window open, waiting for its person: its resident
// memory and the share of one core it takes over ten seconds.
void BM_WaitingAtTable(benchmark::State& state)
{
    for (auto _ : state) {
        auto program = StartProgram(state, Mode::Play, 1);
        if (!program)
            return;
        // Connected and seated, the start button up: the program waits for its person to
        // press it (or for the start clock's two minutes).
        RunFor(3000);
        const double cpu = CpuSeconds(program->Pid());
        const Clock::time_point start = Clock::now();
        RunFor(10000);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.counters["cpu_percent"] = 100.0 * (CpuSeconds(program->Pid()) - cpu) / seconds;
        state.counters["rss_mb"] = ResidentMb(program->Pid());
    }
}
BENCHMARK(BM_WaitingAtTable)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

// A long game watched at the robot table: resident memory after hands 1, 50, 100 and 150,
// each taken at the next deal, and after the last hand, taken at the game over; flat when
// nothing leaks per hand.
void BM_LongGameMemory(benchmark::State& state)
{
    const char* handsSetting = std::getenv("QORB_BENCH_HANDS");
    const int16_t hands = static_cast<int16_t>(handsSetting ? std::max(1, std::atoi(handsSetting)) : 200);
    for (auto _ : state) {
        auto program = StartProgram(state, Mode::Watch, hands);
        if (!program)
            return;
        for (int hand : {1, 50, 100, 150}) {
            if (hand >= hands)
                continue;
            // Hand `hand` is over once the next one is dealt.
            RunFor(600000, [&] { return program->Server().Deals().size() > static_cast<size_t>(hand); });
            state.counters["rss_mb_hand" + std::to_string(hand)] = ResidentMb(program->Pid());
        }
        RunFor(1200000, [&] { return program->Server().IsOver(); });
        RunFor(1000);
        state.counters["rss_mb_hand" + std::to_string(hands)] = ResidentMb(program->Pid());
        state.counters["hands"] = static_cast<double>(program->Server().Deals().size());
    }
}
BENCHMARK(BM_LongGameMemory)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
