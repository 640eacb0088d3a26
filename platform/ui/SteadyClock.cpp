/*
 * Reads monotonic time in milliseconds and turns a due time into a poll timeout.
 */
#include "platform/ui/SteadyClock.h"

#include <algorithm>
#include <chrono>

namespace platform {

int64_t SteadyClock::Now() const
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

int SteadyClock::WaitLimit(std::optional<int64_t> due) const
{
    if (!due)
        return -1;
    // An overdue timer gives 0, since a negative timeout would wait forever.
    return static_cast<int>(std::clamp<int64_t>(*due - Now(), 0, INT32_MAX));
}

} // namespace platform
