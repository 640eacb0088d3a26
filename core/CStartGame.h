/*
 * Declares the COM object through which the lobby configures and opens the table. It keeps no
 * settings of its own: calls pass through the interface into the application object, and the one
 * member is a reference to it. Persons are added before one of them can be named as the local one,
 * and the window is requested last, because the set-up calls have no effect after it.
 */
#pragma once
// The lobby's object StartGame: every IStartGame call stores into the application's
// set-up store until the main window exists; ShowWindow makes that window, and the advert
// and instant-message calls then act on it. Every method answers S_OK.

#include "common/IStartGame.h"
#include "platform/com/CComConnectionPoint.h"
#include "platform/com/CComObject.h"
#include "platform/com/ISupportErrorInfo.h"

class CTaveloApp;

// The base classes supply reference counting, IDispatch, the connection points for events to the
// lobby, and the error-information query; the interface map lists what QueryInterface can hand
// out.
class CStartGame : public CComObjectRoot,
                   public IDispatchImpl<IStartGame>,
                   public CComConnectionPointContainer,
                   public ISupportErrorInfo {
public:
    using InterfaceMap = ComInterfaceMap<IStartGame, IDispatch, IConnectionPointContainer, ISupportErrorInfo>;

    // Keeps a reference, so the application object must outlive this one.
    explicit CStartGame(CTaveloApp& app);

    HRESULT InterfaceSupportsErrorInfo(const IID& riid) override;

    HRESULT ShowWindow() override;
    HRESULT AddPerson(const PERSON* per) override;
    // Looks the name up among the persons already added; SetMyID does the same by id.
    HRESULT SetMe(const GAMESTR* str) override;
    HRESULT SetSeatNum(int16_t num) override;
    HRESULT SetGameSockIp(const GAMESTR* ipstr, int16_t port) override;
    HRESULT SetChatSockIp(const GAMESTR* ipstr, int16_t port) override;
    HRESULT AddRoomInfo(int16_t deskno, int16_t levelnum, const int16_t* levels) override;
    HRESULT SetWatchStyle(int16_t iswatch) override;
    HRESULT SetFontFactor(const GAMESTR* fontstr, int32_t fontcharset) override;
    HRESULT SetSubType(int16_t servicetype, int16_t gametype, int16_t subtype, int16_t termtype) override;
    HRESULT SetAdvUrl(const GAMESTR* gameadv, const GAMESTR* tableadv) override;
    HRESULT SetProxyStyle(int16_t isuseproxy, int16_t socktype, int16_t ispasswd) override;
    HRESULT SetProxy(const GAMESTR* ipstr, int16_t port, const GAMESTR* username, const GAMESTR* passwd) override;
    HRESULT SetListHead(const BIG_GAMESTR* listhead, int16_t size) override;
    HRESULT SetComInfo(const GAMESTR* cominfo) override;
    HRESULT SetReviewFileName(const GAMESTR* filename) override;
    HRESULT SetDoubleStyle(int16_t isdouble) override;
    HRESULT SetDllFileName(const GAMESTR* filename) override;
    HRESULT SetCurrentDirectory(const GAMESTR* filename) override;
    HRESULT Join_Team(const GAMESTR* username, int32_t joined_id) override;
    // Unlike the setters, this needs the main window to exist, as does ShowInstantMessage.
    HRESULT SetAdvMessage(const BIG_GAMESTR* chatinfo, int16_t size, const GAMESTR* linkstr,
                          const BIG_GAMESTR* chatstr) override;
    HRESULT SetLevel(int32_t score_per_level) override;
    HRESULT AddLevelInfo(const GAMESTR* info) override;
    HRESULT AddRoomInfo1(int16_t deskno, int16_t sendtime, int16_t roomid) override;
    HRESULT SetMyID(int32_t id) override;
    HRESULT ShowInstantMessage(int32_t fromid, int32_t toid, const BIG_GAMESTR* message, int16_t size) override;
    HRESULT SetPageUrl(const GAMESTR* pageurl, const GAMESTR* helpurl) override;

private:
    // The set-up calls are ignored once the main window exists.
    bool SetupClosed() const;

    // Not owned; it holds the set-up store as well as the shell.
    CTaveloApp& m_app;
};
