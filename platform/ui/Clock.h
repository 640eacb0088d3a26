#pragma once
// The time source of the message loop, in milliseconds: real for the sdl backend, virtual
// for the headless one.

#include <cstdint>
#include <optional>

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;

    virtual int64_t Now() const = 0;
    // How long the loop may block waiting for input when the next timer is due at `due`
    // (none: no timer); -1 waits for input without bound.
    virtual int WaitLimit(std::optional<int64_t> due) const = 0;
    // The loop waited that long and nothing came.
    virtual void OnIdle(std::optional<int64_t> due) = 0;
};

} // namespace platform
