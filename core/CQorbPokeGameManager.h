#pragma once
// The platform framework's game manager: the socket control of the table, the shared
// bitmaps, the sound switch and the process-wide flags of the game.

#include "common/TableHandles.h"
#include "core/CEventSink.h"
#include "platform/com/CComPtr.h"
#include "platform/controls/IGameSocket.h"
#include "platform/ui/CWnd.h"

#include <cstdint>

extern int g_bIsPlayer;
extern int g_bReview;
extern int g_bDoubleStyle;
extern int16_t g_nSeatNum;
extern int16_t g_nServiceType;
extern int16_t g_nGameType;
extern int16_t g_nSubType;
extern HBITMAP g_hCardsLarge;
extern HBITMAP g_hCardsSmall;
extern HBITMAP g_hCardsBack;
extern HBITMAP g_hTableBk;

class CQorbPokeGameManager {
public:
    CQorbPokeGameManager();
    virtual ~CQorbPokeGameManager();

    virtual void CloseSocket();
    // The socket control, hidden, in the parent; then the seat count. FALSE when the
    // control could not be had.
    virtual BOOL CreateSocket(CWnd* pParent, int16_t nSeatNum);
    virtual void LoadBitmaps() = 0;
    virtual void Init() = 0;
    virtual void UpdateChatSettings() = 0;
    virtual BOOL CreateShowBoard(CWnd* pParent, CWnd* pSecond) = 0;
    virtual BOOL CreateExtraComponent(CWnd* pParent, CWnd* pSecond) = 0;
    virtual BOOL CreateChat(CWnd* pParent, CWnd* pSecond) = 0;
    virtual BOOL CreatePlayTable(CWnd* pParent, CWnd* pSecond) = 0;
    virtual void MoveShowBoard(int x, int y, int cx, int cy) = 0;
    virtual void MovePlayTable(int x, int y, int cx, int cy) = 0;
    virtual void MoveChat(int x, int y, int cx, int cy) = 0;

    void SetPlayerFlag(int bValue) { g_bIsPlayer = bValue; }
    void SetReviewFlag(int bValue) { g_bReview = bValue; }
    void SetDoubleStyle(int bValue) { g_bDoubleStyle = bValue; }
    void SetGameTypes(int16_t nServiceType, int16_t nGameType, int16_t nSubType);
    // The registry's sound switch: on without the value, off for "0".
    void ReadSoundSetting();

    IGameSocket* GetSocket() const { return m_pSocket; }
    int GetSoundOn() const { return m_bSoundOn; }

protected:
    // The platform's socket control with its first reference; null when there is none.
    virtual CComPtr<IGameSocket> CreateSocketControl();

    int m_bSoundOn = 1;
    CComPtr<IGameSocket> m_pSocket;
    // The socket control's ConnectResult and DataArrived, handed to the play table.
    CEventSink m_socketEvents;
    CWnd m_wndSocket;
};
