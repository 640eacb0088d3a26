/*
 * Starts and stops the program as a COM server and holds what lives as long as the process.
 * InitInstance brings up sockets, OLE, COM and GDI+ and notes in members what succeeded;
 * ExitInstance releases what those members name and clears them, so a second run, as from the
 * destructor after Run, finds nothing left to release. In between, Run serves the message loop.
 * LoadStyleDlls belongs after the lobby's set-up calls, because it searches the folder of the
 * library path they store.
 */
#include "core/CTaveloApp.h"

#include "common/CStartGameProxy.h"
#include "common/IStartGame.h"
#include "core/CommandLineSwitches.h"
#include "core/IAppShell.h"
#include "platform/com/ComActivation.h"
#include "platform/com/ComClassObjects.h"
#include "platform/com/Ole.h"
#include "platform/gfx/GdiplusStartup.h"
#include "platform/sys/Diagnostics.h"
#include "platform/sys/NamedMutex.h"
#include "platform/sys/Path.h"
#include "platform/sys/Registry.h"
#include "platform/sys/ResourceLibrary.h"
#include "platform/sys/Sound.h"
#include "platform/sys/Text.h"
#include "platform/sys/WinSock.h"
#include "platform/ui/MessageLoop.h"

#include <charconv>
#include <cstdio>

CTaveloApp theApp;

namespace {

constexpr std::string_view kStyleKey = "Software\\tormica\\zarnel_gamestyle";
constexpr size_t kStyleTextMax = 20;

// The decimal number at the start of the text (blanks and a sign allowed), 0 without one.
int DecimalValue(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    // from_chars accepts a minus sign but no plus, so the plus is removed here. For " +7abc" the
    // result is 7.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    // from_chars leaves the value untouched when there is no number or it does not fit an int, so
    // both cases give 0.
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::string ResDllName(int nGameStyle)
{
    // The style number is followed by a fixed 1: style 0 gives "veskres01.dll", style 2 gives
    // "veskres21.dll".
    return "veskres" + std::to_string(nGameStyle) + "1.dll";
}

} // namespace

CTaveloApp::CTaveloApp() = default;

CTaveloApp::~CTaveloApp()
{
    // Covers the ways out that did not pass through Run; after Run the members are already
    // cleared.
    ExitInstance();
}

void CTaveloApp::SetCommandLine(std::vector<std::string> args)
{
    m_args = std::move(args);
    m_strCmdLine.clear();
    for (const std::string& arg : m_args) {
        if (!m_strCmdLine.empty()) m_strCmdLine += ' ';
        m_strCmdLine += arg;
    }
}

BOOL CTaveloApp::InitInstance()
{
    WSADATA wsaData;
    if (int error = WSAStartup(MAKEWORD(2, 0), &wsaData); error != 0) {
        ShowMessage("WSAStartup failed with error \n");
        return FALSE;
    }
    m_bWinsockStarted = true;
    // A start-up that succeeded with another version is undone at once and its flag cleared, so
    // that ExitInstance does not call WSACleanup a second time.
    if (wsaData.wVersion != MAKEWORD(2, 0)) {
        std::fputs("\nWinSock version not supported\n", stderr);
        WSACleanup();
        m_bWinsockStarted = false;
        return FALSE;
    }

    if (FAILED(OleInitialize(nullptr))) {
        ShowMessage("OLE Initialization Failed!");
        return FALSE;
    }
    m_bOleStarted = true;

    // OLE has already initialised COM on this thread, so this normally answers S_FALSE. That is a
    // success as well and needs its own CoUninitialize.
    m_bComStarted = SUCCEEDED(CoInitialize(nullptr));
    // ActiveX control containment needs no set-up on this platform.

    m_bModuleStarted = true;

    Gdiplus::GdiplusStartupInput gdiplusInput;
    // A zero token marks GDI+ as not started; the start-up goes on without it.
    if (Gdiplus::GdiplusStartup(&m_gdiplusToken, &gdiplusInput, nullptr) != Gdiplus::Ok) m_gdiplusToken = 0;
    // 3-D dialog controls and the document template need no set-up either: ShowWindow makes
    // the main frame itself, and no document is ever opened.

    m_module.StartMonitor();

    // The registration switches do their work and end the program before any class object is
    // offered.
    switch (FindServerSwitch(m_strCmdLine)) {
    case ServerSwitch::UnregServer:
        m_module.UnregisterServer();
        return FALSE;
    case ServerSwitch::RegServer:
        m_module.RegisterServer();
        return FALSE;
    case ServerSwitch::None:
        break;
    }

    m_module.RegisterServer();
    RegisterClassObjects();

    // A start by hand ends here with FALSE; the mutex handle is held until ExitInstance closes it.
    if (!IsStartedByCom(m_args)) {
        m_hSingleInstanceMutex = OpenMutex(MUTEX_ALL_ACCESS, FALSE, "zarnel");
        if (!m_hSingleInstanceMutex) m_hSingleInstanceMutex = CreateMutex(nullptr, TRUE, "zarnel");
        return FALSE;
    }
    return TRUE;
}

int CTaveloApp::Run()
{
    m_nExitCode = platform::MessageLoop::Main().Run();
    return ExitInstance();
}

int CTaveloApp::ExitInstance()
{
    if (m_hSingleInstanceMutex) {
        CloseHandle(m_hSingleInstanceMutex);
        m_hSingleInstanceMutex = nullptr;
    }
    DeletePersons();
    if (m_hPictureDll) {
        FreeLibrary(m_hPictureDll);
        m_hPictureDll = nullptr;
    }
    if (m_hResDll) {
        FreeLibrary(m_hResDll);
        m_hResDll = nullptr;
    }
    if (m_gdiplusToken) {
        Gdiplus::GdiplusShutdown(m_gdiplusToken);
        m_gdiplusToken = 0;
    }
    // The class objects are withdrawn before the module is terminated and COM is closed, because
    // both are still needed to revoke them.
    RevokeClassObjects();
    if (m_bModuleStarted) {
        m_module.Term();
        m_bModuleStarted = false;
    }
    if (m_bWinsockStarted) {
        WSACleanup();
        m_bWinsockStarted = false;
    }
    if (m_bComStarted) {
        CoUninitialize();
        m_bComStarted = false;
    }
    // The framework's own part: OLE goes last.
    if (m_bOleStarted) {
        OleUninitialize();
        m_bOleStarted = false;
    }
    return m_nExitCode;
}

void CTaveloApp::RegisterClassObjects()
{
    // The marshaller comes first, so that it is in place when a client in another process connects
    // to a class object.
    RegisterInterfaceMarshaller(StartGameMarshaller());
    for (const ComClassEntry& entry : m_module.Classes()) {
        CComPtr<IUnknown> factory;
        // One class that fails does not keep the others from being registered; cookies are kept
        // for the successful ones.
        if (FAILED(m_module.GetClassObject(entry.clsid, IUnknown::iid, reinterpret_cast<void**>(&factory)))) continue;
        DWORD cookie = 0;
        if (SUCCEEDED(CoRegisterClassObject(entry.clsid, factory, CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE, &cookie)))
            m_classObjectCookies.push_back(cookie);
    }
}

void CTaveloApp::RevokeClassObjects()
{
    for (DWORD cookie : m_classObjectCookies) CoRevokeClassObject(cookie);
    m_classObjectCookies.clear();
}

BOOL CTaveloApp::LoadStyleDlls()
{
    HKEY key = nullptr;
    std::string value;
    // A readable value sets the style. If the key opened but holds no value, key is already set
    // and the next branch writes the current style into it; if there is no key, that branch
    // creates it first.
    if (RegOpenKey(HKEY_CURRENT_USER, kStyleKey, &key) == ERROR_SUCCESS && RegQueryValue(key, "", value) == ERROR_SUCCESS) {
        m_nGameStyle = DecimalValue(platform::GbkCut(value, kStyleTextMax));
    } else if (key || RegCreateKey(HKEY_CURRENT_USER, kStyleKey, &key) == ERROR_SUCCESS) {
        // A store that cannot be written leaves the style as it is, unreported.
        RegSetValue(key, "", std::to_string(m_nGameStyle));
    }
    if (key) RegCloseKey(key);

    // A width of 1024 gives the large layout, 1023 the small one; without a shell it is small.
    m_bLargeLayout = m_pShell && m_pShell->GetScreenWidth() >= 1024 ? 1 : 0;

    // A second load replaces the first rather than leaking it.
    if (m_hPictureDll) FreeLibrary(m_hPictureDll);
    if (m_hResDll) FreeLibrary(m_hResDll);
    std::string folder(platform::FolderOf(m_strDllFileName));
    m_hPictureDll = LoadLibrary(platform::JoinPath(folder, "picture11.dll"));
    m_hResDll = LoadLibrary(platform::JoinPath(folder, ResDllName(m_nGameStyle)));

    std::string programFolder(platform::FolderOf(platform::ModulePath()));
    // The program's own folder is the second choice, for each library separately, so one may come
    // from the lobby's folder and the other from here.
    if (!m_hPictureDll) m_hPictureDll = LoadLibrary(platform::JoinPath(programFolder, "picture11.dll"));
    if (m_pShell) m_pShell->LoadShowElements(m_hPictureDll);
    if (!m_hResDll) m_hResDll = LoadLibrary(platform::JoinPath(programFolder, ResDllName(m_nGameStyle)));
    return TRUE;
}

std::string CTaveloApp::GetGameFolder() const
{
    const std::string programPath = platform::ModulePath();
    // The view refers to programPath or to the member, so programPath has to live until the folder
    // has been cut out. A library at game\bin\x.dll gives game.
    const std::string_view library = m_strDllFileName.empty() ? std::string_view(programPath) : m_strDllFileName;
    return std::string(platform::FolderOf(platform::FolderOf(library)));
}

void CTaveloApp::PlayWaveResource(std::string_view name)
{
    HRSRC resource = FindResource(m_hResDll, name, RT_WAVE);
    // A sound missing from the library is skipped silently.
    if (!resource) return;
    PlaySound(LoadResource(m_hResDll, resource), SND_ASYNC | SND_MEMORY, name);
}

void CTaveloApp::OnAppAbout()
{
    if (m_pShell) m_pShell->ShowAboutBox();
}

void CTaveloApp::OnAppExit()
{
    // This also guarantees that m_pShell is set for the calls below.
    if (!HasMainWindow()) return;
    // In these states the window closes without a question, and this test comes before the one
    // that can forbid leaving.
    if (m_bCloseAtOnce || m_bReview || m_pShell->IsLeaving() || m_pShell->IsReconnecting()) {
        m_pShell->CloseMainWindow();
        return;
    }
    // Without a local person (the lobby never named one) nothing forbids the exit.
    if (m_pShell->IsHandRunning() && m_bIsPlayer && m_pMe && m_pMe->IsForceExitForbidden()) {
        m_pShell->PlaySound("IDW_FAIL");
        m_pShell->ShowTimedNotice(
            platform::gbk(u8"对不起,你被管理员禁止退出　或　强退次数过多,不允许强退"));
        return;
    }
    m_pShell->ShowCloseDialog();
}

bool CTaveloApp::HasMainWindow() const
{
    return m_pShell && m_pShell->HasMainWindow();
}

void CTaveloApp::ShowMessage(std::string_view text)
{
    // The text is a view and need not end in a zero byte, hence the explicit length in the
    // diagnostic format.
    if (m_pShell)
        m_pShell->MessageBox(text);
    else
        platform::Diag("%.*s", static_cast<int>(text.size()), text.data());
}
