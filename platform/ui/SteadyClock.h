#pragma once
// The real clock: a monotonic clock; the loop sleeps in its wait until the next timer is due.

#include "platform/ui/Clock.h"

namespace platform {

class SteadyClock final : public Clock {
public:
    int64_t Now() const override;
    int WaitLimit(std::optional<int64_t> due) const override;
    void OnIdle(std::optional<int64_t>) override {}
};

} // namespace platform
