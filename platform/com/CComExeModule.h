#pragma once
// The module object of a local-server program: besides the object map and the lock count,
// the activity flag and the shut-down event that the server's monitor thread watches, and
// the main thread that the monitor's quit goes to.

#include "platform/com/CAutoResetEvent.h"
#include "platform/com/CComModule.h"

#include <atomic>
#include <thread>

class CComExeModule : public CComModule {
public:
    using CComModule::CComModule;

    // The release of the last lock sets the activity flag and signals the event.
    int32_t Unlock() override;

    void SetMainThread(std::thread::id id) { m_mainThread = id; }
    std::thread::id MainThread() const { return m_mainThread; }
    bool Activity() const { return m_bActivity.load(); }
    void ClearActivity() { m_bActivity = false; }
    CAutoResetEvent& ShutdownEvent() { return m_shutdownEvent; }

private:
    std::atomic<bool> m_bActivity = false;
    CAutoResetEvent m_shutdownEvent;
    std::thread::id m_mainThread = std::this_thread::get_id();
};
