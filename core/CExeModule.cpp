/*
 * Registers the StartGame class with the COM server module and ends the program when its locks are
 * gone. A monitor thread sleeps on the shut-down event, waits for a quiet period and posts the
 * quit if the lock count is zero. Its time-outs are main-loop timers, and an expired timer sets
 * the same event; the wait number and the flag under the mutex tell a time-out from real activity.
 */
#include "core/CExeModule.h"

#include "common/IStartGame.h"
#include "core/CStartGame.h"
#include "core/CTaveloApp.h"
#include "platform/ui/MessageLoop.h"

namespace {

constexpr UINT WM_MONITOR_SETTIMER = WM_USER + 1;
constexpr UINT WM_MONITOR_KILLTIMER = WM_USER + 2;
constexpr UINT kIdleShutdownMs = 1000;

HRESULT CreateStartGame(CComModule& module, const IID& iid, void** ppv)
{
    return CComObject<CStartGame>::CreateInstance(&module, iid, ppv, static_cast<CExeModule&>(module).App());
}

} // namespace

CExeModule::CExeModule(CTaveloApp& app)
    : CComExeModule({ComClassEntry{
                         .clsid = CLSID_StartGame,
                         .description = "StartGame Class",
                         .progId = "ZarnelGame1.StartGame.1",
                         .versionIndependentProgId = "ZarnelGame1.StartGame",
                         .createInstance = CreateStartGame,
                         .kind = ComServerKind::LocalServer,
                         .appId = APPID_ZarnelGame1,
                     }},
                    ComTypeLibEntry{LIBID_ZARNELGAME1Lib, 1, 0, "ZarnelGame1 1.0 Type Library"}),
      m_app(app)
{
}

CExeModule::~CExeModule()
{
    Term();
}

void CExeModule::StartMonitor()
{
    // The thread stays joinable after it has posted the quit, so a second start does nothing until
    // Term has joined it.
    if (m_monitor.joinable()) return;
    m_bStop = false;
    m_monitor = std::thread([this] { MonitorShutdown(); });
}

void CExeModule::Term()
{
    if (!m_monitor.joinable()) return;
    // The flag must be set before the event: a monitor that woke and still read false would go on
    // waiting, and the join below would block.
    m_bStop = true;
    ShutdownEvent().Set();
    m_monitor.join();
}

void CExeModule::MonitorShutdown()
{
    for (;;) {
        ShutdownEvent().Wait();
        if (m_bStop) return;
        // A release that raced the time-out set the activity flag after the wait ended; it
        // counts as the event arriving in time.
        bool bActive = true;
        while (bActive) {
            // Each round needs a whole quiet period: activity 400 ms into a wait starts a new one
            // of 1000 ms.
            ClearActivity();
            bActive = WaitForShutdownEvent(kIdleShutdownMs) || Activity();
            if (m_bStop) return;
        }
        if (GetLockCount() == 0) break;
    }
    platform::PostQuitMessage(0);
}

bool CExeModule::WaitForShutdownEvent(UINT ms)
{
    UINT_PTR wait = 0;
    {
        std::lock_guard lock(m_mutex);
        wait = ++m_nWait;
        m_bTimedOut = false;
    }
    platform::MessageLoop::Main().Post(&m_timeout, WM_MONITOR_SETTIMER, wait, ms);
    ShutdownEvent().Wait();
    bool bTimedOut = false;
    {
        std::lock_guard lock(m_mutex);
        bTimedOut = m_bTimedOut;
        // Makes a late timer stale: wait 1 leaves 2 here, so OnTimeout(1) no longer matches.
        ++m_nWait;
    }
    if (!bTimedOut) platform::MessageLoop::Main().Post(&m_timeout, WM_MONITOR_KILLTIMER, wait, 0);
    return !bTimedOut;
}

void CExeModule::OnTimeout(UINT_PTR wait)
{
    {
        std::lock_guard lock(m_mutex);
        if (wait != m_nWait) return;
        m_bTimedOut = true;
    }
    ShutdownEvent().Set();
}

LRESULT CExeModule::CTimeout::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    platform::MessageLoop& loop = platform::MessageLoop::Main();
    switch (message) {
    case WM_MONITOR_SETTIMER:
        loop.SetTimer(this, wParam, static_cast<UINT>(lParam));
        break;
    case WM_MONITOR_KILLTIMER:
        loop.KillTimer(this, wParam);
        break;
    case WM_TIMER:
        loop.KillTimer(this, wParam);
        m_module.OnTimeout(wParam);
        break;
    }
    return 0;
}
