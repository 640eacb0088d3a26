#pragma once
// An auto-reset event between threads: Set wakes one waiter (or the next one to wait) and
// the event resets itself as that wait returns.

#include <chrono>
#include <condition_variable>
#include <mutex>

class CAutoResetEvent {
public:
    void Set();
    void Wait();
    // False when the time passed without the event.
    bool WaitFor(std::chrono::milliseconds timeout);

private:
    std::mutex m_mutex;
    std::condition_variable m_signalled;
    bool m_bSet = false;
};
