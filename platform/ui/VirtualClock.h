#pragma once
// The headless clock: time moves only when a test advances it or when the loop is idle.
//
// Idle policy: when a loop (Run or a nested RunUntil) finds nothing posted, no watched file
// descriptor ready and only timers pending, it jumps to the next due timer. "Nothing ready"
// is decided after a short real wait (kIdleGraceMs) on the watched descriptors and on posts
// from other threads, so that a reply from a loopback server or another thread arrives
// before a long watchdog timer is jumped to. With no timer pending the loop waits for input
// without bound, as a real one does.

#include "platform/ui/Clock.h"

namespace platform {

class MessageLoop;

class VirtualClock final : public Clock {
public:
    static constexpr int kIdleGraceMs = 20;

    explicit VirtualClock(MessageLoop& loop) : m_loop(loop) {}

    int64_t Now() const override { return m_now; }
    int WaitLimit(std::optional<int64_t> due) const override;
    void OnIdle(std::optional<int64_t> due) override;

    // Moves time forward by `ms`, firing every timer due up to then in due order and
    // dispatching the posted work and ready descriptors between them.
    void advance(int64_t ms);

private:
    MessageLoop& m_loop;
    int64_t m_now = 0;
};

} // namespace platform
