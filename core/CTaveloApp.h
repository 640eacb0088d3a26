#pragma once
// The application object of ZarnelGame1: the start-up as a COM local server, the style and
// resource libraries, the WAVE sounds, the exit rules and the shut-down. The set-up store
// that the lobby fills through StartGame lives in it.

#include "core/CExeModule.h"
#include "core/SetupStore.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class IAppShell;

class CTaveloApp : public SetupStore {
public:
    CTaveloApp();
    ~CTaveloApp();
    CTaveloApp(const CTaveloApp&) = delete;
    CTaveloApp& operator=(const CTaveloApp&) = delete;

    // The arguments after the program's name; the raw command line is them joined by blanks.
    void SetCommandLine(std::vector<std::string> args);
    // The shell that makes the windows; without one nothing is opened. Not owned.
    void SetShell(IAppShell* pShell) { m_pShell = pShell; }
    IAppShell* GetShell() const { return m_pShell; }

    // FALSE ends the program (after ExitInstance): a failed start, a registration switch, or
    // a start by hand.
    BOOL InitInstance();
    // The message loop until a quit, then ExitInstance; returns the exit code.
    int Run();
    // Undoes, once and in order, what InitInstance started.
    int ExitInstance();

    BOOL LoadStyleDlls();
    // The folder above the one of the lobby's library path, or above the program's own
    // folder when the lobby named none: "config" and the other data folders are in it.
    std::string GetGameFolder() const;
    void PlayWaveResource(std::string_view name);
    void OnAppAbout();
    void OnAppExit();

    bool HasMainWindow() const;

    HMODULE GetPictureDll() const { return m_hPictureDll; }
    HMODULE GetResDll() const { return m_hResDll; }
    // The table window reloads the resource library under a new style; the library given
    // here is the one freed at the end (the old one is the caller's to free).
    void SetResDll(HMODULE hResDll) { m_hResDll = hResDll; }
    int GetGameStyle() const { return m_nGameStyle; }
    void SetGameStyle(int nGameStyle) { m_nGameStyle = nGameStyle; }
    int IsLargeLayout() const { return m_bLargeLayout; }
    CExeModule& GetModule() { return m_module; }

private:
    void ShowMessage(std::string_view text);
    void RegisterClassObjects();
    void RevokeClassObjects();

    std::vector<std::string> m_args;
    std::string m_strCmdLine;
    IAppShell* m_pShell = nullptr;
    CExeModule m_module{*this};

    HMODULE m_hPictureDll = nullptr;
    HMODULE m_hResDll = nullptr;
    int m_nGameStyle = 0;
    int m_bLargeLayout = 0;
    HANDLE m_hSingleInstanceMutex = nullptr;

    // What InitInstance started, so that ExitInstance undoes exactly that.
    bool m_bWinsockStarted = false;
    bool m_bOleStarted = false;
    bool m_bComStarted = false;
    bool m_bModuleStarted = false;
    uintptr_t m_gdiplusToken = 0;
    std::vector<DWORD> m_classObjectCookies;
    int m_nExitCode = 0;
};

// The program's one application object.
extern CTaveloApp theApp;
