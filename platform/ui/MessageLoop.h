#pragma once
// The main thread's message loop: posted messages and tasks, window timers, watched file
// descriptors and nested (modal) loops. Post, PostTask and PostQuit may be called from any
// thread; everything else belongs to the loop's own thread, where all dispatching happens.

#include "platform/ui/Clock.h"
#include "platform/ui/Message.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace platform {

class MessageLoop {
public:
    // The clock follows the backend: virtual for headless, real for sdl.
    static MessageLoop& Main();

    MessageLoop(const MessageLoop&) = delete;
    MessageLoop& operator=(const MessageLoop&) = delete;
    ~MessageLoop();

    Clock& GetClock() { return *m_clock; }

    void PostTask(std::function<void()> task);
    void Post(MessageTarget* target, UINT message, WPARAM wParam, LPARAM lParam);
    void PostQuit(int code);

    // Dispatches until a quit arrives; returns its code.
    int Run();
    // A nested loop: dispatches everything until `done` holds (checked after every
    // dispatch) and returns true, or until a quit arrives, which stays posted for the outer
    // loop, and returns false.
    bool RunUntil(const std::function<bool()>& done);

    // Window timers, keyed by (target, id): setting an id again replaces its timer. Each
    // arrives as WM_TIMER with the id in wParam, in due order; one that fell behind the
    // clock fires once, not once per missed period. A timer is due again before its handler
    // runs, so a handler that opens a modal loop sees its own timer again inside it.
    void SetTimer(MessageTarget* target, UINT_PTR id, UINT ms);
    void KillTimer(MessageTarget* target, UINT_PTR id);
    // The period of the target's timer `id`; empty when it has none.
    std::optional<int64_t> TimerPeriod(const MessageTarget* target, UINT_PTR id) const;

    // The callback runs on the loop thread with what the descriptor is ready for; a hang-up
    // or error counts as readable (or writable when only writing is watched), so the
    // owner's next read or write finds it. Readiness is level-triggered: a callback that
    // leaves the descriptor ready is called again, also from a nested loop it opens.
    // Returns the watch id.
    int WatchFd(int fd, bool read, bool write, std::function<void(bool readable, bool writable)> ready);
    void SetFdInterest(int watchId, bool read, bool write);
    void UnwatchFd(int watchId);

    // Pending paints, run when nothing is posted and no descriptor is ready, before timers;
    // it answers whether it painted anything.
    void SetPaintHandler(std::function<bool()> paint) { m_paint = std::move(paint); }
    // A backend with its own event queue takes its turn before every wait: it shows what was
    // drawn (`dispatched`: whether anything ran since its last turn) and posts the input it
    // has; the wait then blocks at most `maxWaitMs` (-1: until a descriptor, a post or a
    // timer wakes it), so input that has no descriptor to watch is still taken up soon.
    void SetBackendTurn(std::function<void(bool dispatched)> turn, int maxWaitMs);
    // A turn may change that bound for the waits that follow it, as the backend's sources of
    // input come and go.
    void SetBackendMaxWait(int maxWaitMs) { m_backendMaxWaitMs = maxWaitMs; }

    // One step without waiting: a posted item, else the ready descriptors, else the pending
    // paints, else one due timer. False when nothing was ready.
    bool DispatchReady();
    std::optional<int64_t> NextTimerDue() const;

    // Drops everything pending for the target; its destructor calls this.
    void Forget(MessageTarget* target);

private:
    struct Posted {
        MessageTarget* target = nullptr;
        UINT message = WM_NULL;
        WPARAM wParam = 0;
        LPARAM lParam = 0;
        std::function<void()> task;
    };
    struct Timer {
        MessageTarget* target = nullptr;
        UINT_PTR id = 0;
        int64_t period = 0;
        int64_t due = 0;
        uint64_t order = 0;
    };
    struct Watch {
        int fd = -1;
        bool read = false;
        bool write = false;
        std::function<void(bool, bool)> ready;
    };

    explicit MessageLoop(bool virtualClock);

    bool DispatchPosted();
    bool DispatchFds(int waitMs);
    bool DispatchPaint();
    bool DispatchDueTimer();
    void Wait();
    std::optional<int> TakeQuit(bool keep);
    void Wake();

    std::unique_ptr<Clock> m_clock;
    int m_wakeFd = -1;

    std::mutex m_mutex;
    std::deque<Posted> m_posted;
    std::optional<int> m_quit;

    std::vector<Timer> m_timers;
    uint64_t m_nextTimerOrder = 0;
    std::map<int, Watch> m_watches;
    std::function<bool()> m_paint;
    std::function<void(bool)> m_backendTurn;
    int m_backendMaxWaitMs = -1;
    // The backend's first turn shows whatever was drawn before the loop started.
    bool m_dispatchedSinceTurn = true;
    int m_nextWatchId = 1;
};

// The Win32-like free function: a quit for the main loop, from any thread.
void PostQuitMessage(int code);

} // namespace platform
