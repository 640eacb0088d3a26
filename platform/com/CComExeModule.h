#pragma once
// The module object of a local-server program: besides the object map and the lock count,
// the activity flag and the shut-down event that the server's monitor thread watches.

#include "platform/com/CAutoResetEvent.h"
#include "platform/com/CComModule.h"

#include <atomic>

class CComExeModule : public CComModule {
public:
    using CComModule::CComModule;

    // The release of the last lock sets the activity flag and signals the event.
    int32_t Unlock() override;

    bool Activity() const { return m_bActivity.load(); }
    void ClearActivity() { m_bActivity = false; }
    CAutoResetEvent& ShutdownEvent() { return m_shutdownEvent; }

private:
    std::atomic<bool> m_bActivity = false;
    CAutoResetEvent m_shutdownEvent;
};
