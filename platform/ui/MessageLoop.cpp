/*
 * Runs handlers one step at a time on the loop's thread, from a locked queue of posts, polled
 * descriptors, a paint callback and a timer list. Run and RunUntil repeat DispatchReady and fall
 * into Wait once it finds nothing. Wait gives the backend its turn, then blocks in poll until a
 * descriptor, a wake-up or a time limit ends it. Other threads touch only the queue and the quit
 * code, both under the mutex, and then signal the eventfd so that a blocked poll returns.
 */
#include "platform/ui/MessageLoop.h"

#include "platform/sys/Diagnostics.h"
#include "platform/ui/SteadyClock.h"
#include "platform/ui/UiBackend.h"
#include "platform/ui/VirtualClock.h"

#include <algorithm>
#include <cerrno>
#include <exception>
#include <poll.h>
#include <tuple>
#include <utility>
#include <sys/eventfd.h>
#include <unistd.h>

namespace platform {
namespace {

// Win32 raises shorter periods to this minimum; a zero period would otherwise fire
// without end inside one advance of the virtual clock.
constexpr UINT kMinTimerMs = 10;

// A failure that escapes a handler ends that dispatch only; the program goes on.
template <class F>
void Guarded(F&& dispatch)
{
    try {
        dispatch();
    } catch (const std::exception& e) {
        Diag("MessageLoop: handler failed: %s", e.what());
    }
}

} // namespace

MessageLoop& MessageLoop::Main()
{
    // Never destroyed: targets with static storage may still forget themselves at exit.
    static MessageLoop* const loop = new MessageLoop(SelectedUiBackend() == UiBackend::Headless);
    return *loop;
}

MessageLoop::MessageLoop(bool virtualClock)
    : m_wakeFd(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
{
    if (virtualClock)
        m_clock = std::make_unique<VirtualClock>(*this);
    else
        m_clock = std::make_unique<SteadyClock>();
    if (m_wakeFd < 0)
        Diag("MessageLoop: eventfd failed, errno %d", errno);
}

MessageLoop::~MessageLoop()
{
    if (m_wakeFd >= 0)
        close(m_wakeFd);
}

void MessageLoop::PostTask(std::function<void()> task)
{
    {
        std::lock_guard lock(m_mutex);
        m_posted.push_back({.task = std::move(task)});
    }
    Wake();
}

void MessageLoop::Post(MessageTarget* target, UINT message, WPARAM wParam, LPARAM lParam)
{
    // An item without a task is dispatched through its target, so a null one must not enter the
    // queue.
    if (!target)
        return;
    {
        std::lock_guard lock(m_mutex);
        m_posted.push_back({target, message, wParam, lParam, {}});
    }
    Wake();
}

void MessageLoop::PostQuit(int code)
{
    {
        std::lock_guard lock(m_mutex);
        // The quit is kept outside the queue, so it overtakes items already posted; a later code
        // replaces an earlier one not yet taken.
        m_quit = code;
    }
    Wake();
}

int MessageLoop::Run()
{
    for (;;) {
        // Taking the quit clears it, so a later Run does not end at once on an old code.
        if (std::optional<int> code = TakeQuit(false))
            return *code;
        if (!DispatchReady())
            Wait();
    }
}

bool MessageLoop::RunUntil(const std::function<bool()>& done)
{
    for (;;) {
        // Tested before the first dispatch too: a condition that already holds returns without
        // running anything.
        if (done())
            return true;
        if (TakeQuit(true))
            return false;
        if (!DispatchReady())
            Wait();
    }
}

void MessageLoop::SetTimer(MessageTarget* target, UINT_PTR id, UINT ms)
{
    if (!target)
        return;
    const int64_t period = std::max(ms, kMinTimerMs);
    // Setting a timer again restarts its period from now and gives it a new order number, which
    // puts it behind others due at the same time.
    Timer timer{target, id, period, m_clock->Now() + period, m_nextTimerOrder++};
    auto same = std::find_if(m_timers.begin(), m_timers.end(),
                             [&](const Timer& t) { return t.target == target && t.id == id; });
    if (same != m_timers.end())
        *same = timer;
    else
        m_timers.push_back(timer);
}

void MessageLoop::KillTimer(MessageTarget* target, UINT_PTR id)
{
    std::erase_if(m_timers, [&](const Timer& t) { return t.target == target && t.id == id; });
}

int MessageLoop::WatchFd(int fd, bool read, bool write, std::function<void(bool readable, bool writable)> ready)
{
    // Ids count upwards and are not reused on removal, so a stale id does not reach a newer watch.
    const int id = m_nextWatchId++;
    m_watches[id] = Watch{fd, read, write, std::move(ready)};
    return id;
}

void MessageLoop::SetFdInterest(int watchId, bool read, bool write)
{
    auto watch = m_watches.find(watchId);
    if (watch == m_watches.end())
        return;
    watch->second.read = read;
    watch->second.write = write;
}

void MessageLoop::UnwatchFd(int watchId)
{
    m_watches.erase(watchId);
}

void MessageLoop::SetBackendTurn(std::function<void(bool dispatched)> turn, int maxWaitMs)
{
    m_backendTurn = std::move(turn);
    m_backendMaxWaitMs = maxWaitMs;
}

bool MessageLoop::DispatchReady()
{
    // The short circuit lets one source run per step, so posts made by a handler go before
    // descriptors, paints and timers.
    const bool dispatched = DispatchPosted() || DispatchFds(0) || DispatchPaint() || DispatchDueTimer();
    m_dispatchedSinceTurn = m_dispatchedSinceTurn || dispatched;
    return dispatched;
}

std::optional<int64_t> MessageLoop::TimerPeriod(const MessageTarget* target, UINT_PTR id) const
{
    for (const Timer& t : m_timers)
        if (t.target == target && t.id == id)
            return t.period;
    return std::nullopt;
}

std::optional<int64_t> MessageLoop::NextTimerDue() const
{
    std::optional<int64_t> due;
    for (const Timer& t : m_timers)
        if (!due || t.due < *due)
            due = t.due;
    return due;
}

void MessageLoop::Forget(MessageTarget* target)
{
    std::erase_if(m_timers, [&](const Timer& t) { return t.target == target; });
    // Only the queue is shared with other threads; the timers above need no lock. Tasks have a
    // null target and stay queued.
    std::lock_guard lock(m_mutex);
    std::erase_if(m_posted, [&](const Posted& p) { return p.target == target; });
}

bool MessageLoop::DispatchPosted()
{
    Posted item;
    {
        std::lock_guard lock(m_mutex);
        if (m_posted.empty())
            return false;
        // The item leaves the queue and the lock is released before the handler runs, so the
        // handler can post or open a nested loop without deadlock.
        item = std::move(m_posted.front());
        m_posted.pop_front();
    }
    Guarded([&] {
        if (item.task)
            item.task();
        else
            item.target->OnMessage(item.message, item.wParam, item.lParam);
    });
    return true;
}

bool MessageLoop::DispatchFds(int waitMs)
{
    // The wake descriptor takes slot 0, so ids[i] belongs to fds[i + 1].
    std::vector<pollfd> fds{{m_wakeFd, POLLIN, 0}};
    std::vector<int> ids;
    for (const auto& [id, watch] : m_watches) {
        // Left out entirely, because poll reports hang-ups and errors even when no events are
        // requested.
        if (!watch.read && !watch.write)
            continue;
        const short events = static_cast<short>((watch.read ? POLLIN : 0) | (watch.write ? POLLOUT : 0));
        fds.push_back({watch.fd, events, 0});
        ids.push_back(id);
    }
    const int ready = poll(fds.data(), fds.size(), waitMs);
    if (ready < 0 && errno == EINTR)
        return true; // Not idle: the caller looks again instead of jumping the clock.
    if (ready <= 0)
        return false;
    bool dispatched = false;
    if (fds[0].revents & POLLIN) {
        uint64_t count = 0;
        // Reading resets the eventfd's counter; otherwise every poll would find it ready and the
        // loop would never be idle.
        [[maybe_unused]] ssize_t drained = read(m_wakeFd, &count, sizeof count);
        dispatched = true;
    }
    for (size_t i = 0; i < ids.size(); ++i) {
        const short revents = fds[i + 1].revents;
        if (!revents)
            continue;
        // An earlier callback of this round may have dropped or changed the watch.
        auto watch = m_watches.find(ids[i]);
        if (watch == m_watches.end())
            continue;
        const bool broken = revents & (POLLHUP | POLLERR | POLLNVAL);
        const bool readable = watch->second.read && (revents & POLLIN || broken);
        // With both directions watched, a hang-up alone is reported as readable only.
        const bool writable = watch->second.write && (revents & POLLOUT || (broken && !watch->second.read));
        if (!readable && !writable)
            continue;
        // A copy, since the callback may unwatch itself and so destroy the stored function while
        // it runs.
        auto ready = watch->second.ready;
        Guarded([&] { ready(readable, writable); });
        dispatched = true;
    }
    return dispatched;
}

bool MessageLoop::DispatchPaint()
{
    bool painted = false;
    Guarded([&] { painted = m_paint && m_paint(); });
    return painted;
}

bool MessageLoop::DispatchDueTimer()
{
    const int64_t now = m_clock->Now();
    auto first = m_timers.end();
    // The earliest due time wins, and equal times go by order number.
    for (auto t = m_timers.begin(); t != m_timers.end(); ++t)
        if (t->due <= now && (first == m_timers.end() || std::tie(t->due, t->order) < std::tie(first->due, first->order)))
            first = t;
    if (first == m_timers.end())
        return false;
    // Due 100 with period 10: at 105 the next is 110, keeping the rhythm; at 135, 110 has also
    // passed, so it becomes 145.
    first->due += first->period;
    if (first->due <= now)
        first->due = now + first->period;
    // Copied out because the handler may set or kill timers, which can invalidate the iterator.
    MessageTarget* target = first->target;
    const UINT_PTR id = first->id;
    Guarded([&] { target->OnMessage(WM_TIMER, id, 0); });
    return true;
}

void MessageLoop::Wait()
{
    int maxWaitMs = -1;
    if (m_backendTurn) {
        // The flag is cleared before the turn starts, so work dispatched inside the turn counts
        // towards the next one.
        Guarded([&] { m_backendTurn(std::exchange(m_dispatchedSinceTurn, false)); });
        maxWaitMs = m_backendMaxWaitMs;
    }
    // Read after the turn, which may have set or killed timers.
    const std::optional<int64_t> due = NextTimerDue();
    int limit = m_clock->WaitLimit(due);
    // A negative value means no limit, so the smaller real limit wins: -1 and 10 give 10, 3 and 10
    // give 3.
    if (maxWaitMs >= 0 && (limit < 0 || limit > maxWaitMs))
        limit = maxWaitMs;
    if (DispatchFds(limit))
        m_dispatchedSinceTurn = true;
    else
        m_clock->OnIdle(due);
}

std::optional<int> MessageLoop::TakeQuit(bool keep)
{
    std::lock_guard lock(m_mutex);
    std::optional<int> code = m_quit;
    if (!keep)
        m_quit.reset();
    return code;
}

void MessageLoop::Wake()
{
    // Signals add up in the counter, so one read clears any number of them.
    const uint64_t one = 1;
    [[maybe_unused]] ssize_t written = write(m_wakeFd, &one, sizeof one);
}

void PostQuitMessage(int code)
{
    MessageLoop::Main().PostQuit(code);
}

} // namespace platform
