/*
 * Holds the process-wide game settings and bitmap handles, and looks after the table's socket
 * control. CreateSocket replaces the control and its hidden window; the destructor ends the
 * events, closes the connection and then lets both go.
 */
#include "core/CQorbPokeGameManager.h"

#include "core/ControlIds.h"
#include "platform/com/CComError.h"
#include "platform/controls/QorbSock.h"
#include "platform/sys/Diagnostics.h"
#include "platform/sys/Registry.h"

#include <cstdlib>
#include <string>

int g_bIsPlayer = 1;
int g_bReview = 0;
int g_bDoubleStyle = 0;
int16_t g_nSeatNum = 0;
int16_t g_nServiceType = 0;
int16_t g_nGameType = 0;
int16_t g_nSubType = 0;
HBITMAP g_hCardsLarge = nullptr;
HBITMAP g_hCardsSmall = nullptr;
HBITMAP g_hCardsBack = nullptr;
HBITMAP g_hTableBk = nullptr;

CQorbPokeGameManager::CQorbPokeGameManager()
{
    g_hCardsLarge = g_hCardsSmall = g_hCardsBack = g_hTableBk = nullptr;
}

CQorbPokeGameManager::~CQorbPokeGameManager()
{
    // The handler uses the play table, so events must end before anything is torn down.
    m_socketEvents.Unadvise();
    // The qualified name picks the version that closes; the override in CQorbCommGameManager does
    // nothing.
    CQorbPokeGameManager::CloseSocket();
    g_hCardsLarge = g_hCardsSmall = g_hCardsBack = g_hTableBk = nullptr;
    m_pSocket.Release();
    m_wndSocket.DestroyWindow();
}

void CQorbPokeGameManager::CloseSocket()
{
    if (m_pSocket)
        ComCall(m_pSocket, &IGameSocket::Close);
}

BOOL CQorbPokeGameManager::CreateSocket(CWnd* pParent, int16_t nSeatNum)
{
    LoadBitmaps();
    m_wndSocket.DestroyWindow();
    m_wndSocket.Create("QorbSock", WS_CHILD, RECT{}, pParent, IDC_SOCKET);
    m_pSocket.Release();
    m_pSocket = CreateSocketControl();
    // The seat count is set even when there is no control.
    g_nSeatNum = nSeatNum;
    return m_pSocket ? TRUE : FALSE;
}

CComPtr<IGameSocket> CQorbPokeGameManager::CreateSocketControl()
{
    return platform::CreateQorbSock();
}

void CQorbPokeGameManager::SetGameTypes(int16_t nServiceType, int16_t nGameType, int16_t nSubType)
{
    g_nServiceType = nServiceType;
    g_nGameType = nGameType;
    g_nSubType = nSubType;
}

void CQorbPokeGameManager::ReadSoundSetting()
{
    HKEY hKey = nullptr;
    if (RegOpenKey(HKEY_CURRENT_USER, "Software\\tormica\\insound", &hKey) != ERROR_SUCCESS) {
        m_bSoundOn = 1;
        return;
    }
    std::string value;
    const LONG nResult = RegQueryValue(hKey, {}, value);
    RegCloseKey(hKey);
    // Looks at no more than 20 characters. Text that does not start with a number gives 0, so
    // "abc" means off and "1" means on; a failed query means on.
    m_bSoundOn = nResult == ERROR_SUCCESS ? std::atoi(value.substr(0, 20).c_str()) != 0 : 1;
}
