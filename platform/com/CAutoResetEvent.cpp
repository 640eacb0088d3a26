/*
 * Builds the event from a flag under a mutex; the flag keeps a Set that comes before the wait, and
 * repeated Sets before one wait count once.
 */
#include "platform/com/CAutoResetEvent.h"

void CAutoResetEvent::Set()
{
    {
        std::lock_guard lock(m_mutex);
        m_bSet = true;
    }
    m_signalled.notify_one();
}

void CAutoResetEvent::Wait()
{
    std::unique_lock lock(m_mutex);
    m_signalled.wait(lock, [this] { return m_bSet; });
    m_bSet = false;
}

bool CAutoResetEvent::WaitFor(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_mutex);
    if (!m_signalled.wait_for(lock, timeout, [this] { return m_bSet; })) return false;
    m_bSet = false;
    return true;
}
