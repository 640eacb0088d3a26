#pragma once
// The program's COM server module: the object map with the one class StartGame, and the
// monitor thread that ends the program one second after the last lock on the server went.

#include "platform/com/CComExeModule.h"
#include "platform/ui/Message.h"

#include <atomic>
#include <mutex>
#include <thread>

class CTaveloApp;

class CExeModule : public CComExeModule {
public:
    explicit CExeModule(CTaveloApp& app);
    ~CExeModule() override;

    CTaveloApp& App() const { return m_app; }

    // The monitor runs until it posts the quit to the main loop, or until Term.
    void StartMonitor();
    void Term();

private:
    // The monitor's time-outs are timers of the main loop, so they pass on its clock (the
    // virtual one of the headless backend); the monitor thread asks for them by message.
    class CTimeout final : public platform::MessageTarget {
    public:
        explicit CTimeout(CExeModule& module) : m_module(module) {}
        LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    private:
        CExeModule& m_module;
    };

    void MonitorShutdown();
    // True when the shut-down event came within the time.
    bool WaitForShutdownEvent(UINT ms);
    void OnTimeout(UINT_PTR wait);

    CTaveloApp& m_app;
    std::thread m_monitor;
    std::atomic<bool> m_bStop = false;
    std::mutex m_mutex;
    UINT_PTR m_nWait = 0; // the wait in progress; a timer of an earlier wait is stale
    bool m_bTimedOut = false;
    CTimeout m_timeout{*this};
};
