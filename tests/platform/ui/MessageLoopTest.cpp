/*
 * Tests the main message loop: timers, posted messages and tasks, watched descriptors, nested runs
 * and quitting. Recorders write what they receive to one shared log, and the tests compare that
 * log's order and times. The clock is virtual, so the times in the log are exact. Tests use the
 * same loop through Loop(), so one that installs a watch or a backend turn has to take it out
 * again.
 */
#include "platform/ui/MessageLoop.h"

#include "platform/sys/Diagnostics.h"
#include "platform/ui/VirtualClock.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace platform;

namespace {

MessageLoop& Loop() { return MessageLoop::Main(); }
// The cast to a reference throws std::bad_cast if the loop runs on another kind of clock, so a
// test cannot run on real time unnoticed.
VirtualClock& Clock() { return dynamic_cast<VirtualClock&>(Loop().GetClock()); }

// Ends at the first pass that dispatches nothing. A handler that posted again on every message
// would keep it from returning.
void Drain()
{
    while (Loop().DispatchReady()) {
    }
}

// Writes "name:what@ms" for every message, the time relative to the test's start.
class Recorder : public MessageTarget {
public:
    // The log is held by reference and must outlive the recorder.
    Recorder(std::string name, std::vector<std::string>& log, int64_t start)
        : m_name(std::move(name)), m_log(log), m_start(start) {}

    std::function<void(UINT, WPARAM)> onMessage;

    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM) override
    {
        // For WM_TIMER the wParam is the timer id. WM_USER is 1024, so WM_USER + 1 is logged as
        // "msg1025".
        const std::string what = message == WM_TIMER ? "timer" + std::to_string(wParam) : "msg" + std::to_string(message);
        m_log.push_back(m_name + ":" + what + "@" + std::to_string(Clock().Now() - m_start));
        // The hook runs after the entry is written, so a hook that throws still leaves its line in
        // the log.
        if (onMessage)
            onMessage(message, wParam);
        return 0;
    }

private:
    std::string m_name;
    std::vector<std::string>& m_log;
    int64_t m_start = 0;
};

class MessageLoopTest : public testing::Test {
protected:
    // Declared before the recorders that refer to it, so it is built first and destroyed last.
    std::vector<std::string> log;
    // Taken anew for each test, because the clock may already have been moved by earlier ones.
    int64_t start = Clock().Now();
    Recorder a{"a", log, start};
    Recorder b{"b", log, start};
};

using Log = std::vector<std::string>;

TEST_F(MessageLoopTest, TimersFireInDueOrderWithTiesInOrderOfSetting)
{
    Loop().SetTimer(&a, 1, 30);
    Loop().SetTimer(&a, 2, 10);
    Loop().SetTimer(&b, 1, 20);
    Clock().advance(35);
    // At 20 both a's timer 2 and b's timer 1 are due. Timer 2 goes first because it was set first,
    // although it was armed again at 10.
    EXPECT_EQ(log, (Log{"a:timer2@10", "a:timer2@20", "b:timer1@20", "a:timer1@30", "a:timer2@30"}));
    // The clock ends where advance was told to go, not at the last timer, which fired at 30.
    EXPECT_EQ(Clock().Now() - start, 35);
}

TEST_F(MessageLoopTest, SettingTheSameIdAgainReplacesTheTimer)
{
    Loop().SetTimer(&a, 1, 100);
    Clock().advance(60);
    // The first setting was due at 100. Setting it again at 60 moves that to 160, so nothing has
    // fired when the clock reaches 120.
    Loop().SetTimer(&a, 1, 100);
    Clock().advance(60);
    EXPECT_TRUE(log.empty());
    // Set at 120 with a period of 50, the timer is due at 170 and 220. The advance ends exactly at
    // 220 and still fires it.
    Loop().SetTimer(&a, 1, 50);
    Clock().advance(100);
    EXPECT_EQ(log, (Log{"a:timer1@170", "a:timer1@220"}));
}

TEST_F(MessageLoopTest, KillTimerStopsOnlyThatTargetAndId)
{
    // Three timers differ in target or id only, so killing one by a partial match would also
    // remove another.
    Loop().SetTimer(&a, 1, 10);
    Loop().SetTimer(&a, 2, 10);
    Loop().SetTimer(&b, 1, 10);
    Loop().KillTimer(&a, 1);
    Clock().advance(10);
    EXPECT_EQ(log, (Log{"a:timer2@10", "b:timer1@10"}));
    Loop().KillTimer(&a, 2);
    Loop().KillTimer(&b, 1);
    Clock().advance(100);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(MessageLoopTest, TimerKilledByAnEarlierHandlerDueAtTheSameTimeDoesNotFire)
{
    // Both timers are due at 10 and a's runs first. The loop must not fire b's timer from a list
    // of due timers made before the kill.
    a.onMessage = [&](UINT, WPARAM) { Loop().KillTimer(&b, 1); };
    Loop().SetTimer(&a, 1, 10);
    Loop().SetTimer(&b, 1, 10);
    Clock().advance(10);
    EXPECT_EQ(log, (Log{"a:timer1@10"}));
}

TEST_F(MessageLoopTest, PostedWorkRunsBetweenTimersOfOneAdvance)
{
    a.onMessage = [&](UINT message, WPARAM) {
        if (message == WM_TIMER)
            Loop().Post(&b, WM_USER + 1, 0, 0);
    };
    Loop().SetTimer(&a, 1, 10);
    Clock().advance(25);
    // Each posted message carries the time of the timer that posted it: the queue is emptied
    // before the clock moves on from 10 to 20.
    EXPECT_EQ(log, (Log{"a:timer1@10", "b:msg1025@10", "a:timer1@20", "b:msg1025@20"}));
}

TEST_F(MessageLoopTest, ZeroPeriodIsRaisedToTheMinimum)
{
    Loop().SetTimer(&a, 1, 0);
    Clock().advance(30);
    // The minimum is 10 ms. With a period of zero the timer would be due again at the same
    // instant.
    EXPECT_EQ(log, (Log{"a:timer1@10", "a:timer1@20", "a:timer1@30"}));
}

TEST_F(MessageLoopTest, NestedLoopDispatchesTimersAndPostedMessagesAndReturns)
{
    int ticks = 0;
    a.onMessage = [&](UINT message, WPARAM) {
        // Only the third tick posts, so b's message can come no earlier than 3000.
        if (message == WM_TIMER && ++ticks == 3)
            Loop().Post(&b, WM_USER, 0, 0);
    };
    bool done = false;
    b.onMessage = [&](UINT, WPARAM) { done = true; };
    Loop().SetTimer(&a, 7, 1000);
    Loop().SetTimer(&b, 8, 60000);
    // Nothing advances the clock here: with no work ready, the loop itself moves it to the next
    // due timer. It returns true because the condition was met, long before b's timer at 60000.
    EXPECT_TRUE(Loop().RunUntil([&] { return done; }));
    EXPECT_EQ(log, (Log{"a:timer7@1000", "a:timer7@2000", "a:timer7@3000", "b:msg1024@3000"}));
}

TEST_F(MessageLoopTest, ReadyDescriptorIsDispatchedBeforeTheClockJumpsToATimer)
{
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // The byte is in the pipe before the loop runs, so the descriptor is ready at the first look.
    ASSERT_EQ(write(fds[1], "r", 1), 1);
    bool got = false;
    const int watch = Loop().WatchFd(fds[0], true, false, [&](bool readable, bool) {
        char c;
        got = readable && read(fds[0], &c, 1) == 1;
    });
    Loop().SetTimer(&a, 205, 45000);
    EXPECT_TRUE(Loop().RunUntil([&] { return got; }));
    // Had the loop looked at timers first, the clock would have jumped 45000 ms and timer 205
    // would be in the log.
    EXPECT_EQ(Clock().Now(), start);
    EXPECT_TRUE(log.empty());
    // The watch goes before the descriptor is closed, since the system may give the same number to
    // a new one.
    Loop().UnwatchFd(watch);
    close(fds[0]);
    close(fds[1]);
}

TEST_F(MessageLoopTest, QuitInsideANestedLoopEndsItAndReachesTheOuterLoop)
{
    // Optional, so that a nested run that never happened is told apart from one that returned
    // false.
    std::optional<bool> nested;
    Loop().PostTask([&] {
        // Queued before the nested loop starts, so it is the nested loop that meets the quit. Its
        // condition is always false, which leaves the quit as the only way out.
        Loop().PostTask([] { PostQuitMessage(7); });
        nested = Loop().RunUntil([] { return false; });
        Loop().Post(&a, WM_USER, 0, 0);
    });
    EXPECT_EQ(Loop().Run(), 7);
    EXPECT_EQ(nested, false);
    // The quit ends the outer loop at once; what the nested loop's caller posted stays queued.
    EXPECT_EQ(log, (Log{}));
    Drain();
    EXPECT_EQ(log, (Log{"a:msg1024@0"}));
}

TEST_F(MessageLoopTest, QuitFromAnotherThreadEndsRun)
{
    // The quit may come before Run starts waiting or while it waits, and it has to end the loop in
    // both cases.
    std::thread other([] { PostQuitMessage(3); });
    EXPECT_EQ(Loop().Run(), 3);
    other.join();
}

TEST_F(MessageLoopTest, TaskPostedFromAnotherThreadRunsOnTheLoopThread)
{
    std::thread::id ranOn;
    std::thread other([&] {
        Loop().PostTask([&] {
            // Written and read on the same thread when the test passes, so ranOn needs no lock.
            ranOn = std::this_thread::get_id();
            PostQuitMessage(0);
        });
    });
    EXPECT_EQ(Loop().Run(), 0);
    other.join();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(MessageLoopTest, BackendTurnThatLiftsItsBoundSleepsUntilWorkArrives)
{
    // A backend looks for input every millisecond until it has a descriptor to wait on.
    int turns = 0;
    Loop().SetBackendTurn(
        [&](bool) {
            ++turns;
            // Without this the wait would stay bounded at 1 ms, and the 100 ms before the quit
            // would take many turns.
            Loop().SetBackendMaxWait(-1);
        },
        1);
    std::thread other([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        PostQuitMessage(0);
    });
    EXPECT_EQ(Loop().Run(), 0);
    other.join();
    // The installed function refers to the local turns, so it must be gone before this test
    // returns.
    Loop().SetBackendTurn({}, -1);
    // The first wait was bounded, the next one lasted until the quit came.
    EXPECT_LE(turns, 2);
}

TEST_F(MessageLoopTest, WatchedPipeReportsReadinessUntilUnwatched)
{
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    Log seen;
    auto report = [&](const char* end) {
        return [&seen, end](bool readable, bool writable) {
            seen.push_back(std::string(end) + (readable ? " r" : "") + (writable ? " w" : ""));
        };
    };
    const int reader = Loop().WatchFd(fds[0], true, false, report("reader"));
    const int writer = Loop().WatchFd(fds[1], false, true, report("writer"));
    // The pipe is empty, so the reader has nothing to report, while the writer has room.
    Loop().DispatchReady();
    EXPECT_EQ(seen, (Log{"writer w"}));

    // An empty pipe end is writable nearly all the time. Without dropping this interest the writer
    // would report again on the next pass.
    Loop().SetFdInterest(writer, false, false);
    ASSERT_EQ(write(fds[1], "x", 1), 1);
    seen.clear();
    Loop().DispatchReady();
    EXPECT_EQ(seen, (Log{"reader r"}));

    char c;
    ASSERT_EQ(read(fds[0], &c, 1), 1);
    seen.clear();
    // With the byte read and the writer silenced nothing is ready, so the pass returns false.
    EXPECT_FALSE(Loop().DispatchReady());
    EXPECT_TRUE(seen.empty());

    // A hang-up reads as readable, so the owner's next read finds the end.
    Loop().UnwatchFd(writer);
    close(fds[1]);
    Loop().DispatchReady();
    EXPECT_EQ(seen, (Log{"reader r"}));

    Loop().UnwatchFd(reader);
    seen.clear();
    EXPECT_FALSE(Loop().DispatchReady());
    EXPECT_TRUE(seen.empty());
    close(fds[0]);
}

TEST_F(MessageLoopTest, DestroyedTargetGetsNothing)
{
    auto gone = std::make_unique<Recorder>("gone", log, start);
    Loop().Post(gone.get(), WM_USER, 0, 0);
    Loop().SetTimer(gone.get(), 1, 10);
    Loop().Post(&a, WM_USER, 0, 0);
    // The loop was given a plain pointer, so destroying the target has to cancel both its queued
    // message and its timer. The message to a, queued after them, still arrives.
    gone.reset();
    Clock().advance(100);
    EXPECT_EQ(log, (Log{"a:msg1024@0"}));
}

TEST_F(MessageLoopTest, TargetDestroyedByAnEarlierMessageGetsNoLaterOne)
{
    auto gone = std::make_unique<Recorder>("gone", log, start);
    // Here the target goes while the queue is being worked through, after its own message was
    // already posted.
    a.onMessage = [&](UINT, WPARAM) { gone.reset(); };
    Loop().Post(&a, WM_USER, 0, 0);
    Loop().Post(gone.get(), WM_USER, 0, 0);
    Drain();
    EXPECT_EQ(log, (Log{"a:msg1024@0"}));
}

TEST_F(MessageLoopTest, FailingHandlerIsReportedAndTheLoopGoesOn)
{
    ClearDiagnostics();
    a.onMessage = [](UINT, WPARAM) { throw std::runtime_error("bad seat 9"); };
    Loop().Post(&a, WM_USER, 0, 0);
    Loop().Post(&b, WM_USER, 0, 0);
    Drain();
    EXPECT_TRUE(DiagnosticsContain("bad seat 9"));
    // The entry for b shows that the exception ended only a's handler, not the loop.
    EXPECT_EQ(log, (Log{"a:msg1024@0", "b:msg1024@0"}));
}

} // namespace
