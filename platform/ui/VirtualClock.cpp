/*
 * Keeps a simulated time that jumps to the next timer when the loop is idle, or steps from timer
 * to timer in advance.
 */
#include "platform/ui/VirtualClock.h"

#include "platform/ui/MessageLoop.h"

#include <algorithm>

namespace platform {

int VirtualClock::WaitLimit(std::optional<int64_t> due) const
{
    return due ? kIdleGraceMs : -1;
}

void VirtualClock::OnIdle(std::optional<int64_t> due)
{
    if (due && *due > m_now)
        m_now = *due;
}

void VirtualClock::advance(int64_t ms)
{
    const int64_t end = m_now + ms;
    for (;;) {
        while (m_loop.DispatchReady()) {
        }
        std::optional<int64_t> due = m_loop.NextTimerDue();
        if (!due || *due > end)
            break;
        // A timer that is already overdue must not turn the clock back.
        m_now = std::max(m_now, *due);
    }
    m_now = end;
}

} // namespace platform
